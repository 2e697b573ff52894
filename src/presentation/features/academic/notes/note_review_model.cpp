/*
 * Keeps one value per criterion, matched to `m_criteria` by index, and pairs each criterion with
 * its value when saving.
 */
#include "presentation/features/academic/notes/note_review_model.h"

NoteReviewModel::NoteReviewModel(NoteSubmission note, QStringList criteria, QObject* parent)
    : QObject(parent), m_note(std::move(note)), m_criteria(std::move(criteria))
{
    for (const QString& criterion : m_criteria)
        m_values.append(m_note.criterionValue(criterion).value_or(QStringLiteral("N")));
}

// `criterion` must be a valid index into the criteria list; the value is stored as given.
void NoteReviewModel::setValue(int criterion, const QString& value) { m_values[criterion] = value; }

Task<ApiResult<Done>> NoteReviewModel::save()
{
    QList<std::pair<QString, QString>> values;
    // The pairs follow the order of the criteria, one pair for each criterion.
    for (qsizetype i = 0; i < m_criteria.size(); ++i)
        values.append({m_criteria.at(i), m_values.at(i)});
    return m_client.saveReview(m_note.id(), values);
}
