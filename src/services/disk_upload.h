#pragma once

#include "core/async/task.h"
#include "services/api_service.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>

// A multipart request whose last part is a file on disk, sent on a thread of
// its own over a connection of its own.
//
// Qt's network access hands a request body to its HTTP thread 16 KB at a
// time, each piece asked for through the event loop of the thread that sent
// the request and copied on the way: however idle that loop, a package would
// go out at the pace of one round trip between two threads per 16 KB, well
// below the link's speed. So the request is written here as
// HTTP/1.1 over a socket of the upload's thread: the head and the text parts,
// then the file read in blocks of a megabyte and handed to the socket
// whenever less than two are waiting, then the closing boundary. The file is
// read as it goes out, never held whole.
//
// The answer is read as the rest of the client reads one: its status, content
// type and body (by its length, in chunks, or up to the close), no more than
// `maxReplyBytes` of it: a body that announces more is refused as its headers
// are read, one that grows past it as soon as the piece that passes it is
// read, and the socket holds little of the answer before it is read, so an
// answer of any size costs at most the limit. The transfer ends as a failure
// when nothing moves either way for the request's transfer time-out. A redirect is
// answered as it is, never followed: the credential stays with the server.
namespace DiskUpload {

// A text part: its Content-Disposition and its body.
struct Part {
    QByteArray disposition;
    QByteArray body;
};

struct Request {
    QNetworkRequest request;   // address, headers (the token among them) and transfer time-out
    QByteArray method;
    QList<Part> parts;         // sent first, in order
    QByteArray fileDisposition;   // the file part's Content-Disposition; its body is the file
    QString filePath;
    qint64 maxReplyBytes = 0;  // the most of the server's answer read
};

// Sends `upload`. The task finishes on the calling thread with the server's
// answer, or the transport failure (a file that cannot be opened is one, with
// the reason). Abandoning the task aborts the transfer; so does the
// application quitting.
Task<ApiResponse> send(Request upload);

} // namespace DiskUpload
