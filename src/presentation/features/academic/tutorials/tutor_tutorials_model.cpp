/*
 * Backs the tutors' tutorial page. It loads the batch's tutorials, its course's chapter titles and
 * the dates of its sessions in parallel through one LatestRequests, each under its own key, so a
 * repeated load supersedes the previous one of the same kind. load counts the three completions
 * before it clears the loading flag. Uploads and deletions report through `message` and refetch
 * the tutorial list on success. The batch and course identifiers are copied once at construction,
 * so later changes to the record are never seen.
 */
#include "presentation/features/academic/tutorials/tutor_tutorials_model.h"

#include <QDebug>
#include <QSet>

namespace {

// The batch's course: `course` as an object (its `id`, else `_id`) or as the identifier itself.
QString courseIdOf(const BatchRecord& batch)
{
    if (batch.hasCourseObject())
        return batch.courseIdPreferringId();
    return batch.courseId();
}

// Upload failures: a refusal reads "Error", and the wording's other fields keep their defaults.
const FailureWording uploading{.refusal = QStringLiteral("Error")};

} // namespace

TutorTutorialsModel::TutorTutorialsModel(BatchRecord batch, QObject* parent)
    : QObject(parent), m_batchId(batch.idPreferringId()), m_courseId(courseIdOf(batch))
{
}

QString TutorTutorialsModel::sessionDay(const QString& date, const QDateTime& now)
{
    // Read as ISO text with optional milliseconds: "2025-03-11T01:00:00+05:00" is the UTC instant
    // 2025-03-10T20:00 and gives "2025-03-10", while "2025-03-10T23:30:00", which has no zone,
    // also gives "2025-03-10".
    const QDateTime parsed = QDateTime::fromString(date, Qt::ISODateWithMs);
    // An unreadable date falls back to today's local day.
    if (!parsed.isValid())
        return now.date().toString(Qt::ISODate);
    // A zoned date-time is read as its UTC instant; one without a zone as written.
    const QDate day = parsed.timeSpec() == Qt::LocalTime ? parsed.date() : parsed.toUTC().date();
    return day.toString(Qt::ISODate);
}

QStringList TutorTutorialsModel::sessionDatesOf(const QList<ScheduleRecord>& schedules, const QString& batchId)
{
    // The set merges sessions that fall on the same day; yyyy-MM-dd strings sort lexically in date
    // order.
    QSet<QString> days;
    // Taken once, so every unreadable date in one call falls back to the same day.
    const QDateTime now = QDateTime::currentDateTime();
    for (const ScheduleRecord& session : schedules) {
        if (session.batchId() == batchId)
            days.insert(sessionDay(session.dateText(), now));
    }
    QStringList sorted(days.begin(), days.end());
    sorted.sort();
    return sorted;
}

void TutorTutorialsModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    // The three lists load side by side; the spinner stays until all have ended.
    auto remaining = std::make_shared<int>(3);
    // The counter belongs to this load alone, and a later load makes its own; each fetch below
    // calls `done` once it ends, a fetch with no course immediately.
    const auto oneDone = [this, remaining] {
        if (--*remaining == 0) {
            m_isLoading = false;
            Q_EMIT changed();
        }
    };
    fetchTutorials(oneDone);
    fetchChapters(oneDone);
    fetchSessions(oneDone);
}

void TutorTutorialsModel::fetchTutorials(std::function<void()> done)
{
    m_requests.latest(QStringLiteral("tutorials"), m_tutorialsClient.batchTutorials(m_batchId),
                      [this, done](const ApiResult<QList<Tutorial>>& result) {
                          if (result.ok())
                              m_tutorials = result.value();
                          else if (!result.error().isRefused())
                              qDebug().noquote() << "Error fetching tutorials: " + result.error().debugText();
                          // Called without `done` after an upload or delete, it signals `changed`
                          // itself so the refreshed list shows.
                          if (done)
                              done();
                          else
                              Q_EMIT changed();
                      });
}

void TutorTutorialsModel::fetchChapters(std::function<void()> done)
{
    // With no course id there is nothing to match, so this part counts as finished at once.
    if (m_courseId.isEmpty())
        return done();
    m_requests.latest(QStringLiteral("chapters"), m_coursesClient.courses(),
                      [this, done](const ApiResult<QList<CourseRecord>>& result) {
                          if (result.ok()) {
                              for (const CourseRecord& course : result.value()) {
                                  const JsonObject& json = course.json();
                                  // A course matches on either `id` or `_id`, and the first match
                                  // ends the search.
                                  if (Json::text(json, QLatin1String("id")) != m_courseId
                                      && Json::text(json, QLatin1String("_id")) != m_courseId)
                                      continue;
                                  // Chapters are replaced only when the matched course has a
                                  // syllabus array; otherwise the previous titles stay.
                                  if (json.value(QLatin1String("syllabus")).isArray()) {
                                      m_chapters.clear();
                                      // A chapter without a title offers nothing to choose.
                                      for (const SyllabusNode& chapter : course.syllabus()) {
                                          if (!chapter.title().isEmpty())
                                              m_chapters.append(chapter.title());
                                      }
                                  }
                                  break;
                              }
                          } else if (!result.error().isRefused()) {
                              qDebug().noquote() << "Error fetching chapters: " + result.error().debugText();
                          }
                          // `done` runs after success and failure alike, so one failed list does
                          // not hold the spinner.
                          done();
                      });
}

void TutorTutorialsModel::fetchSessions(std::function<void()> done)
{
    // The signed-in user's sessions, of which this batch's give the form's dates.
    m_requests.latest(QStringLiteral("sessions"), m_schedulesClient.mySchedules(),
                      [this, done](const ApiResult<MySchedules>& result) {
                          if (result.ok())
                              m_sessionDates = sessionDatesOf(result.value().schedules, m_batchId);
                          else if (!result.error().isRefused())
                              qDebug().noquote() << "Error fetching sessions: " + result.error().debugText();
                          done();
                      });
}

void TutorTutorialsModel::upload(const QString& title, const QString& videoUrl, const QString& sessionDate,
                                 const QString& chapter, const QString& description)
{
    // A second upload is ignored while one is in flight.
    if (m_isUploading)
        return;
    // Title and link are checked after trimming; the session date and chapter are sent untrimmed.
    if (title.trimmed().isEmpty() || videoUrl.trimmed().isEmpty())
        return Q_EMIT message(requiredText, Tone::warning);
    m_isUploading = true;
    Q_EMIT changed();
    const Tutorial tutorial = Tutorial::create(m_batchId, title.trimmed(), videoUrl.trimmed(), sessionDate, chapter,
                                               description.trimmed());
    // Every upload uses the key "upload", and the guard above keeps at most one open at a time.
    m_requests.latest(QStringLiteral("upload"), m_tutorialsClient.create(tutorial), [this](const ApiResult<Done>& result) {
        // The flag clears before any signal, so listeners already see isUploading() as false.
        m_isUploading = false;
        if (!result.ok()) {
            Q_EMIT changed();
            return Q_EMIT message(uploading.of(result.error()), Tone::failure);
        }
        Q_EMIT changed();
        // `uploaded` comes before the success message and before the list is refetched.
        Q_EMIT uploaded();
        Q_EMIT message(uploadedText, Tone::success);
        fetchTutorials();
    });
}

void TutorTutorialsModel::remove(const QString& tutorialId)
{
    // The key includes the id, so deletes of different tutorials run side by side, while a
    // repeated delete of the same one supersedes the earlier.
    m_requests.latest(QStringLiteral("delete ") + tutorialId, m_tutorialsClient.remove(tutorialId),
                      [this](const ApiResult<Done>& result) {
                          // A failed delete shows no message and leaves the list as it was.
                          if (!result.ok())
                              return;
                          Q_EMIT message(deletedText, Tone::success);
                          fetchTutorials();
                      });
}
