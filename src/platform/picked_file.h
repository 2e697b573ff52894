#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a person is asked to pick: the dialog's title, the extensions it
// accepts (without the dot; empty: any file) and the largest file it reads.
struct FilePickRequest {
    // A picked file is read whole on the UI thread and sent whole: one
    // larger than this is refused before it is read.
    static constexpr qint64 defaultMaxBytes = 10 * 1024 * 1024;

    QString title = QStringLiteral("Choose a file");
    QStringList extensions;
    qint64 maxBytes = defaultMaxBytes;

    // The extensions as a file dialog's filter: "Files (*.pdf *.png)".
    QString nameFilter() const;
    // Whether `fileName` ends with one of the extensions (in any case).
    bool accepts(const QString& fileName) const;
};

// A file a person picked: its name and bytes, or why it could not be used.
// Neither name nor error: the person cancelled.
struct PickedFile {
    static constexpr qint64 maxBytes = FilePickRequest::defaultMaxBytes;

    QString name;
    QByteArray bytes;
    QString error;

    bool failed() const { return !error.isEmpty(); }
    bool cancelled() const { return name.isEmpty() && error.isEmpty(); }
    bool picked() const { return !name.isEmpty() && error.isEmpty(); }

    // The file at `path` under the request's rules (its extensions, its size
    // cap), or why it cannot be used.
    static PickedFile read(const QString& path, const FilePickRequest& request = {});
};
