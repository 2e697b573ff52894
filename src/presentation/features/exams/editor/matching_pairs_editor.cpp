/*
 * Builds the editing form for a matching question: a heading with an Add Pair button, a note, then
 * one card per pair. Each card shows the left entry and the right entry of the same index, each
 * with its text field and picture control. Every widget writes straight into the editor model by
 * that index. The constructor pads the right entries first, so reading rightEntries at a left
 * index stays in range. The slice loader creates the cards through the factory lambda.
 */
#include "presentation/features/exams/editor/matching_pairs_editor.h"

#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "widgets/slice_loader.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// One side of a pair: caption, text field and picture control.
QWidget* side(QuestionEditorModel& model, int index, bool isLeft)
{
    // The option is taken by value, so the widgets are built from its state at this moment; edits
    // go to the model by index, not to this copy.
    const QuestionOption item = (isLeft ? model.entries() : model.rightEntries())[index].option;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new QLabel(isLeft ? QStringLiteral("Left Side") : QStringLiteral("Right Side"));
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    layout->addWidget(caption);
    auto* text = EditorLook::lineEdit(item.text(), isLeft ? QStringLiteral("Left item text") : QStringLiteral("Right item text"));
    text->setObjectName(isLeft ? QStringLiteral("leftText") : QStringLiteral("rightText"));
    // The model is captured by reference and the index by value, so the model must outlive this
    // column; the column is the connection's context, so the connection ends when the column is
    // destroyed.
    QObject::connect(text, &QLineEdit::textEdited, column, [&model, index, isLeft](const QString& value) {
        isLeft ? model.setOptionText(index, value) : model.setRightOptionText(index, value);
    });
    layout->addWidget(text);
    // The picture control: the picture with its clear button, then the pick button.
    const bool hasPicture = !item.imageUrl().isEmpty();
    // Only a picture that is already set gets a preview with its clear action, and the pick button
    // then reads Change instead of Add.
    if (hasPicture) {
        layout->addWidget(EditorLook::picturePreview(item.imageUrl(), item.isSvg(), QSize(0, 40),
                                                     [&model, index, isLeft] { model.clearMatchingPicture(index, isLeft); }));
    }
    auto* pick = EditorLook::outlinedButton(AppIcon::image,
                                            hasPicture ? QStringLiteral("Change SVG/Img") : QStringLiteral("Add SVG/Img"));
    pick->setObjectName(isLeft ? QStringLiteral("pickLeftPicture") : QStringLiteral("pickRightPicture"));
    QObject::connect(pick, &QPushButton::clicked, column,
                     [&model, index, isLeft] { model.pickAndUploadMatchingFile(index, isLeft); });
    layout->addWidget(pick);
    return column;
}

} // namespace

MatchingPairsEditor::MatchingPairsEditor(QuestionEditorModel& model, QWidget* parent) : QWidget(parent)
{
    // Every left item gets its right item before the pairs are drawn.
    model.padRightOptionsToPairs();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* add = EditorLook::textButton(AppIcon::add, QStringLiteral("Add Pair"));
    add->setObjectName(QStringLiteral("addPair"));
    connect(add, &QPushButton::clicked, this, [&model] { model.addEmptyMatchingPair(); });
    layout->addWidget(EditorLook::headingRow(QStringLiteral("Match Pairs (Left Item ➔ Right Item):"), add));
    layout->addWidget(EditorLook::note(QStringLiteral(
        "Write each matching pair side-by-side. The app will automatically separate and shuffle the right column for students.")));

    // The pair count is read once; the factory uses it to decide, for every card, whether a delete
    // button is shown.
    const int count = int(model.entries().size());
    // The cards come in slices as the page scrolls: a question of thousands of pairs builds what is seen.
    auto* rows = new SliceLoader(layout, count, [this, &model, count](int i) -> QWidget* {
        auto* card = new EditorCard;
        card->setObjectName(QStringLiteral("pairCard"));
        auto* header = new QHBoxLayout;
        header->addWidget(EditorLook::badge(QString::number(i + 1), AppColors::primary, 24));
        auto* caption = new QLabel(QStringLiteral("Pair Item Details"));
        header->addWidget(caption, 1);
        // With one pair, no delete button is shown, so this form offers no way to remove the last
        // pair.
        if (count >= 2) {
            auto* remove = EditorLook::iconButton(AppIcon::bin, AppColors::danger, QStringLiteral("Delete pair"));
            remove->setObjectName(QStringLiteral("removePair"));
            connect(remove, &QToolButton::clicked, this, [&model, i] { model.removeMatchingPair(i); });
            header->addWidget(remove);
        }
        card->body()->addLayout(header);
        auto* body = new QHBoxLayout;
        body->setSpacing(10);
        // The left side reads index i from entries, the right side the same i from rightEntries;
        // both get equal stretch on either side of the arrow.
        body->addWidget(side(model, i, true), 1);
        auto* arrow = new QLabel;
        arrow->setPixmap(EditorLook::icon(AppIcon::arrowForward, AppColors::primary, 20).pixmap(20, 20));
        body->addWidget(arrow, 0, Qt::AlignVCenter);
        body->addWidget(side(model, i, false), 1);
        card->body()->addLayout(body);
        return card;
    });
    rows->setObjectName(QStringLiteral("entryRows"));
}
