#pragma once

#include <QString>

// Waits that mean "nothing more happened" however loaded the machine is:
// instead of a fixed sleep, each waits for an event that can only come after
// what it rules out has had its chance.

// Lets the work queued in the event loop run out: `rounds` times, a call
// queued behind everything posted so far is waited for, so a chain of queued
// continuations up to `rounds` steps deep (each step queued by the one
// before, as a Task's are) has run by the end. For work done in this
// process; work waiting on a timer or the network needs a wait of its own.
void settle(int rounds = 10);

// Settles, sends a request to `origin` ("http://127.0.0.1:<port>") through
// the network access the client's own requests use, waits for its answer,
// then settles again: what the client sent that server before has arrived, and what
// the server had answered by then has been handled. A TestHttpServer
// answers it without recording it. False when no answer came.
[[nodiscard]] bool roundTrip(const QString& origin, int timeoutMs = 10000);

// The path roundTrip() asks for.
inline constexpr char roundTripPath[] = "/__round-trip";
