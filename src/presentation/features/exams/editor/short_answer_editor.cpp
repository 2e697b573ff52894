/*
 * Lays out the short-answer part of the question editor: the correct answer, a prefix and a suffix
 * side by side, and a hint. Each field starts from the model's current value and writes back to
 * the model on every change. The helper field wires a TextField's textChanged to a store callback.
 * The lambdas capture the model by reference, so the model must outlive this widget.
 */
#include "presentation/features/exams/editor/short_answer_editor.h"

#include "widgets/theme/metrics.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "widgets/text_field.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Builds a labelled field, sets its starting text, then connects store; the order keeps the
// initial setText from calling store.
TextField* field(const QString& label, const QString& objectName, const QString& text,
                 const std::function<void(const QString&)>& store, QWidget* owner)
{
    auto* field = new TextField(label);
    field->setObjectName(objectName);
    field->setText(text);
    // owner is the connection's context, so the connection is dropped when owner is destroyed.
    QObject::connect(field, &TextField::textChanged, owner, [store](const QString& value) { store(value); });
    return field;
}

} // namespace

ShortAnswerEditor::ShortAnswerEditor(QuestionEditorModel& model, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(EditorLook::heading(QStringLiteral("Correct Answer for Student to Match:")));
    // Only the answer field is kept in a member; the others are reached through the layout.
    m_answer = field(QStringLiteral("Correct Answer text"), QStringLiteral("shortAnswer"), model.shortAnswer(),
                     [&model](const QString& value) { model.setShortAnswer(value); }, this);
    layout->addWidget(m_answer);

    layout->addSpacing(Spacing::xs);
    layout->addWidget(EditorLook::heading(QStringLiteral("Optional Prefix & Suffix:")));
    layout->addWidget(EditorLook::note(
        QStringLiteral("Add optional text that will be shown immediately before or after the input field to guide the "
                       "student (e.g., prefix \"Area = \" or suffix \" cm²\").")));
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::sm);
    // Both fields get stretch factor 1, so they split the row's width equally.
    row->addWidget(field(QStringLiteral("Prefix (e.g. Area =)"), QStringLiteral("prefix"), model.prefix(),
                         [&model](const QString& value) { model.setPrefix(value); }, this),
                   1);
    row->addWidget(field(QStringLiteral("Suffix (e.g. cm²)"), QStringLiteral("suffix"), model.suffix(),
                         [&model](const QString& value) { model.setSuffix(value); }, this),
                   1);
    layout->addLayout(row);

    layout->addSpacing(Spacing::xs);
    layout->addWidget(EditorLook::heading(QStringLiteral("Optional Hint:")));
    layout->addWidget(EditorLook::note(
        QStringLiteral("Provide an optional hint. The student will see this hint in a glowing popup when they tap/focus on "
                       "the answer input field. The hint will disappear once they start typing.")));
    // The hint field, like the others, stores each edit in the model immediately.
    layout->addWidget(field(QStringLiteral("Hint (e.g. Think of a prime number)"), QStringLiteral("hint"), model.hint(),
                            [&model](const QString& value) { model.setHint(value); }, this));
}
