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
    // Release notes from the server are cut to this many characters as they
    // are read (a page), wherever they are shown later.
    static constexpr qsizetype releaseNotesChars = 4000;

    // What a reply of the server means: a newer build to offer, nothing to
    // offer (an older or equal build, or a status other than 200: no build is
    // published), or a failure: the server was not reached, or the reply
    // cannot be read (not JSON, a build code that is not an integer, a field
    // that is not text; the detail says which). The release notes are cut to
    // releaseNotesChars.
    static ApiResult<std::optional<UpdateOffer>> evaluate(const ApiResponse& response);

    // GET "/updates/windows", read by evaluate().
    Task<ApiResult<std::optional<UpdateOffer>>> latestWindowsBuild();

    // The record of GET "/updates/windows" as the server keeps it (its
    // release notes cut to releaseNotesChars); none for a JSON null (nothing
    // published). Only status 200 is read.
    Task<ApiResult<std::optional<DesktopUpdate>>> currentWindowsBuild();

    // A new desktop build to publish: the form's texts and the package on disk.
    struct Publication {
        QString version;
        QString buildCode;   // digits
        QString releaseNotes;
        QString filePath;    // read as it is sent, never held in memory whole
        QString fileName;    // the name the file part carries
    };
    // The multipart POST "/updates": the text fields `platform` ("windows"),
    // `latestVersion`, `latestBuildCode` and `releaseNotes`, then the package
    // as the part "file". 200 and 201 are success.
    Task<ApiResult<Done>> publishWindowsBuild(const Publication& publication);
};
