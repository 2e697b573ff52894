/*
 * Builds the editor for entries whose text carries answer tags, with its wording picked by the
 * question's type: a help card that explains the tag, then one card per entry built lazily by
 * SliceLoader. Each card's field writes the user's edits to the model by index. An AnchorTracker
 * reports to the model where the field's selection began, so the insert button, which takes no
 * focus, can place the tag there. Adding, removing and inserting are all model calls, and the
 * editor keeps no entry state of its own.
 */
#include "presentation/features/exams/editor/tag_entries_editor.h"

#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "domain/records/assessment_question_rules.h"
#include "widgets/slice_loader.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

struct Wording {
    QString title, add, helpHeading, help, row, hint, insert;
};

// statementDropdown gets the dropdown wording; every other type falls back to the equation-step
// wording.
Wording wordingFor(QuestionType type)
{
    if (type == QuestionType::statementDropdown) {
        return {QStringLiteral("Statements:"), QStringLiteral("Add Statement"), QStringLiteral("How to create dropdown choices:"),
                QStringLiteral("Write your statement text freely. To add an inline dropdown selection, use the tag:\n"
                               "[SELECT:choice1,choice2:correctChoice]\nExample:\n"
                               "On the number line, -4.4 is [SELECT:above,below:below] 1.2"),
                QStringLiteral("Statement "), QStringLiteral("e.g. -4.4 is [SELECT:above,below:below] 1.2"),
                QStringLiteral("Insert Dropdown Tag")};
    }
    return {QStringLiteral("Equation Steps:"), QStringLiteral("Add Step"), QStringLiteral("How to create inputs:"),
            QStringLiteral("Write your step text freely. To add an input box for students to fill in, use the tag: "
                           "[INPUT:answer]\nExample:\nLine 1: 7 x 7 = (5 x 7) + (2 x 7)\nLine 2: = [INPUT:35] + 14\n"
                           "Line 3: = [INPUT:49]"),
            QStringLiteral("Step "), QStringLiteral("e.g. = [INPUT:35] + 14"), QStringLiteral("Insert Input Box")};
}

// Where the selection of `edit` began: the caret when nothing is selected.
int anchorOf(const QLineEdit* edit)
{
    if (!edit->hasSelectedText())
        return edit->cursorPosition();
    const int start = edit->selectionStart();
    // When the caret sits at the selection's start, the selection was dragged backwards and began
    // at its end. For example, a selection dragged from 8 back to 3 has its caret at 3, which
    // equals the start, so the anchor is 8.
    return edit->cursorPosition() == start ? int(edit->selectionEnd()) : start;
}

// Keeps the model told where an entry's selection began, from the moment the
// field first holds a caret.
class AnchorTracker : public QObject {
public:
    // Parented to the edit, so the tracker is deleted along with the field it watches.
    AnchorTracker(QLineEdit* edit, QuestionEditorModel& model, int index) : QObject(edit), m_edit(edit), m_model(model), m_index(index)
    {
        edit->installEventFilter(this);
        const auto track = [this] {
            // Changes made while the field lacks focus are not reported, so the anchor stays where
            // the user last left it.
            if (m_edit->hasFocus())
                m_model.setEntryAnchor(m_index, anchorOf(m_edit));
        };
        connect(edit, &QLineEdit::cursorPositionChanged, this, track);
        connect(edit, &QLineEdit::selectionChanged, this, track);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Reporting on focus-in makes the anchor known from the moment the field first holds a
        // caret, even if the caret never moves.
        if (event->type() == QEvent::FocusIn)
            m_model.setEntryAnchor(m_index, anchorOf(m_edit));
        // Returning false lets the field still receive its focus event.
        return false;
    }

private:
    QLineEdit* m_edit;
    QuestionEditorModel& m_model;
    int m_index;
};

} // namespace

TagEntriesEditor::TagEntriesEditor(QuestionEditorModel& model, QWidget* parent) : QWidget(parent)
{
    const Wording words = wordingFor(model.type());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* add = EditorLook::textButton(AppIcon::add, words.add);
    add->setObjectName(QStringLiteral("addEntry"));
    connect(add, &QPushButton::clicked, this, [&model] { model.addEntry(); });
    layout->addWidget(EditorLook::headingRow(words.title, add));

    auto* help = new EditorCard;
    auto* helpRow = new QHBoxLayout;
    auto* infoIcon = new QLabel;
    infoIcon->setPixmap(EditorLook::icon(AppIcon::info, AppColors::primary, 20).pixmap(20, 20));
    helpRow->addWidget(infoIcon, 0, Qt::AlignTop);
    auto* helpText = new QVBoxLayout;
    auto* helpHeading = new QLabel(words.helpHeading);
    QFont bold = helpHeading->font();
    bold.setBold(true);
    helpHeading->setFont(bold);
    helpText->addWidget(helpHeading);
    helpText->addWidget(EditorLook::note(words.help));
    helpRow->addLayout(helpText, 1);
    help->body()->addLayout(helpRow);
    layout->addWidget(help);

    // The count is taken once, and cards built later by the loader use this value for the delete
    // icon.
    const int count = int(model.entries().size());
    // The cards come in slices as the page scrolls: a question of thousands of entries builds what is seen.
    auto* rows = new SliceLoader(layout, count, [this, &model, words, bold, count](int i) -> QWidget* {
        const auto& entry = model.entries()[i];
        auto* card = new EditorCard;
        card->setObjectName(QStringLiteral("entryCard"));
        auto* header = new QHBoxLayout;
        auto* label = new QLabel(words.row + QString::number(i + 1));
        label->setFont(bold);
        header->addWidget(label, 1);
        // With a single entry no delete icon is made, so the last entry cannot be removed from its
        // card.
        if (count > 1) {
            auto* remove = EditorLook::iconButton(AppIcon::bin, AppColors::danger, QStringLiteral("Delete"));
            remove->setObjectName(QStringLiteral("removeEntry"));
            // The card's index is captured by value, so the click removes whatever entry sits at i
            // at that time.
            connect(remove, &QToolButton::clicked, this, [&model, i] { model.removeEntry(i); });
            header->addWidget(remove);
        }
        card->body()->addLayout(header);

        auto* text = EditorLook::lineEdit(entry.option.text(), words.hint);
        text->setObjectName(QStringLiteral("entryText"));
        // Restores the stored anchor as the caret; a negative anchor leaves the field's own caret.
        if (entry.anchor >= 0)
            text->setCursorPosition(entry.anchor);
        // textEdited fires only for user edits and not for the text set above, so building a card
        // writes nothing back.
        connect(text, &QLineEdit::textEdited, this, [&model, i](const QString& value) { model.setOptionText(i, value); });
        new AnchorTracker(text, model, i);
        card->body()->addWidget(text);

        auto* insert = EditorLook::textButton(AppIcon::addBox, words.insert);
        insert->setObjectName(QStringLiteral("insertTag"));
        // The button takes no focus, so clicking it leaves the field focused and its recorded
        // anchor as it was.
        insert->setFocusPolicy(Qt::NoFocus);
        connect(insert, &QPushButton::clicked, this, [&model, i] { model.insertTag(i); });
        card->body()->addWidget(insert, 0, Qt::AlignRight);
        return card;
    });
    rows->setObjectName(QStringLiteral("entryRows"));
}
