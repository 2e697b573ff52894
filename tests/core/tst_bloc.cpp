#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QTest>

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

// The store base and its first store: events dispatched to their handler,
// states emitted only when they change.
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
        QCOMPARE(loaded->summary.value(QStringLiteral("present")).toInt(), 3);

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
