#pragma once

#include "core/state/bloc.h"
#include "services/api_error.h"

#include <optional>

// The pattern the administration stores share. A fetch replaces the state
// by the loading state and then the list or an error. A change answers with
// the success or the failure state, carrying the text for the page's message
// bar, and then, when a list was loaded when the change was sent, puts a list
// back at once, so a page keeps its list on screen and reacts to the success
// by fetching again. The list put back is the newest the store has published,
// never an older one: a change that fails after a newer list came in (a
// change beside it succeeded and the page fetched again) leaves that list.
// Every change's outcome is published, also one equal to the state the store
// is in (publishOutcome).
template <typename Event, typename State, typename Loaded, typename Success, typename Failure>
class AdminBloc : public Bloc<Event, State> {
protected:
    using Bloc<Event, State>::Bloc;

    // Publishes `next`, keeping it when it is a list.
    void emit(State next)
    {
        if (const auto* loaded = std::get_if<Loaded>(&next))
            m_newest = *loaded;
        Bloc<Event, State>::emit(std::move(next));
    }

    // The loaded state now, as a change takes it before it is sent.
    std::optional<Loaded> snapshot() const
    {
        if (const auto* loaded = std::get_if<Loaded>(&this->state()))
            return *loaded;
        return std::nullopt;
    }

    // Sends a change and answers it: `succeeded` when it succeeds, the
    // failure worded by `failing` otherwise, then the list shown before.
    // Changes run side by side; each answers for itself.
    template <typename T>
    void change(const Task<ApiResult<T>>& request, QString succeeded, FailureWording failing)
    {
        request.then(this, [this, wasLoaded = snapshot().has_value(), succeeded, failing](const ApiResult<T>& result) {
            publishOutcome(result.ok() ? State(Success{succeeded}) : State(Failure{failing.of(result.error())}));
            if (wasLoaded)
                restore();
        });
    }

    // Publishes a change's outcome, also one equal to the state the store is
    // in. A store that put no list back after an earlier change still sits on
    // that change's outcome, and an equal state is not published: the page
    // would neither say so nor fetch again (a second edit of a user would
    // stay off the list). It passes through the newest list first, or the
    // initial state when there is none.
    void publishOutcome(State outcome)
    {
        if (outcome == this->state()) {
            if (m_newest)
                emit(*m_newest);
            else
                emit(State{});
        }
        emit(std::move(outcome));
    }

    // Puts back the newest list the store has published.
    void restore()
    {
        if (m_newest)
            emit(*m_newest);
    }

    // The newest list the store has published, if any.
    const std::optional<Loaded>& newest() const { return m_newest; }

private:
    std::optional<Loaded> m_newest;
};

// A failure worded by `wording` whose refusal text carries the status in
// place of %1 ("Upload failed (Status: %1)"): the status goes in before the
// wording reads the error.
inline QString withStatus(FailureWording wording, const ApiError& error)
{
    wording.refusal = wording.refusal.arg(error.status);
    return wording.of(error);
}

// How a fetch of the administration words its failure: a refusal as `refused`
// and the status code ("Failed to load batches: 500"), anything else as
// `errorPrefix` and what went wrong ("Error fetching batches: the reply is not JSON").
inline QString fetchFailure(const ApiError& error, const QString& refused, const QString& errorPrefix)
{
    return withStatus({.refusal = refused + QStringLiteral("%1"), .readsMessage = false, .errorPrefix = errorPrefix},
                      error);
}

// How a change words its failure: the server's `message` when the reply
// carries one (`readsMessage`: creations and updates), else `refusal`; "Error: "
// and what went wrong when there is no usable reply.
inline FailureWording changeFailure(const QString& refusal, bool readsMessage)
{
    return {.refusal = refusal, .readsMessage = readsMessage};
}
