/*
 * Edits the three working lists of SyllabusResources. Every submit goes through put, which appends
 * when no index is given and replaces the item at a valid index. An index outside the list stores
 * nothing, yet the submit still returns true. Removals go through removeAt, which ignores any
 * index outside the list.
 */
#include "presentation/features/admin/courses/syllabus_resources.h"

namespace {

template <typename T>
void put(QList<T>& list, const T& item, std::optional<qsizetype> index)
{
    if (index && *index >= 0 && *index < list.size())
        list[*index] = item;
    else if (!index)
        list.append(item);
}

template <typename T>
void removeAt(QList<T>& list, qsizetype index)
{
    if (index >= 0 && index < list.size())
        list.removeAt(index);
}

} // namespace

bool SyllabusResources::submitVideo(const QString& title, const QString& url, std::optional<qsizetype> index)
{
    const QString t = title.trimmed();
    const QString u = url.trimmed();
    // Both texts are checked after trimming, so a title of only spaces is refused, and the trimmed
    // texts are what is stored.
    if (t.isEmpty() || u.isEmpty())
        return false;
    put(m_videos, SyllabusVideo::make(t, u), index);
    return true;
}

bool SyllabusResources::submitSlide(const QString& title, const QString& content, const QString& image,
                                    std::optional<qsizetype> index)
{
    const QString t = title.trimmed();
    if (t.isEmpty())
        return false;
    // The image is stored as given, untrimmed, and the content may be empty.
    put(m_slides, SyllabusSlide::make(t, content.trimmed(), image), index);
    return true;
}

void SyllabusResources::removeVideo(qsizetype index) { removeAt(m_videos, index); }
void SyllabusResources::removeSlide(qsizetype index) { removeAt(m_slides, index); }
void SyllabusResources::removePracticeQuestion(qsizetype index) { removeAt(m_practiceQuestions, index); }

void SyllabusResources::takePracticeAnswer(const QList<AssessmentQuestion>& answer, std::optional<qsizetype> index)
{
    if (answer.isEmpty())
        return;
    if (!index) {
        m_practiceQuestions.append(answer);
        return;
    }
    if (*index < 0 || *index >= m_practiceQuestions.size())
        return;
    // Example: answer [a, b, c] at index 2 of [p, q, r, s] gives [p, q, a, b, c, s]. An index
    // outside the list drops the whole answer.
    m_practiceQuestions[*index] = answer.first();
    for (qsizetype i = 1; i < answer.size(); ++i)
        m_practiceQuestions.insert(*index + i, answer[i]);
}

bool SyllabusResources::isClasswork(const AssessmentQuestion& question)
{
    return question.isClasswork();
}
