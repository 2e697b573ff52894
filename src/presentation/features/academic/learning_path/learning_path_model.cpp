/*
 * Loads the syllabus of a batch's course and keeps what the learning path view needs: the loading
 * flag, the chapters, the resource-list mode, and two permissions worked out once from the role
 * text. load() finds the course identifier and fetches the course through m_client under the key
 * "course". It emits changed() both when loading starts and when it ends, and practiceFor()
 * filters practice questions by the staff flag.
 */
#include "presentation/features/academic/learning_path/learning_path_model.h"

#include "presentation/features/academic/coursework/coursework_rules.h"

#include <QDebug>

LearningPathModel::LearningPathModel(BatchRecord batch, std::optional<QString> roleText, QObject* parent)
    : QObject(parent), m_batch(std::move(batch)),
      // A course opened from the console's courses view (no batch) is
      // assignable too: to "Whole Batch" only, sent with `batch` null, and the
      // server decides.
      m_isAssigningStaff(Coursework::isAssigningStaff(Coursework::roleOf(roleText))),
      m_isPracticeStaff(Coursework::isPracticeStaff(Coursework::roleOf(roleText)))
{
}

QString LearningPathModel::title() const { return QStringLiteral("Learning Path: ") + m_batch.name().value_or(QString()); }

QString LearningPathModel::courseIdOf(const BatchRecord& batch)
{
    // A non-empty identifier from courseIdPreferringId() wins. Otherwise a course given as an
    // object yields no identifier, and any other course falls back to courseId().
    if (const QString id = batch.courseIdPreferringId(); !id.isEmpty())
        return id;
    return batch.hasCourseObject() ? QString() : batch.courseId();
}

void LearningPathModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    const QString courseId = courseIdOf(m_batch);
    // Without a course, loading ends at once with no request and the syllabus left as it was.
    if (courseId.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Error fetching course syllabus: the batch names no course");
        m_isLoading = false;
        Q_EMIT changed();
        return;
    }
    m_requests.latest(QStringLiteral("course"), m_client.course(courseId), [this](const ApiResult<CourseRecord>& course) {
        m_isLoading = false;
        if (course.ok())
            m_syllabus = course.value().syllabus();
        else if (!course.error().isRefused())
            qDebug().noquote() << QStringLiteral("Error fetching course syllabus: ") + course.error().debugText();
        Q_EMIT changed();
    });
}

void LearningPathModel::toggleResourceLists()
{
    m_showResourceLists = !m_showResourceLists;
    Q_EMIT changed();
}

QList<AssessmentQuestion> LearningPathModel::practiceFor(const SyllabusNode& node) const
{
    // Staff and other users can get different questions for the same node, depending on
    // m_isPracticeStaff.
    return Coursework::practiceQuestionsFor(node.practiceQuestions(), m_isPracticeStaff);
}
