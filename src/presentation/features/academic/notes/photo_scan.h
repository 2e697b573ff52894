#pragma once

#include "core/async/task.h"
#include "services/notes_client.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

// Pages photographed with the camera and joined into one PDF, attached as
// "scanned_notes.pdf". Each round takes one photo; after each, the person
// is asked whether to add another page. A capture that ends without a photo
// (cancelled, or no camera on the machine) ends the rounds with the pages
// taken so far. The PDF has one page per photo, in the order taken, each as
// large in points as its photo in pixels and filled by it; it is built away
// from the UI thread behind a progress dialog that only the end of the work
// closes. Nothing is attached when there is no photo, when the screen that
// asked has closed, or when building fails ("Failed to generate PDF: " and
// the reason in the message bar).
class PhotoScan : public QObject {
    Q_OBJECT

public:
    static constexpr const char* fileName = "scanned_notes.pdf";

    // One photo, or none when the capture ended without one.
    using Capture = std::function<Task<std::optional<QImage>>(QWidget* context)>;
    // Whether to take another photo, after `taken` photos.
    using AskForMore = std::function<Task<bool>(QWidget* context, int taken)>;

    struct Options {
        // The camera dialog unless given.
        Capture capture;
        // The "Add Another Page?" question unless given.
        AskForMore askForMore;
    };

    // Scans for `context`, the screen or form that asked. The scan owns
    // itself and goes once it has answered; it stops without a result when
    // `context` has gone meanwhile.
    static Task<std::optional<NoteFile>> run(QWidget* context, Options options = {});

    // The question between photos.
    static Task<bool> askForMore(QWidget* context, int taken);

private:
    PhotoScan(QWidget* context, Options options);
    void captureNext();
    void finish();
    void build();

    QPointer<QWidget> m_context;
    Options m_options;
    QList<QImage> m_photos;
    Promise<std::optional<NoteFile>> m_result;
};
