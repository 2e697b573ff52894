/*
 * Builds the option form for ordering, single-choice and multiple-choice questions: a heading with
 * an Add Option button, a note for ordering, then one card per option. Each card has a marker, a
 * text field, a delete button when more than one option exists, and a picture control. The marker
 * depends on the type: a number badge for ordering, a radio in one shared button group for single
 * choice, and a checkbox for any other type. All edits go to the editor model by option index.
 */
#include "presentation/features/exams/editor/option_list_editor.h"

#include "widgets/theme/metrics.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "domain/records/assessment_question_rules.h"
#include "widgets/slice_loader.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

OptionListEditor::OptionListEditor(QuestionEditorModel& model, QWidget* parent) : QWidget(parent)
{
    const QuestionType type = model.type();
    const bool ordering = type == QuestionType::ordering;
    // Any type other than ordering and single choice gets checkboxes.
    const bool single = type == QuestionType::mcqSingle;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* add = EditorLook::textButton(AppIcon::add, QStringLiteral("Add Option"));
    add->setObjectName(QStringLiteral("addOption"));
    connect(add, &QPushButton::clicked, this, [&model] { model.addEmptyOption(); });
    layout->addWidget(EditorLook::headingRow(
        ordering ? QStringLiteral("Sequence Items (Write in CORRECT order):") : QStringLiteral("Answers Options & Correct Answers:"), add));
    if (ordering) {
        layout->addWidget(EditorLook::note(
            QStringLiteral("Please add items in their correct, final sorted order (e.g. from smallest to largest). "
                           "The app will automatically shuffle them for students.")));
    }

    // One group for all radios makes them exclusive; each radio joins it when its card is created,
    // with the option index as its id.
    auto* group = new QButtonGroup(this);
    const int count = int(model.entries().size());
    // The cards come in slices as the page scrolls: a question of thousands of options builds what is seen.
    auto* rows = new SliceLoader(layout, count, [this, &model, group, ordering, single, count, selected = model.selectedOption()](int i) -> QWidget* {
        const QuestionOption option = model.entries()[i].option;
        auto* card = new EditorCard;
        card->setObjectName(QStringLiteral("optionCard"));

        auto* top = new QHBoxLayout;
        top->setSpacing(10);
        if (ordering) {
            top->addWidget(EditorLook::badge(QString::number(i + 1), AppColors::primary, 26));
        } else if (single) {
            auto* radio = new QRadioButton;
            radio->setObjectName(QStringLiteral("optionRadio"));
            radio->setChecked(i == selected);
            group->addButton(radio, i);
            top->addWidget(radio);
        } else {
            auto* check = new QCheckBox;
            check->setObjectName(QStringLiteral("optionCheck"));
            // Each checkbox reads and writes its own option's mark, so several options can be
            // marked at once.
            check->setChecked(model.isMarked(i));
            connect(check, &QCheckBox::toggled, this, [&model, i](bool on) { model.setMarked(i, on); });
            top->addWidget(check);
        }
        auto* text = EditorLook::lineEdit(option.text(), QStringLiteral("Option ") + QString::number(i + 1) + QStringLiteral(" text"));
        text->setObjectName(QStringLiteral("optionText"));
        connect(text, &QLineEdit::textEdited, this, [&model, i](const QString& value) { model.setOptionText(i, value); });
        top->addWidget(text, 1);
        // With only one option, no delete button is shown.
        if (count >= 2) {
            auto* remove = EditorLook::iconButton(AppIcon::bin, AppColors::danger, QStringLiteral("Delete option"));
            remove->setObjectName(QStringLiteral("removeOption"));
            connect(remove, &QToolButton::clicked, this, [&model, i] { model.removeOption(i); });
            top->addWidget(remove);
        }
        card->body()->addLayout(top);

        auto* bottom = new QHBoxLayout;
        bottom->setContentsMargins(36, 0, 0, 0);
        bottom->setSpacing(Spacing::xs);
        const bool hasPicture = !option.imageUrl().isEmpty();
        if (hasPicture) {
            // Only an option that already has a picture gets a preview with its clear action; the
            // button text then reads Change.
            bottom->addWidget(EditorLook::picturePreview(option.imageUrl(), option.isSvg(), QSize(60, 40),
                                                         [&model, i] { model.clearOptionPicture(i); }),
                              0);
        }
        auto* pick = EditorLook::outlinedButton(AppIcon::image, hasPicture ? QStringLiteral("Change SVG/Image")
                                                                                      : QStringLiteral("Add SVG/Image option"));
        pick->setObjectName(QStringLiteral("pickOptionPicture"));
        connect(pick, &QPushButton::clicked, this, [&model, i] { model.pickAndUploadOptionFile(i); });
        bottom->addWidget(pick, 1);
        card->body()->addLayout(bottom);
        return card;
    });
    rows->setObjectName(QStringLiteral("entryRows"));
    // The group reports the clicked id, which is the option index, so this one connection serves
    // every radio, including radios added to the group later.
    connect(group, &QButtonGroup::idClicked, this, [&model](int id) { model.chooseOption(id); });
}
