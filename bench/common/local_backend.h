#pragma once

#include "support/dev_server.h"

#include <cstdio>
#include <memory>

// The local back-end (devserver/) with `environment` added to its own, or
// null, said on stderr with what it printed, when it does not start.
inline std::unique_ptr<DevServer> startLocalBackend(const QHash<QString, QString>& environment)
{
    auto server = std::make_unique<DevServer>(environment);
    if (server->isRunning())
        return server;
    std::fprintf(stderr, "the local back-end did not start:\n%s\n", qPrintable(server->output()));
    return nullptr;
}
