#include "domain/records/outside_fields.h"
#include "presentation/features/admin/stores/batch_bloc.h"
#include "presentation/features/admin/stores/batch_category_bloc.h"
#include "presentation/features/admin/stores/course_bloc.h"
#include "presentation/features/admin/stores/user_bloc.h"
#include "providers/auth_provider.h"
#include "services/users_client.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Every state a store emits, in order, as it was handed to its listeners.
template <typename Store>
class StateLog {
public:
    explicit StateLog(Store& store) : m_store(store)
    {
        store.listen(&store, [this](const typename Store::StateType& state) { m_states.append(state); });
    }

    const QList<typename Store::StateType>& states() const { return m_states; }
    const typename Store::StateType& last() const { return m_states.last(); }
    void clear() { m_states.clear(); }
    // Waits until `count` states have been emitted since the last clear().
    bool waitFor(int count, int timeoutMs = 10000) const
    {
        return QTest::qWaitFor([&] { return m_states.size() >= count; }, timeoutMs);
    }

private:
    Store& m_store;
    QList<typename Store::StateType> m_states;
};

template <typename R>
QList<R> records(const QByteArray& json)
{
    return JsonRecord::listOf<R>(*Json::parseArray(json));
}

QStringList namesOf(const QList<UserRecord>& users)
{
    QStringList names;
    for (const UserRecord& user : users)
        names.append(user.name().value_or(QString()));
    return names;
}

// Users "User <first>" to "User <last>", each with an `id`, as a JSON list.
QByteArray usersJson(int first, int last)
{
    QByteArray json = "[";
    for (int n = first; n <= last; ++n)
        json += (n > first ? "," : "") + QStringLiteral(R"({"id":"u%1","name":"User %1","role":"STUDENT"})").arg(n).toUtf8();
    return json + "]";
}

QByteArray page(int first, int last, bool hasMore)
{
    return R"({"data":)" + usersJson(first, last) + R"(,"hasMore":)" + (hasMore ? "true" : "false") + "}";
}

} // namespace

// The four stores of the administration: fetches, changes with their texts
// and the list put back after them, and the pages of users.
class AdminStoresTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Against the local back-end: each store's list, a change, and the list
    // fetched again showing it.
    void changesReachTheServerAndTheListComesBack()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin")));

        // Categories: created, the success text, the list shown before put back, then fetched again.
        BatchCategoryBloc categories;
        StateLog categoryStates(categories);
        categories.add(FetchBatchCategories{});
        QTRY_VERIFY(std::holds_alternative<BatchCategoryLoaded>(categories.state()));
        const auto seeded = std::get<BatchCategoryLoaded>(categories.state());
        QCOMPARE(seeded.categories.size(), 3);
        categoryStates.clear();
        categories.add(CreateBatchCategory{QStringLiteral("Weekend"), 12, 3000});
        QVERIFY(categoryStates.waitFor(2));
        QCOMPARE(categoryStates.states(),
                 (QList<BatchCategoryState>{BatchCategoryOperationSuccess{QStringLiteral("Category created successfully")}, seeded}));
        categories.add(FetchBatchCategories{});
        QTRY_VERIFY(std::holds_alternative<BatchCategoryLoaded>(categories.state()));
        const BatchCategoryRecord weekend = std::get<BatchCategoryLoaded>(categories.state()).categories.last();
        QCOMPARE(weekend.name(), QStringLiteral("Weekend"));
        QCOMPARE(weekend.maxMembers(), 12);
        QCOMPARE(weekend.fees(), 3000);
        // The server's refusal, in its own words.
        categoryStates.clear();
        categories.add(CreateBatchCategory{QStringLiteral("weekend"), 5, 100});
        QVERIFY(categoryStates.waitFor(2));
        QCOMPARE(categoryStates.states().first(),
                 BatchCategoryState(BatchCategoryOperationFailure{QStringLiteral("Category already exists")}));
        categoryStates.clear();
        categories.add(DeleteBatchCategory{*weekend.id()});
        QVERIFY(categoryStates.waitFor(2));
        QCOMPARE(categoryStates.states().first(),
                 BatchCategoryState(BatchCategoryOperationSuccess{QStringLiteral("Category deleted successfully")}));

        // Users: the server's password is its own business; the text says so.
        UserBloc users;
        StateLog userStates(users);
        users.add(CreateUser{QStringLiteral("Nila Rao"), QStringLiteral("nila@korvani.test"), QStringLiteral("TUTOR"),
                             QStringLiteral("+911100000001")});
        QVERIFY(userStates.waitFor(1));
        QCOMPARE(userStates.last(),
                 UserState(UserOperationSuccess{QStringLiteral("User created successfully. Credentials logged in backend!")}));
        QVERIFY(app.localBackend().output().contains(QLatin1String("nila@korvani.test")));
        users.add(FetchUsers{QStringLiteral("TUTOR"), 1, 20, false});
        QTRY_VERIFY(std::holds_alternative<UserLoaded>(users.state()));
        QVERIFY(namesOf(std::get<UserLoaded>(users.state()).users).contains(QStringLiteral("Nila Rao")));

        // Courses: created, then its syllabus saved replaces the entry in place.
        CourseBloc courses;
        StateLog courseStates(courses);
        courses.add(CreateCourse{QStringLiteral("Trigonometry"), QString(), QStringLiteral("Class 10"), QStringLiteral("Maths")});
        QVERIFY(courseStates.waitFor(1));
        courses.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(courses.state()));
        QList<CourseRecord> list = std::get<CourseLoaded>(courses.state()).courses;
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.last().name(), QStringLiteral("Trigonometry"));
        courseStates.clear();
        courses.add(UpdateCourseSyllabus{list.last().id(), records<SyllabusNode>(R"([{"title":"Ratios"}])")});
        QVERIFY(courseStates.waitFor(2));
        QCOMPARE(courseStates.states().first(), CourseState(CourseOperationSuccess{QStringLiteral("Syllabus updated successfully")}));
        const QList<CourseRecord> after = std::get<CourseLoaded>(courseStates.last()).courses;
        QCOMPARE(after.size(), 3);
        QCOMPARE(after.first(), list.first());
        QCOMPARE(titlesOf(after.last().syllabus()), QStringList{QStringLiteral("Ratios")});

        // Batches: one made from identifiers comes back with its references filled in.
        BatchBloc batches;
        StateLog batchStates(batches);
        batches.add(CreateBatch{*Json::parseObject(
            R"({"name":"Evening Trig","categoryId":"cat-1","courseId":"c-1","tutorId":"u-tutor-1","mentorIds":[],
                "daysOfWeek":["Tuesday"],"timePeriod":"05:00 PM - 06:00 PM","classLink":"","startDate":"2026-01-05T00:00:00.000"})")});
        QVERIFY(batchStates.waitFor(1));
        QCOMPARE(batchStates.last(), BatchState(BatchOperationSuccess{QStringLiteral("Batch created successfully")}));
        batches.add(FetchBatches{});
        QTRY_VERIFY(std::holds_alternative<BatchLoaded>(batches.state()));
        const BatchRecord made = std::get<BatchLoaded>(batches.state()).batches.last();
        QCOMPARE(made.name(), QStringLiteral("Evening Trig"));
        QCOMPARE(made.courseName().value_or(QString()), QStringLiteral("Algebra Foundations"));
        batchStates.clear();
        batches.add(DeleteBatch{made.idPreferringId()});
        QVERIFY(batchStates.waitFor(2));
        QCOMPARE(batchStates.states().first(), BatchState(BatchOperationSuccess{QStringLiteral("Batch deleted successfully")}));
    }

    // What a change whose answer is not the expected status leaves: the
    // failure text, then the list shown before.
    void failedChangesAreWordedAndKeepTheList()
    {
        struct Case {
            const char* name;
            QString path;            // "METHOD /api/..."
            TestHttpServer::Reply reply;
            QString shown;
        };
        const QList<Case> cases{
            {"deletion answered 204", QStringLiteral("DELETE /api/courses/c-1"), {204, ""}, QStringLiteral("Failed to delete course")},
            {"deletion's message not read", QStringLiteral("DELETE /api/courses/c-1"), {404, R"({"message":"Gone"})"},
             QStringLiteral("Failed to delete course")},
            {"creation answered 200", QStringLiteral("POST /api/courses"), {200, "{}"}, QStringLiteral("Error creating course")},
            {"creation refused with a message", QStringLiteral("POST /api/courses"), {400, R"({"message":"Name taken"})"},
             QStringLiteral("Name taken")},
            {"refusal that is not JSON", QStringLiteral("POST /api/courses"), {500, "<html>oops</html>", "text/html"},
             QStringLiteral("Error: the reply is not JSON")},
            {"message that is not text", QStringLiteral("PUT /api/courses/c-1"), {400, R"({"message":42})"},
             QStringLiteral("Error: the reply's message is not text")},
            {"syllabus refused", QStringLiteral("PUT /api/courses/c-1"), {400, R"({"message":"No"})"},
             QStringLiteral("Failed to update syllabus")},
        };
        const QList<std::function<CourseEvent()>> events{
            [] { return DeleteCourse{QStringLiteral("c-1")}; },
            [] { return DeleteCourse{QStringLiteral("c-1")}; },
            [] { return CreateCourse{QStringLiteral("A"), {}, {}, {}}; },
            [] { return CreateCourse{QStringLiteral("A"), {}, {}, {}}; },
            [] { return CreateCourse{QStringLiteral("A"), {}, {}, {}}; },
            [] { return UpdateCourse{QStringLiteral("c-1"), QStringLiteral("A"), {}, {}, {}}; },
            [] { return UpdateCourseSyllabus{QStringLiteral("c-1"), {}}; },
        };
        for (int i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            TestApp app;
            app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"Algebra"}])"});
            app.server().on(c.path, c.reply);
            CourseBloc store;
            store.add(FetchCourses{});
            QTRY_VERIFY2(std::holds_alternative<CourseLoaded>(store.state()), c.name);
            const CourseState loaded = store.state();
            StateLog states(store);
            store.add(events[i]());
            QVERIFY2(states.waitFor(2), c.name);
            QCOMPARE(states.states(), (QList<CourseState>{CourseOperationFailure{c.shown}, loaded}));
        }
    }

    // Two changes side by side: a creation succeeds and the page fetches the
    // list again, which now holds the new course; then an older deletion is
    // refused. The failure puts back the newest list, never the one from
    // before either change, so the page shows what the server holds.
    void aLateFailureKeepsTheNewerList()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"Algebra"}])"});
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));
        TestHttpServer::Reply refusedLate{500, "{}"};
        refusedLate.delayMs = 600;
        app.server().on(QStringLiteral("DELETE /api/courses/c-1"), refusedLate);
        app.server().on(QStringLiteral("POST /api/courses"), {201, R"({"id":"c-2","name":"Geometry"})"});
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"Algebra"},{"id":"c-2","name":"Geometry"}])"});
        // The page: a success fetches again.
        store.listen(&store, [&store](const CourseState& state) {
            if (std::holds_alternative<CourseOperationSuccess>(state))
                store.add(FetchCourses{});
        });
        StateLog states(store);
        store.add(DeleteCourse{QStringLiteral("c-1")});
        store.add(CreateCourse{QStringLiteral("Geometry"), {}, {}, {}});
        const auto names = [](const CourseState& state) {
            QStringList shown;
            if (const auto* loaded = std::get_if<CourseLoaded>(&state)) {
                for (const CourseRecord& course : loaded->courses)
                    shown.append(course.name());
            }
            return shown;
        };
        QTRY_COMPARE(names(store.state()), (QStringList{QStringLiteral("Algebra"), QStringLiteral("Geometry")}));
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(states.states().cbegin(), states.states().cend(),
                                             [](const CourseState& state) { return std::holds_alternative<CourseOperationFailure>(state); }),
                                 5000);
        QCOMPARE(names(states.last()), (QStringList{QStringLiteral("Algebra"), QStringLiteral("Geometry")}));
        QCOMPARE(names(store.state()), (QStringList{QStringLiteral("Algebra"), QStringLiteral("Geometry")}));
    }

    // Fetch failures: the status, or what went wrong, after each store's own words.
    void fetchFailuresAreWordedByEachStore()
    {
        {
            TestApp app;
            app.server().on(QStringLiteral("GET /api/batches"), {500, R"({"message":"Down"})"});
            app.server().on(QStringLiteral("GET /api/batch-categories"), {200, "not json", "text/plain"});
            app.server().on(QStringLiteral("GET /api/courses"), {200, R"({"courses":[]})"});
            app.server().on(QStringLiteral("GET /api/users?page=1&limit=20"), {503, "{}"});
            BatchBloc batches;
            BatchCategoryBloc categories;
            CourseBloc courses;
            UserBloc users;
            batches.add(FetchBatches{});
            categories.add(FetchBatchCategories{});
            courses.add(FetchCourses{});
            users.add(FetchUsers{});
            QCOMPARE(batches.state(), BatchState(BatchLoading{}));
            QTRY_COMPARE(batches.state(), BatchState(BatchError{QStringLiteral("Failed to load batches: 500")}));
            QTRY_COMPARE(categories.state(),
                         BatchCategoryState(BatchCategoryError{QStringLiteral("Error fetching categories: the reply is not JSON")}));
            QTRY_COMPARE(courses.state(), CourseState(CourseError{QStringLiteral("Error fetching courses: the reply is not a JSON list")}));
            QTRY_COMPARE(users.state(), UserState(UserError{QStringLiteral("Failed to fetch users: 503")}));
            users.add(FetchUsers{});   // the failed page is no longer on its way: a new one goes out
            QVERIFY(std::holds_alternative<UserLoading>(users.state()));
        }
        TestApp offline(TestApp::Backend::unreachable);
        BatchBloc unreachable;
        unreachable.add(FetchBatches{});
        QTRY_VERIFY(std::holds_alternative<BatchError>(unreachable.state()));
        QVERIFY(std::get<BatchError>(unreachable.state()).message.startsWith(QLatin1String("Error fetching batches: ")));
    }

    // A change sent while the list failed to load ends at its outcome and stays there.
    void aChangeAfterAFailedFetchStaysAtItsOutcome()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/batches"), {500, "{}"});
        app.server().on(QStringLiteral("DELETE /api/batches/b%201%2F2"), {200, "{}"});
        BatchBloc store;
        store.add(FetchBatches{});
        QTRY_VERIFY(std::holds_alternative<BatchError>(store.state()));
        StateLog states(store);
        store.add(DeleteBatch{QStringLiteral("b 1/2")});   // the id is one segment of the path
        QVERIFY(states.waitFor(1));
        QVERIFY(roundTrip(app.server().origin()));
        QCOMPARE(states.states(), QList<BatchState>{BatchOperationSuccess{QStringLiteral("Batch deleted successfully")}});
    }

    // A store that holds no list (the users page's own) answers every change,
    // also one whose outcome repeats the last: the page hears each success
    // and fetches its lists again.
    void aRepeatedOutcomeIsHeardAgain()
    {
        TestApp app;
        app.server().on(QStringLiteral("PUT /api/users/u-1"), {200, "{}"});
        UserBloc store;
        StateLog states(store);
        store.add(UpdateUser{QStringLiteral("u-1"), QStringLiteral("Ana"), QStringLiteral("ana@x.test"), QStringLiteral("+1")});
        QVERIFY(states.waitFor(1));
        QCOMPARE(states.states(), QList<UserState>{UserOperationSuccess{QStringLiteral("User updated successfully!")}});
        store.add(UpdateUser{QStringLiteral("u-1"), QStringLiteral("Ana"), QStringLiteral("ana@x.test"), QStringLiteral("+2")});
        QVERIFY(states.waitFor(3));
        QCOMPARE(states.states().mid(1), (QList<UserState>{UserInitial{}, UserOperationSuccess{QStringLiteral("User updated successfully!")}}));
        QCOMPARE(app.server().requestsTo(QStringLiteral("PUT /api/users/u-1")).size(), 2);
    }

    // A saved syllabus replaces the entry whose identifier (`id`, else `_id`) is the reply's.
    void savedSyllabusReplacesItsEntry_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("reply with _id only") << QByteArray(R"({"_id":"c-2","name":"Geometry, saved"})")
                                             << QStringList{"Algebra", "Geometry, saved", "Calculus"};
        QTest::newRow("reply with id") << QByteArray(R"({"id":"c-3","_id":"x","name":"Calculus, saved"})")
                                       << QStringList{"Algebra", "Geometry", "Calculus, saved"};
        QTest::newRow("entry known by _id") << QByteArray(R"({"id":"k-1","name":"Algebra, saved"})")
                                            << QStringList{"Algebra, saved", "Geometry", "Calculus"};
        QTest::newRow("matching none") << QByteArray(R"({"id":"c-9","name":"Other"})")
                                       << QStringList{"Algebra", "Geometry", "Calculus"};
    }

    void savedSyllabusReplacesItsEntry()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, names);
        TestApp app;
        app.server().on(QStringLiteral("GET /api/courses"),
                        {200, R"([{"_id":"k-1","name":"Algebra"},{"id":"c-2","name":"Geometry"},{"id":"c-3","name":"Calculus"}])"});
        app.server().on(QStringLiteral("PUT /api/courses/c-2"), {200, reply});
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));
        StateLog states(store);
        store.add(UpdateCourseSyllabus{QStringLiteral("c-2"), records<SyllabusNode>(R"([{"title":"Angles","topics":[]}])")});
        QVERIFY(states.waitFor(2));
        QCOMPARE(states.states().first(), CourseState(CourseOperationSuccess{QStringLiteral("Syllabus updated successfully")}));
        QStringList shown;
        for (const CourseRecord& course : std::get<CourseLoaded>(states.last()).courses)
            shown.append(course.name());
        QCOMPARE(shown, names);
        QCOMPARE(app.server().lastRequest().body, QByteArray(R"({"syllabus":[{"title":"Angles","topics":[]}]})"));
    }

    // The local back-end's 10,000 extra accounts, page after page, and one role's.
    void pagesOfALargeUserList()
    {
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_LARGE_USERS"), QStringLiteral("1")});
        QVERIFY(app.openPageHostAs(QStringLiteral("admin")));
        UserBloc store;
        QSet<QString> seen;
        for (int page = 1; page <= 3; ++page) {
            store.add(FetchUsers{QString(), page, 20, false});
            QTRY_VERIFY(std::holds_alternative<UserLoaded>(store.state()));
            const UserLoaded& loaded = std::get<UserLoaded>(store.state());
            QCOMPARE(loaded.users.size(), 20 * page);
            QVERIFY(loaded.hasMore);
        }
        for (const UserRecord& user : std::get<UserLoaded>(store.state()).users)
            seen.insert(user.id().value_or(QString()));
        QCOMPARE(seen.size(), 60);   // no page twice

        store.add(FetchUsers{QStringLiteral("MENTOR"), 1, 20, true});
        QTRY_VERIFY(std::holds_alternative<UserLoaded>(store.state()));
        const UserLoaded& mentors = std::get<UserLoaded>(store.state());
        QCOMPARE(mentors.users.size(), 20);
        for (const UserRecord& user : mentors.users)
            QCOMPARE(user.roleText().value_or(QString()), QStringLiteral("MENTOR"));
    }

    // Pages of users: the query, appending, replacing, and an empty reply.
    void usersArriveInPages()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/users?page=1&limit=20"), {200, page(1, 20, true)});
        app.server().on(QStringLiteral("GET /api/users?page=2&limit=20"), {200, page(21, 40, true)});
        app.server().on(QStringLiteral("GET /api/users?page=3&limit=20"), {200, page(41, 45, false)});
        app.server().on(QStringLiteral("GET /api/users?page=1&limit=20&role=TUTOR%2BX"), {200, R"({"data":[]})"});
        UserBloc store;
        StateLog states(store);

        store.add(FetchUsers{QString(), 1, 20, false});
        QCOMPARE(states.last(), UserState(UserLoading{{}, true}));
        QTRY_VERIFY(std::holds_alternative<UserLoaded>(store.state()));
        store.add(FetchUsers{QString(), 2, 20, false});
        QTRY_VERIFY(std::holds_alternative<UserLoaded>(store.state()) && std::get<UserLoaded>(store.state()).users.size() == 40);
        const QList<UserRecord> forty = std::get<UserLoaded>(store.state()).users;

        // A later page keeps the 40 on screen and appends to them.
        states.clear();
        store.add(FetchUsers{QString(), 3, 20, false});
        QVERIFY(states.waitFor(2));
        QCOMPARE(states.states().first(), UserState(UserLoading{forty, false}));
        const UserLoaded all = std::get<UserLoaded>(states.last());
        QCOMPARE(all.users.size(), 45);
        QCOMPARE(all.users.mid(0, 40), forty);
        QVERIFY(!all.hasMore);
        QCOMPARE(store.currentPage(), 3);

        // Page 1 without a refresh keeps them on screen, then replaces them.
        states.clear();
        store.add(FetchUsers{QString(), 1, 20, false});
        QVERIFY(states.waitFor(2));
        QCOMPARE(states.states().first(), UserState(UserLoading{all.users, true}));
        QCOMPARE(std::get<UserLoaded>(states.last()).users.size(), 20);

        // An empty page with no hasMore; the role is one query value.
        store.add(FetchUsers{QStringLiteral("TUTOR+X"), 1, 20, true});
        QTRY_COMPARE(store.state(), UserState(UserLoaded{{}, false}));
        QCOMPARE(app.server().lastRequest().path, QStringLiteral("/api/users?page=1&limit=20&role=TUTOR%2BX"));
    }

    // A page of users reads the same small or large (a page of megabytes is
    // read off the window's thread and its users ahead): its `data` missing or
    // null is no users, an entry that is no object an empty user, anything but
    // a list under `data` unreadable.
    void pagesOfUsersReadTheSameAtAnySize_data()
    {
        QTest::addColumn<QByteArray>("members");   // the page's members but `data`
        QTest::addColumn<QByteArray>("data");      // "" for none
        QTest::addColumn<QStringList>("names");    // "-" for a user without one
        QTest::addColumn<QString>("error");
        const QByteArray longName(300000, 'N');
        for (const bool large : {false, true}) {
            const QByteArray members = large ? "\"hasMore\":true,\"pad\":\"" + QByteArray(ApiClient::offThreadFrom, 'p') + "\""
                                             : QByteArray("\"hasMore\":true");
            const char* size = large ? "large" : "small";
            QTest::addRow("%s: users", size) << members << QByteArray("[{\"name\":\"a\"},5,{\"name\":\"" + longName + "\"}]")
                                             << QStringList{"a", "-", OutsideFields::line(QString(longName), "test")} << QString();
            QTest::addRow("%s: no data", size) << members << QByteArray() << QStringList{} << QString();
            QTest::addRow("%s: null data", size) << members << QByteArray("null") << QStringList{} << QString();
            QTest::addRow("%s: text data", size) << members << QByteArray("\"x\"") << QStringList{}
                                                 << QStringLiteral("the reply's data is not a JSON list");
            QTest::addRow("%s: object data", size) << members << QByteArray(R"({"name":"a"})") << QStringList{}
                                                   << QStringLiteral("the reply's data is not a JSON list");
        }
    }
    void pagesOfUsersReadTheSameAtAnySize()
    {
        QFETCH(QByteArray, members);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, names);
        QFETCH(QString, error);
        TestApp app;
        app.server().setAnswersAnyQuery(true);
        app.server().on(QStringLiteral("GET /api/users"), {200, "{" + members + (data.isEmpty() ? "" : ",\"data\":" + data) + "}"});
        UsersClient client;
        const Task<ApiResult<UserPage>> page = client.page(QString(), 1, 20);
        QVERIFY(finishes(page));
        if (!error.isEmpty()) {
            QVERIFY(!page.result().ok());
            QCOMPARE(page.result().error().detail, error);
            return;
        }
        QVERIFY(page.result().ok());
        QStringList read;
        for (const UserRecord& user : page.result().value().users)
            read.append(user.name().value_or(QStringLiteral("-")));
        QCOMPARE(read, names);
        QVERIFY(page.result().value().hasMore);
    }

    // One page at a time: a page asked for meanwhile is dropped, but a refresh
    // is kept and runs once the page has landed, so the list shows the server
    // as it is after a change.
    void aRefreshDuringAPageFetchIsQueued()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/users?page=1&limit=20"), {200, page(1, 20, true)});
        TestHttpServer::Reply late{200, page(21, 40, true)};
        late.delayMs = 400;
        app.server().on(QStringLiteral("GET /api/users?page=2&limit=20"), late);
        UserBloc store;
        store.add(FetchUsers{QString(), 1, 20, false});
        QTRY_VERIFY(std::holds_alternative<UserLoaded>(store.state()));
        app.server().on(QStringLiteral("GET /api/users?page=1&limit=20"), {200, page(100, 119, true)});

        StateLog states(store);
        store.add(FetchUsers{QString(), 2, 20, false});
        QVERIFY(std::holds_alternative<UserLoading>(store.state()));   // page 2 on its way
        store.add(FetchUsers{QString(), 3, 20, false});   // dropped: page 2 is on its way
        store.add(FetchUsers{QString(), 1, 20, true});    // kept
        store.add(FetchUsers{QString(), 1, 20, true});    // the same refresh: runs once
        QCOMPARE(store.currentPage(), 2);
        QCOMPARE(states.states().size(), 1);               // page 2's loading state only
        // Page 2 lands, then the refresh replaces the list.
        QVERIFY(states.waitFor(4));
        QCOMPARE(std::get<UserLoaded>(states.states().at(1)).users.size(), 40);
        QCOMPARE(states.states().at(2), UserState(UserLoading{{}, true}));
        const auto& loaded = std::get<UserLoaded>(states.states().at(3));
        QCOMPARE(loaded.users.size(), 20);
        QCOMPARE(loaded.users.first().name(), QStringLiteral("User 100"));
        QCOMPARE(store.currentPage(), 1);
        QVERIFY(std::holds_alternative<UserLoaded>(store.state()));
        QVERIFY(roundTrip(app.server().origin()));
        QCOMPARE(states.states().size(), 4);
        QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/users?page=3&limit=20")).size(), 0);
        QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/users?page=1&limit=20")).size(), 2);
    }
};

QTEST_MAIN(AdminStoresTest)
#include "tst_admin_stores.moc"
