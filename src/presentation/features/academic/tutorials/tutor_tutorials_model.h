#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/batch_record.h"
#include "domain/records/schedule_record.h"
#include "services/courses_client.h"
#include "services/schedules_client.h"
#include "services/tutorials_client.h"

#include <QDateTime>
#include <QObject>

// A batch's tutorials as tutors and mentors manage them, without widgets:
// the list, the chapter titles of the batch's course and the dates of its
// class sessions (the upload form's choices), uploading and deleting. The
// three lists load together; a failed load keeps what it had and goes to
// the debug log only.
class TutorTutorialsModel : public QObject {
    Q_OBJECT

public:
    enum class Tone { success, warning, failure };

    explicit TutorTutorialsModel(BatchRecord batch, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const QList<Tutorial>& tutorials() const { return m_tutorials; }
    const QStringList& chapters() const { return m_chapters; }
    const QStringList& sessionDates() const { return m_sessionDates; }
    bool isUploading() const { return m_isUploading; }

    // The session's day as the upload form offers it ("yyyy-MM-dd"): the
    // date as written when it has no zone, its UTC day when it has one, and
    // today when it cannot be read.
    static QString sessionDay(const QString& date, const QDateTime& now = QDateTime::currentDateTime());
    // The dates of `batchId`'s sessions among `schedules`, distinct and sorted.
    static QStringList sessionDatesOf(const QList<ScheduleRecord>& schedules, const QString& batchId);

    void load();
    // Sends the form: refused with a warning while the title or the link is
    // blank; `uploaded` once the server created it (201), `message` either way.
    void upload(const QString& title, const QString& videoUrl, const QString& sessionDate, const QString& chapter,
                const QString& description);
    void remove(const QString& tutorialId);

    static inline const QString requiredText = QStringLiteral("Title and Video URL are required");
    static inline const QString uploadedText = QStringLiteral("Tutorial uploaded!");
    static inline const QString deletedText = QStringLiteral("Tutorial deleted");

Q_SIGNALS:
    void changed();
    void uploaded();
    // A message bar: green, orange or red.
    void message(const QString& text, TutorTutorialsModel::Tone tone);

private:
    void fetchTutorials(std::function<void()> done = {});
    void fetchChapters(std::function<void()> done);
    void fetchSessions(std::function<void()> done);

    QString m_batchId;
    QString m_courseId;
    TutorialsClient m_tutorialsClient;
    CoursesClient m_coursesClient;
    SchedulesClient m_schedulesClient;
    LatestRequests m_requests;
    bool m_isLoading = true;
    bool m_isUploading = false;
    QList<Tutorial> m_tutorials;
    QStringList m_chapters;
    QStringList m_sessionDates;
};
