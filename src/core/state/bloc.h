#pragma once

#include "core/async/task.h"
#include "core/state/latest_requests.h"

#include <QObject>
#include <QString>

#include <cstddef>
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
// Screens listen to `stateChanged` (a direct connection with the screen as
// context) and read state().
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
        Q_EMIT stateChanged();
    }

private:
    State m_state;
    std::map<std::size_t, std::function<void(const Event&)>> m_handlers;
};
