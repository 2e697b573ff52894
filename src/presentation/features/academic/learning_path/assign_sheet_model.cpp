/*
 * Holds the choices of one assign sheet and turns them into an Assignment to send. The constructor
 * fixes the resource choices from the node, the default due date from now, and the assignee list.
 * Each choose or pick method changes one choice and emits changed(). confirm() marks the model as
 * submitting and sends assignment() through m_client. On the reply it clears that flag, emits
 * changed(), then emits assigned() or failed() with the worded error.
 */
#include "presentation/features/academic/learning_path/assign_sheet_model.h"

#include "core/text/outside_text.h"

const QString AssignSheetModel::successText = QStringLiteral("Successfully assigned resource!");

namespace {

// A refusal reads "Error: Exception: Failed to assign", whatever the server
// said; a server that cannot be reached, "Error: " and the reason.
const FailureWording assigning{.refusal = QStringLiteral("Exception: Failed to assign"),
                               .prefix = QStringLiteral("Error: "),
                               .readsMessage = false};

} // namespace

AssignSheetModel::AssignSheetModel(BatchRecord batch, SyllabusNode node, const QDateTime& now, QObject* parent)
    : QObject(parent), m_batch(std::move(batch)), m_node(std::move(node)), m_today(now.date()),
      m_choices(LearningPath::assignChoicesOf(m_node)), m_dueDate(LearningPath::defaultDueDate(now))
{
    // Row 0 always has no identifier, so the default index 0 sends the student as null; the
    // students follow from index 1.
    m_assignees.append({std::nullopt, QStringLiteral("Whole Batch")});
    for (const UserRecord& student : m_batch.students()) {
        const QString name = student.name().value_or(QStringLiteral("Unknown Student"));
        m_assignees.append({student.underscoreId(), OutsideText::cut(name, OutsideText::lineChars)});
    }
}

QString AssignSheetModel::heading() const
{
    return QStringLiteral("Assign: ") + OutsideText::cut(m_node.title(), OutsideText::lineChars);
}

void AssignSheetModel::chooseType(int index)
{
    // An out-of-range or unchanged index emits nothing, so the sheet does not render again for it.
    if (index < 0 || index >= m_choices.size() || index == m_chosenType)
        return;
    m_chosenType = index;
    Q_EMIT changed();
}

void AssignSheetModel::chooseAssignee(int index)
{
    if (index < 0 || index >= m_assignees.size() || index == m_chosenAssignee)
        return;
    m_chosenAssignee = index;
    Q_EMIT changed();
}

void AssignSheetModel::pickDay(const QDate& day)
{
    if (!day.isValid())
        return;
    // The due time is the start of the picked day in local time, so only the date of the default
    // due time is kept.
    m_dueDate = day.startOfDay();
    Q_EMIT changed();
}

Assignment AssignSheetModel::assignment() const
{
    const QString batchId = m_batch.id();
    const std::optional<QString>& student = m_assignees.at(m_chosenAssignee).id;
    const JsonValue title = m_node.json().value(QLatin1String("title"));
    // A batch with an empty identifier is sent with batch null. The title goes out only when the
    // node's JSON holds it as a string; otherwise it is sent as null.
    return Assignment::create(batchId.isEmpty() ? JsonValue(nullptr) : JsonValue(batchId),
                              student ? JsonValue(*student) : JsonValue(nullptr),
                              AssignmentItemTypes::text(m_choices.at(m_chosenType).type),
                              title.isString() ? title : JsonValue(nullptr), m_node.json(),
                              Assignment::dueDateText(m_dueDate));
}

void AssignSheetModel::confirm()
{
    // A second press while a request is on its way sends nothing.
    if (m_isSubmitting)
        return;
    m_isSubmitting = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("create"), m_client.create(assignment()), [this](const ApiResult<Done>& result) {
        m_isSubmitting = false;
        // changed() comes before assigned() or failed(), so the sheet clears its loading button
        // before it closes or shows the error.
        Q_EMIT changed();
        if (result.ok())
            Q_EMIT assigned();
        else
            Q_EMIT failed(assigning.of(result.error()));
    });
}
