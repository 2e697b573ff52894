#pragma once

#include "support/test_http_server.h"

#include <QByteArray>
#include <QString>

// The one REST server of the renderer's run, on loopback with canned
// replies, for screens that load data when they open: each "METHOD
// /api/path" scripted on it answers its reply, whatever the query string;
// anything else 404. It starts on first use, and the application's requests
// go to it from then on.
TestHttpServer& fixtureServer();

// Scripts `methodAndPath` on `server` to answer the file at `path` (below the
// source tree) with its content type.
void serveFile(TestHttpServer& server, const QString& methodAndPath, const QString& path, const QByteArray& contentType);
