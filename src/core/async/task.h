#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// The one asynchronous idiom of the code base.
//
// Work that completes later (a request, a timer, a keychain job, a page that
// closes with a result) hands out a Task<T>; whoever does the work keeps the
// matching Promise<T> and finishes it once. A continuation is always tied to
// a context object, and `then` returns a task of the continuation's result,
// so steps chain without nesting:
//
//     client.fetchProfile()
//         .then(this, [](const Result<UserProfile>& profile) { return profile.ok(); })
//         .then(this, [this](bool ok) { ... });
//
// Rules:
// - A continuation runs from the event loop, never inside the call that
//   finished the task (so a handler never re-enters the code that finished it).
// - It is dropped when its context object is destroyed before it runs.
// - Work whose every continuation has been dropped is abandoned: its
//   canceller runs (a request is aborted), and the tasks chained on it never
//   finish. A task nobody continues is never abandoned.
// - A continuation may return a Task; the chained task then finishes with
//   that task's result.
// - `map` is the one exception to the first rule: a pure step over the value
//   (reading a reply into records) runs as the task finishes, so the value
//   it makes reaches the continuations after it without a turn of the event
//   loop of its own. It touches no object and calls nobody back.
// - State that outlives its caller (a notifier's loading flag, a store's
//   list) is settled by the owner's own continuations, and the owner hands
//   out keptBy(owner): a caller that goes away then abandons nothing.
// Tasks belong to the thread of their context objects.

template <typename T>
class Task;
template <typename T>
class Promise;

namespace task_detail {

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename R>
struct Unwrap {
    using Type = R;
    static constexpr bool isTask = false;
};
template <typename V>
struct Unwrap<Task<V>> {
    using Type = V;
    static constexpr bool isTask = true;
};

template <typename F, typename T, bool = std::is_void_v<T>>
struct ResultOf {
    using Type = std::invoke_result_t<F&, const T&>;
};
template <typename F, typename T>
struct ResultOf<F, T, true> {
    using Type = std::invoke_result_t<F&>;
};

template <typename T>
struct State : std::enable_shared_from_this<State<T>> {
    using Value = Stored<T>;

    struct Continuation {
        quint64 id;
        QPointer<QObject> context;
        std::function<void(const Value&)> run;
        QMetaObject::Connection watch;
        bool immediate = false;   // runs inside the call that finishes the task
    };

    std::optional<Value> result;
    std::vector<Continuation> continuations;
    // Internal: run synchronously at finish (forwarding into chained tasks).
    std::vector<std::function<void(const Value&)>> forwards;
    std::function<void()> canceller;
    quint64 nextId = 1;
    bool abandoned = false;

    ~State()
    {
        for (auto& continuation : continuations)
            QObject::disconnect(continuation.watch);
    }

    void finish(Value value)
    {
        if (result || abandoned)
            return;
        result = std::move(value);
        canceller = nullptr;
        auto pending = std::move(continuations);
        continuations.clear();
        auto forwarding = std::move(forwards);
        forwards.clear();
        auto self = this->shared_from_this();
        for (auto& continuation : pending) {
            QObject::disconnect(continuation.watch);
            if (!continuation.context)
                continue;
            if (continuation.immediate) {
                continuation.run(*result);
                continue;
            }
            QMetaObject::invokeMethod(
                continuation.context.data(), [self, run = std::move(continuation.run)] { run(*self->result); },
                Qt::QueuedConnection);
        }
        for (auto& forward : forwarding)
            forward(*result);
    }

    quint64 attach(QObject* context, std::function<void(const Value&)> run, bool immediate = false)
    {
        const quint64 id = nextId++;
        if (result && immediate) {
            run(*result);
            return id;
        }
        if (result) {
            QMetaObject::invokeMethod(
                context, [self = this->shared_from_this(), run = std::move(run)] { run(*self->result); },
                Qt::QueuedConnection);
            return id;
        }
        std::weak_ptr<State> weak = this->shared_from_this();
        auto watch = QObject::connect(context, &QObject::destroyed, [weak, id] {
            if (auto state = weak.lock())
                state->detach(id);
        });
        continuations.push_back({id, QPointer<QObject>(context), std::move(run), watch, immediate});
        return id;
    }

    // A continuation is no longer wanted (its context is gone, or the task
    // chained through it was abandoned).
    void detach(quint64 id)
    {
        if (result || abandoned)
            return;
        for (auto it = continuations.begin(); it != continuations.end(); ++it) {
            if (it->id == id) {
                QObject::disconnect(it->watch);
                continuations.erase(it);
                break;
            }
        }
        if (continuations.empty() && forwards.empty())
            abandon();
    }

    void abandon()
    {
        if (result || abandoned)
            return;
        abandoned = true;
        for (auto& continuation : continuations)
            QObject::disconnect(continuation.watch);
        continuations.clear();
        forwards.clear();
        if (auto cancel = std::move(canceller)) {
            canceller = nullptr;
            cancel();
        }
    }
};

} // namespace task_detail

template <typename T = void>
class Task {
public:
    using Value = task_detail::Stored<T>;

    Task() : m_state(std::make_shared<task_detail::State<T>>()) {}

    // A task that is finished already.
    static Task ready(Value value = {})
    {
        Task task;
        task.m_state->finish(std::move(value));
        return task;
    }

    bool isFinished() const { return m_state->result.has_value(); }
    // Whether the work was abandoned (cancelled, or every continuation dropped).
    bool isAbandoned() const { return m_state->abandoned; }

    // The result; only valid once finished.
    const Value& result() const { return *m_state->result; }

    // Runs `function` with the result (const T&, or nothing for Task<void>)
    // from the event loop, unless `context` is gone by then. Returns a task of
    // what `function` returns (a returned Task is unwrapped).
    template <typename Function>
    auto then(const QObject* context, Function&& function) const
    {
        using Returned = typename task_detail::ResultOf<std::decay_t<Function>, T>::Type;
        using Next = typename task_detail::Unwrap<Returned>::Type;
        Q_ASSERT(context);

        Promise<Next> next;
        auto* target = const_cast<QObject*>(context);
        const quint64 id = m_state->attach(
            target, [next, target, f = std::forward<Function>(function)](const Value& value) mutable {
                if constexpr (task_detail::Unwrap<Returned>::isTask) {
                    Returned inner = invoke(f, value);
                    next.forwardFrom(inner);
                } else if constexpr (std::is_void_v<Returned>) {
                    invoke(f, value);
                    next.finish();
                } else {
                    next.finish(invoke(f, value));
                }
                Q_UNUSED(target);
            });
        // When everything chained on `next` is dropped, this continuation is
        // not wanted any more either.
        std::weak_ptr<task_detail::State<T>> source = m_state;
        next.setCanceller([source, id] {
            if (auto state = source.lock())
                state->detach(id);
        });
        return next.task();
    }

    // A task of what `function` makes of the result (const T&, or nothing for
    // Task<void>), made in the call that finishes this task (at once when it
    // is finished already) rather than from the event loop: for a pure step
    // over the value, such as reading a reply, that touches no object and so
    // cannot re-enter anything. Dropped, as for `then`, when `context` is gone
    // before this task finishes, and abandoned with what is chained on it.
    template <typename Function>
    auto map(const QObject* context, Function&& function) const
    {
        using Returned = typename task_detail::ResultOf<std::decay_t<Function>, T>::Type;
        static_assert(!task_detail::Unwrap<Returned>::isTask, "map makes a value; use then for a step that waits");
        static_assert(!std::is_void_v<Returned>, "map makes a value; use then for a step with effects");
        Q_ASSERT(context);

        Promise<Returned> next;
        auto* target = const_cast<QObject*>(context);
        const quint64 id = m_state->attach(
            target, [next, f = std::forward<Function>(function)](const Value& value) mutable { next.finish(invoke(f, value)); },
            true);
        // As for `then` (a task finished already has made its value, and keeps no canceller).
        std::weak_ptr<task_detail::State<T>> source = m_state;
        next.setCanceller([source, id] {
            if (auto state = source.lock())
                state->detach(id);
        });
        return next.task();
    }

    // A task of the same result that callers may drop freely: the work runs
    // on to its end as long as `owner` lives, whatever becomes of whoever
    // waits for it. A notifier or store hands out its operations this way,
    // so the state it owns is settled by its own continuations even when
    // the screen that asked is destroyed by the outcome (a sign-in that
    // replaces the sign-in screen, a back action while a request runs).
    Task keptBy(const QObject* owner) const
    {
        Promise<T> outcome;
        if constexpr (std::is_void_v<T>)
            then(owner, [outcome] { outcome.finish(); });
        else
            then(owner, [outcome](const T& value) { outcome.finish(value); });
        return outcome.task();
    }

    // Gives up the work: its canceller runs and nothing continues.
    void cancel() const { m_state->abandon(); }

private:
    template <typename>
    friend class Promise;
    template <typename>
    friend class Task;
    explicit Task(std::shared_ptr<task_detail::State<T>> state) : m_state(std::move(state)) {}

    template <typename F>
    static decltype(auto) invoke(F& f, const Value& value)
    {
        if constexpr (std::is_void_v<T>)
            return f();
        else
            return f(value);
    }

    std::shared_ptr<task_detail::State<T>> m_state;
};

template <typename T = void>
class Promise {
public:
    using Value = task_detail::Stored<T>;

    Promise() : m_state(std::make_shared<task_detail::State<T>>()) {}

    Task<T> task() const { return Task<T>(m_state); }
    bool isFinished() const { return m_state->result.has_value(); }
    bool isAbandoned() const { return m_state->abandoned; }

    // Finishes the task; later calls, and calls after it was abandoned, are ignored.
    void finish(Value value = {}) const { m_state->finish(std::move(value)); }

    // What to do when the task is abandoned before it finishes (abort a
    // request, stop a job). Replaces any earlier canceller.
    void setCanceller(std::function<void()> cancel) const
    {
        if (!m_state->result && !m_state->abandoned)
            m_state->canceller = std::move(cancel);
    }

    // Finishes with `inner`'s result; abandoning this task abandons `inner`.
    void forwardFrom(const Task<T>& inner) const
    {
        auto state = m_state;
        if (inner.m_state->result) {
            state->finish(*inner.m_state->result);
            return;
        }
        inner.m_state->forwards.push_back([state](const Value& value) { state->finish(value); });
        std::weak_ptr<task_detail::State<T>> weakInner = inner.m_state;
        setCanceller([weakInner] {
            if (auto innerState = weakInner.lock())
                innerState->abandon();
        });
    }

private:
    std::shared_ptr<task_detail::State<T>> m_state;
};

// Finishes after `milliseconds` on the event loop, unless `context` is destroyed first.
Task<void> delay(int milliseconds, const QObject* context);
