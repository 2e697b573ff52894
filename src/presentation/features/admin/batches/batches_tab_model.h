#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/batch_record.h"
#include "domain/records/course_record.h"
#include "presentation/features/admin/batches/people_checklist.h"
#include "presentation/features/admin/stores/batch_bloc.h"
#include "services/batch_categories_client.h"
#include "services/batches_client.h"
#include "services/courses_client.h"
#include "services/users_client.h"

#include <QObject>

#include <functional>
#include <optional>

class BatchBloc;

// One batch as the page shows and searches it. Its texts are the server's,
// cut to a line each when the list arrives, so a name of megabytes costs a
// card or a keystroke no more than a short one; a text that many batches
// share (a course's name, the days) is held once.
struct BatchSummary {
    BatchRecord batch;
    QString name;
    QString courseName;
    // None when the batch has no category; "Category" when it has no name.
    std::optional<QString> categoryName;
    QString days;
    QString time;
    // What the search looks in, in lower case: the name, the course's,
    // category's and tutor's names, and each mentor's name.
    QStringList searchTexts;

    static BatchSummary of(const BatchRecord& batch);
    // The summaries of `batches`, in their order; any thread. Each batch is
    // read from a copy let go of once read, so the records kept (`batch`)
    // hold their text alone until something reads them.
    static QList<BatchSummary> listOf(const QList<BatchRecord>& batches);
    bool matches(const QString& query) const;
};

// The batches page without widgets: the batches of the BatchBloc, the lists
// its dialogs choose from (courses, tutors, mentors, students, categories),
// the search, and every change the page makes. Creation and deletion go
// through the store; editing and the students' changes go to the server
// directly, and a success reloads everything. Every request goes through
// the model's LatestRequests, keyed by what it is about (a list, "edit " and
// the batch…): a later request of the same key drops an earlier one's
// answer. The steps of a move share a key of their own, which no later
// request takes.
//
// Loading asks for the batches and the three lists at once: the cards show
// as soon as the batches are in and summarised (on a reading thread), and
// what needs a list (the batch form, the enrolment's candidates) waits for
// the lists (afterLists).
//
// A student's move takes the student out of the old batch and then adds
// them to the new one (the server refuses a student who is already in a
// batch). A failed addition may still have been applied (an answer lost on
// its way), so the model then reads where the server has the student: it
// puts them back in the old batch only when they are in none, and words the
// message from what the server shows, so nobody ends in two batches, or in
// none, without the administrator being told.
class BatchesTabModel : public QObject {
    Q_OBJECT

public:
    enum class Tone { success, failure, warning, plain };

    explicit BatchesTabModel(BatchBloc& store, QObject* parent = nullptr);

    const QList<BatchRecord>& batches() const { return m_batches; }
    const QList<CourseRecord>& courses() const { return m_courses; }
    const QList<UserRecord>& tutors() const { return m_tutors; }
    const QList<UserRecord>& mentors() const { return m_mentors; }
    const QList<UserRecord>& students() const { return m_students; }
    const QList<BatchCategoryRecord>& categories() const { return m_categories; }

    // Whether the page is one spinner: the store's loading, the batches'
    // summaries being read (on a reading thread), or a move.
    bool isBusy() const;
    bool isSummarising() const;
    // Whether courses, users or categories are still on their way.
    bool isLoadingLists() const;
    // Runs `action` once the lists are in (now, when they are); dropped when
    // loading them fails.
    void afterLists(std::function<void()> action);
    // Why the page could not load (its lists or the batches); none otherwise.
    std::optional<QString> failure() const;

    const QString& searchQuery() const { return m_searchQuery; }
    void setSearchQuery(const QString& text);
    // The batches the search leaves, in the server's order.
    QList<BatchRecord> shownBatches() const;
    QList<BatchSummary> shownSummaries() const;
    // Whether `query` (lower case) occurs in the batch's name, its course's,
    // category's or tutor's name, or a mentor's name.
    static bool matches(const BatchRecord& batch, const QString& query);

    // Reloads courses, users and categories, and asks the store for the
    // batches, all at once.
    void fetchData();
    void triggerRefresh();
    void createBatch(const JsonObject& body);
    void deleteBatch(const QString& id);
    void editBatchDetails(const QString& batchId, const JsonObject& details);

    // The students in no batch at all, in the order of the students' list,
    // as the enrolment's rows (read when the users arrived, off the
    // window's thread).
    QList<PeopleChecklistModel::Person> enrolmentCandidates() const;
    // The batches a student of `from` may move to: every other one.
    QList<BatchRecord> moveTargets(const BatchRecord& from) const;
    void addStudents(const QString& batchId, const QStringList& studentIds);
    void removeStudent(const QString& batchId, const QString& studentId);
    void moveStudent(const BatchRecord& from, const QString& toBatchId, const QString& studentId);

Q_SIGNALS:
    void changed();
    // A short text for the message bar.
    void message(const QString& text, BatchesTabModel::Tone tone);

private:
    struct Move {
        quint64 number = 0;   // the model's count of moves when it began
        QString fromId;
        QString fromName;
        QString toId;
        QString studentId;

        QString key() const;
    };

    void onStoreChanged(const BatchState& state);
    void setBatches(const QList<BatchRecord>& batches);
    // An edit's, an enrolment's or a removal's answer: the message, and a
    // reload after a success.
    void changeAnswered(const ApiResult<Done>& result, const FailureWording& wording, const QString& successText);
    // The steps of a move, each on the answer of the one before.
    void movedOut(const Move& move, const ApiResult<Done>& removed);
    void movedIn(const Move& move, const ApiResult<Done>& added);
    // After an addition that failed: reads where the server has the student
    // and puts them back in the old batch only when they are in none.
    void settleMove(const Move& move, bool putBackTried);
    void studentFound(const Move& move, bool putBackTried, const ApiResult<QList<BatchRecord>>& holding);
    void putBack(const Move& move, const ApiResult<Done>& restored);
    void finishMove(const Move& move, const QString& text, Tone tone);
    void endMove();
    // One of the lists has answered (with the failure to show, if any).
    void listArrived(std::optional<QString> failure);
    struct UserLists;
    // The users split by role, and the students read as rows: pure, on a reading thread.
    static UserLists splitUsers(const QList<UserRecord>& users);
    void say(const QString& text, Tone tone) { Q_EMIT message(text, tone); }

    BatchBloc& m_store;
    CoursesClient m_courseClient;
    UsersClient m_userClient;
    BatchCategoriesClient m_categoryClient;
    BatchesClient m_batchClient;
    QList<BatchRecord> m_batches;
    QList<BatchSummary> m_summaries;
    QList<CourseRecord> m_courses;
    QList<UserRecord> m_tutors;
    QList<UserRecord> m_mentors;
    QList<UserRecord> m_students;
    QList<PeopleChecklistModel::Person> m_studentRows;   // m_students as the enrolment's rows
    QList<BatchCategoryRecord> m_categories;
    LatestRequests m_requests;
    // The moves under way; the spinner shows while any runs.
    int m_movesUnderWay = 0;
    quint64 m_moveCount = 0;
    QList<std::function<void()>> m_afterLists;
    std::optional<QString> m_loadFailure;
    std::optional<QString> m_batchFailure;
    QString m_searchQuery;
};
