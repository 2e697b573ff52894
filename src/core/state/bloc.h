#pragma once

#include "core/async/task.h"
#include "core/state/latest_requests.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <variant>

// Base of the event-driven stores (every class whose name ends in "Bloc").
//
// Events and states are value types compared by value: each is a small struct
// with a defaulted operator==, and a store's events and states are each one
// std::variant of them. A store registers one handler per event type in its
// constructor with on<E>(), receives events through add(), and publishes
// states with emit(); emit() does nothing when the new state equals the
// current one, so listeners hear only real changes.
//
//     class StudentDashboardBloc : public Bloc<StudentDashboardEvent, StudentDashboardState> {
//         StudentDashboardBloc() : Bloc(StudentDashboardInitial{}) {
//             on<FetchStudentDashboardSummary>([this](const auto&) { ... emit(StudentDashboardLoading{}); ... });
//         }
//     };
//
// A screen that only draws what the store holds connects to `stateChanged`
// (a direct connection with the screen as context) and reads state(). One
// that reacts to a state (a message bar for a success, a fetch after it)
// listens with listen(), which hands it the state that was published:
//
//     store.listen(this, [this](const CourseState& state) { ... });
//
// Every listener hears every state, in the order published. A state that a
// listener makes the store publish (a fetch started on a success) is
// published at once (state() holds it), but its listeners hear it only after
// every listener has heard the state being delivered, so a listener after
// that one is still handed the success rather than the loading state.
//
// A store's requests follow one rule, "the latest request wins" (LatestRequests):
// a request made through latest() delivers its answer only while no later
// request with the same key was made:
//
//     latest(QStringLiteral("grade"), m_client.questionsOfGrade(grade), [this](const auto& result) { ... });
//
// The stores that hold the signed-in user's data are destroyed at sign-out
// (AppScope::endSession), which drops every answer still on its way to them.
class BlocBase : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void stateChanged();

protected:
    // Sends `request` as the latest of `key` (see LatestRequests).
    template <typename T, typename Handler>
    void latest(const QString& key, const Task<T>& request, Handler&& handle)
    {
        m_requests.latest(key, request, std::forward<Handler>(handle));
    }

    // Drops the answers of every request still on its way.
    void dropPendingRequests() { m_requests.dropAll(); }

private:
    LatestRequests m_requests;
};

namespace bloc_detail {

template <typename T, typename Variant>
struct IndexOf;

template <typename T, typename... Types>
struct IndexOf<T, std::variant<Types...>> {
    static constexpr std::size_t value = [] {
        constexpr bool matches[] = {std::is_same_v<T, Types>...};
        for (std::size_t i = 0; i < sizeof...(Types); ++i) {
            if (matches[i])
                return i;
        }
        return sizeof...(Types);
    }();
    static_assert(value < sizeof...(Types), "type is not an alternative of the variant");
};

} // namespace bloc_detail

template <typename Event, typename State>
class Bloc : public BlocBase {
public:
    using EventType = Event;
    using StateType = State;

    const State& state() const { return m_state; }

    // Calls `listener` with each state published from now on, for as long
    // as `context` lives: the state as it was published, never whatever the
    // store holds by the time the listener runs.
    template <typename Listener>
    QMetaObject::Connection listen(const QObject* context, Listener listener)
    {
        return QObject::connect(this, &BlocBase::stateChanged, context, [this, listener = std::move(listener)] {
            listener(m_delivering ? *m_delivering : m_state);
        });
    }

    void add(const Event& event)
    {
        const auto handler = m_handlers.find(event.index());
        if (handler != m_handlers.end())
            handler->second(event);
    }

protected:
    explicit Bloc(State initial, QObject* parent = nullptr) : BlocBase(parent), m_state(std::move(initial)) {}

    template <typename E, typename Handler>
    void on(Handler&& handler)
    {
        m_handlers[bloc_detail::IndexOf<E, Event>::value] =
            [h = std::forward<Handler>(handler)](const Event& event) { h(std::get<E>(event)); };
    }

    void emit(State next)
    {
        if (next == m_state)
            return;
        m_state = std::move(next);
        m_pending.push_back(m_state);
        if (m_delivering)
            return;   // heard once every listener has heard the state being delivered
        const QPointer<BlocBase> alive(this);
        while (!m_pending.empty()) {
            const State delivered = std::move(m_pending.front());
            m_pending.pop_front();
            m_delivering = &delivered;
            Q_EMIT stateChanged();
            if (!alive)   // a listener closed the store
                return;
            m_delivering = nullptr;
        }
    }

private:
    State m_state;
    // The state its listeners are hearing now, and those published meanwhile.
    const State* m_delivering = nullptr;
    std::deque<State> m_pending;
    std::map<std::size_t, std::function<void(const Event&)>> m_handlers;
};
