#pragma once

#include "core/async/result.h"
#include "core/async/task.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// A stored file of the server as it arrived: its bytes and the content type
// the server named.
struct FetchedFile {
    QByteArray bytes;
    QByteArray contentType;
};

// Fetches a stored file (a note, a worksheet, a submission) by its address
// (StoredFiles::address: the origin and the stored path, encoded) alone,
// without the sign-in token. Only an http or https address on the
// configured server's origin is fetched, so a stored path can never make the
// client read a local file or another host's; redirects stay on that origin,
// and the body is held to the network limits' size. The failure's text is
// meant for the log; the screen shows its own.
class StoredFilesClient : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Task<Result<FetchedFile>> fetch(const QString& address);

    // Whether `address` is an http or https address on the server's origin
    // (same scheme, host and port).
    static bool isOnServer(const QString& address);
};
