#pragma once

#include "core/state/bloc.h"
#include "services/api_error.h"

#include <optional>

// The pattern the administration stores share. A fetch replaces the state
// by the loading state and then the list or an error. A change answers with
// the success or the failure state, carrying the text for the page's message
// bar, and then, when a list was loaded when the change was sent, puts that
// list back at once, so a page keeps its list on screen and reacts to the
// success by fetching again.
template <typename Event, typename State, typename Loaded, typename Success, typename Failure>
class AdminStore : public Bloc<Event, State> {
protected:
    using Bloc<Event, State>::Bloc;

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
        request.then(this, [this, before = snapshot(), succeeded, failing](const ApiResult<T>& result) {
            result.ok() ? this->emit(Success{succeeded}) : this->emit(Failure{failing.of(result.error())});
            restore(before);
        });
    }

    // Puts back the list a change started from, if there was one.
    void restore(const std::optional<Loaded>& before)
    {
        if (before)
            this->emit(*before);
    }
};

// How a fetch of the administration words its failure: a refusal as `refused`
// and the status code ("Failed to load batches: 500"), anything else as
// `error` and what went wrong ("Error fetching batches: the reply is not JSON").
inline QString fetchFailure(const ApiError& error, const QString& refused, const QString& errorPrefix)
{
    return error.isRefused() ? refused + QString::number(error.status) : errorPrefix + error.detail;
}

// How a change words its failure: the server's `message` when the reply
// carries one (`readsMessage`: creations and updates), else `refusal`; "Error: "
// and what went wrong when there is no usable reply.
inline FailureWording changeFailure(const QString& refusal, bool readsMessage)
{
    return {.refusal = refusal, .readsMessage = readsMessage};
}
