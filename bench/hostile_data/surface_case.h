#pragma once

#include <QString>

// One case of the benchmark in the process that runs it: signs in against the
// scripted server at `baseUrl`, opens `surface` as the program opens it and
// waits (at most `capMs`) until it shows content or an error, then scrolls
// it to its end; all the while it keeps the longest pause of the UI thread.
// Prints one line, "result shown=<what> pause_ms=<n> peak_mb=<n>" ("shown=
// timeout" when the cap passed first), and for "1mb-message" also
// "repaint_ms=<median>" of 30 repaints of the conversation. Returns the exit
// code.
int runSurfaceCase(const QString& surface, const QString& kase, const QString& baseUrl, int capMs);

// The client's publish of a generated package of `megabytes` MB to the local
// back-end, against `curl -T` of the same request body to the same path in
// the same run. Prints "result client_ms=<n> curl_ms=<n>".
int runPackageUpload(int megabytes);

// The role a surface is opened as: "ADMIN", "TUTOR" or "STUDENT".
QString roleOf(const QString& surface);
