#pragma once

#include "core/async/task.h"
#include "services/api_service.h"

#include <QByteArray>
#include <QHttpPart>
#include <QList>
#include <QNetworkRequest>
#include <QString>

// A multipart request whose last part is a file on disk, sent on a thread of
// its own through network access of its own.
//
// Qt hands a request body that comes from a device to its HTTP thread 16 KB
// at a time, each piece asked for through the event loop of the thread that
// sent the request. Sent from the window's thread, an upload goes only as
// fast as that loop turns: a window busy painting, or a test that sleeps
// between turns, held it to a megabyte or two a second. On a thread whose
// loop does nothing else the file streams at the pace of the link, whatever
// the window does. The file is read as it goes out, never held whole.
namespace DiskUpload {

struct Request {
    QNetworkRequest request;   // address and headers, the token among them
    QByteArray method;
    QList<QHttpPart> parts;    // sent first, in order
    QHttpPart filePart;        // the file's headers; its body is the file
    QString filePath;
    qint64 maxReplyBytes = 0;  // the most of the server's answer read
};

// Sends `upload`. The task finishes on the calling thread with the server's
// answer, or the transport failure, as HttpReply::read gives them (a file
// that cannot be opened is a transport failure with the reason).
// Abandoning the task aborts the transfer; so does the application quitting.
Task<ApiResponse> send(Request upload);

} // namespace DiskUpload
