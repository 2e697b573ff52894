#include "core/state/latest_requests.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "services/api_service.h"
#include "support/settle.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

struct SetCount {
    int value;
    bool operator==(const SetCount&) const = default;
};
struct Ignored {
    bool operator==(const Ignored&) const = default;
};
struct NoCount {
    bool operator==(const NoCount&) const = default;
};
struct Count {
    int value;
    bool operator==(const Count&) const = default;
};
using CounterEvent = std::variant<SetCount, Ignored>;
using CounterState = std::variant<NoCount, Count>;

class CounterBloc : public Bloc<CounterEvent, CounterState> {
public:
    CounterBloc() : Bloc(NoCount{})
    {
        on<SetCount>([this](const SetCount& event) { emit(Count{event.value}); });
    }
};

// A store that looks something up for the text typed last.
struct Search {
    QString text;
    bool operator==(const Search&) const = default;
};
struct Found {
    QString body;
    bool operator==(const Found&) const = default;
};
using SearchEvent = std::variant<Search>;
using SearchState = std::variant<NoCount, Found>;

class SearchBloc : public Bloc<SearchEvent, SearchState> {
public:
    SearchBloc() : Bloc(NoCount{})
    {
        on<Search>([this](const Search& event) {
            latest(QStringLiteral("search"), ApiService::get(QStringLiteral("/search?q=") + event.text),
                   [this](const ApiResponse& response) { emit(Found{response.text()}); });
        });
    }
};

// A request that finishes when the test says so, and tells whether it was given up.
struct Pending {
    Promise<QString> promise;
    bool cancelled = false;

    Task<QString> start()
    {
        promise.setCanceller([this] { cancelled = true; });
        return promise.task();
    }
};

// The state holders: the latest-request guard on its own, and the store base
// with its first store (events dispatched to their handler, states emitted
// only when they change).
class BlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void summaryFetchGoesThroughLoadingToLoaded()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/schedules/my-attendance-summary"), {200, R"({"present":3,"total":4})"});

        StudentDashboardBloc bloc;
        QVERIFY(std::holds_alternative<StudentDashboardInitial>(bloc.state()));
        QList<StudentDashboardState> states;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { states.append(bloc.state()); });

        bloc.add(FetchStudentDashboardSummary{});
        QTRY_COMPARE(states.size(), 2);
        QVERIFY(std::holds_alternative<StudentDashboardLoading>(states[0]));
        const auto* loaded = std::get_if<StudentDashboardLoaded>(&states[1]);
        QVERIFY(loaded);
        QCOMPARE(loaded->summary.present(), QStringLiteral("3"));

        // The same summary again: Loading differs from Loaded, the final Loaded equals
        // the one before but follows Loading, so both are heard.
        bloc.add(FetchStudentDashboardSummary{});
        QTRY_COMPARE(states.size(), 4);
    }

    void summaryFailuresCarryTheirText_data()
    {
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused status") << true << 500 << QStringLiteral("Exception: Failed to load attendance summary");
        QTest::newRow("no server") << false << 0 << QString();
    }

    void summaryFailuresCarryTheirText()
    {
        QFETCH(bool, serverUp);
        QFETCH(int, status);
        QFETCH(QString, expected);
        TestHttpServer server;
        server.on(QStringLiteral("GET /api/schedules/my-attendance-summary"), {status, R"({"message":"boom"})"});
        TestEnvironment environment(serverUp ? server.baseUrl() : QStringLiteral("http://127.0.0.1:1/api"));

        StudentDashboardBloc bloc;
        bloc.add(FetchStudentDashboardSummary{});
        QTRY_VERIFY(std::holds_alternative<StudentDashboardError>(bloc.state()));
        const QString message = std::get<StudentDashboardError>(bloc.state()).message;
        if (expected.isEmpty())
            QVERIFY(!message.isEmpty()); // the transport error's own text
        else
            QCOMPARE(message, expected);
    }

    // The answer for an earlier request never lands after a later one's,
    // whichever arrives first.
    // A listener that makes the store publish again (a fetch on a success)
    // does not change what the listeners after it are handed: each hears
    // every state, in the order published, while state() is already the newest.
    void listenersHearEveryStateInOrder()
    {
        CounterBloc store;
        QList<int> first, second;
        QList<int> heldBySecond;
        const auto value = [](const CounterState& state) { return std::holds_alternative<Count>(state) ? std::get<Count>(state).value : -1; };
        store.listen(&store, [&](const CounterState& state) {
            first.append(value(state));
            if (value(state) == 1)
                store.add(SetCount{2});   // answered at once, as a fetch's loading state is
        });
        store.listen(&store, [&](const CounterState& state) {
            second.append(value(state));
            heldBySecond.append(value(store.state()));
        });
        store.add(SetCount{1});
        QCOMPARE(first, (QList<int>{1, 2}));
        QCOMPARE(second, (QList<int>{1, 2}));
        QCOMPARE(heldBySecond, (QList<int>{2, 2}));
        QCOMPARE(value(store.state()), 2);

        // A listener that closes the store ends the delivery there.
        auto* closing = new CounterBloc;
        int heard = 0;
        closing->listen(closing, [&](const CounterState& state) {
            ++heard;
            if (value(state) == 1) {
                closing->add(SetCount{2});
                delete closing;
            }
        });
        closing->add(SetCount{1});
        QCOMPARE(heard, 1);
    }

    void theLatestRequestWins()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/search?q=slow"), {200, "\"slow\"", "application/json", 300});
        server.on(QStringLiteral("GET /api/search?q=fast"), {200, "\"fast\""});

        SearchBloc bloc;
        QList<SearchState> states;
        connect(&bloc, &BlocBase::stateChanged, this, [&] { states.append(bloc.state()); });
        bloc.add(Search{QStringLiteral("slow")});
        QVERIFY(server.waitForRequests(1)); // the slow request is on its way
        bloc.add(Search{QStringLiteral("fast")});
        QTRY_COMPARE(states.size(), 1);
        // The slow answer is out and has had its chance to land.
        QVERIFY(server.waitForLateAnswers());
        QCOMPARE(states, QList<SearchState>{Found{QStringLiteral("\"fast\"")}});
    }

    // Per key, only the newest request's answer is delivered and the ones it
    // replaced are given up; other keys are untouched.
    void latestRequestsDeliverOnlyTheNewestOfAKey()
    {
        Pending first, second, other;
        QStringList delivered;
        LatestRequests requests;
        const auto record = [&](const QString& answer) { delivered.append(answer); };
        requests.latest(QStringLiteral("list"), first.start(), record);
        requests.latest(QStringLiteral("count"), other.start(), record);
        requests.latest(QStringLiteral("list"), second.start(), record);
        QVERIFY(first.cancelled);
        QVERIFY(!other.cancelled);
        QVERIFY(requests.isPending(QStringLiteral("list")));

        first.promise.finish(QStringLiteral("first"));   // too late: it was given up
        second.promise.finish(QStringLiteral("second"));
        other.promise.finish(QStringLiteral("other"));
        QTRY_COMPARE(delivered.size(), 2);
        settle();
        QCOMPARE(delivered, (QStringList{QStringLiteral("second"), QStringLiteral("other")}));
        QVERIFY(!requests.isPending(QStringLiteral("list")));

        // Dropping a key gives its request up and delivers nothing.
        Pending dropped;
        requests.latest(QStringLiteral("list"), dropped.start(), record);
        requests.drop(QStringLiteral("list"));
        QVERIFY(dropped.cancelled);
        dropped.promise.finish(QStringLiteral("dropped"));
        settle();
        QCOMPARE(delivered.size(), 2);
    }

    // A holder that goes gives up what is on its way, and an answer already
    // queued for it (a task finished before it went) never runs.
    void latestRequestsDropEverythingWithTheirHolder()
    {
        Pending waiting;
        int handled = 0;
        auto requests = std::make_unique<LatestRequests>();
        requests->latest(QStringLiteral("a"), waiting.start(), [&](const QString&) { ++handled; });
        requests->latest(QStringLiteral("b"), Task<QString>::ready(QStringLiteral("done")), [&](const QString&) { ++handled; });
        requests.reset();
        QVERIFY(waiting.cancelled);
        waiting.promise.finish(QStringLiteral("late"));
        settle();
        QCOMPARE(handled, 0);
    }

    void equalStatesAreNotEmittedAgain()
    {
        CounterBloc bloc;
        QSignalSpy changes(&bloc, &BlocBase::stateChanged);
        bloc.add(SetCount{1});
        bloc.add(SetCount{1});
        bloc.add(Ignored{});   // no handler: nothing happens
        bloc.add(SetCount{2});
        QCOMPARE(changes.size(), 2);
        QCOMPARE(bloc.state(), CounterState(Count{2}));
    }
};

QTEST_GUILESS_MAIN(BlocTest)
#include "tst_bloc.moc"
