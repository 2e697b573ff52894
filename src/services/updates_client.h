#pragma once

#include "domain/records/desktop_update.h"
#include "services/api_client.h"

#include <optional>

// The "/updates" resource: the newest published desktop build.
class UpdatesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // The build code of this client; a published build is newer when its code is greater.
    static constexpr qint64 currentBuildCode = 6;

    // What a reply of the server means: a newer build to offer, nothing to
    // offer (an older or equal build, or a status other than 200), or a
    // failure whose text says why the reply could not be read (not JSON, a
    // build code that is not an integer, a field that is not text) or why the
    // server was not reached.
    static Result<std::optional<DesktopUpdate>> evaluate(const ApiResponse& response);

    // GET "/updates/windows": the build to offer when it is newer than this
    // client, none when it is not (or the status is not 200), or a failure
    // saying why the reply could not be read or the server was not reached.
    Task<Result<std::optional<DesktopUpdate>>> latestWindowsBuild();
};
