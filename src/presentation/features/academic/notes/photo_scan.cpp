/*
 * Drives a self-owning loop of camera captures. run() creates the scan on the heap, keeps its
 * promise's task and starts the first capture. Each capture either ends the rounds through
 * finish() or adds its photo and asks whether to go on. finish() either answers with nothing or
 * moves on to build(), which joins the photos into a PDF on a worker thread. Every path ends by
 * finishing the promise and calling deleteLater, so the scan removes itself once it has answered.
 */
#include "presentation/features/academic/notes/photo_scan.h"

#include "platform/pdf/photo_pdf.h"
#include "presentation/features/academic/notes/notes_progress_dialog.h"
#include "widgets/camera_capture.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"

#include "core/async/background.h"

PhotoScan::PhotoScan(QWidget* context, Options options) : m_context(context), m_options(std::move(options))
{
    // Only the missing hooks get defaults, so a caller may replace the capture, the question, or
    // both.
    if (!m_options.capture)
        m_options.capture = &CameraCapture::takePhoto;
    if (!m_options.askForMore)
        m_options.askForMore = &PhotoScan::askForMore;
}

Task<std::optional<NoteFile>> PhotoScan::run(QWidget* context, Options options)
{
    auto* scan = new PhotoScan(context, std::move(options));
    // The task is taken before the first capture starts, so the caller holds it whatever path the
    // scan takes afterwards.
    const Task<std::optional<NoteFile>> result = scan->m_result.task();
    scan->captureNext();
    return result;
}

Task<bool> PhotoScan::askForMore(QWidget* context, int taken)
{
    return Dialogs::confirm(context, {.title = QStringLiteral("Add Another Page?"),
                                      .message = QStringLiteral("You have captured %1 page(s). Do you want to take another photo?")
                                                     .arg(taken),
                                      .confirmLabel = QStringLiteral("Yes, capture another"),
                                      .cancelLabel = QStringLiteral("No, I'm done")});
}

void PhotoScan::captureNext()
{
    m_options.capture(m_context).then(this, [this](const std::optional<QImage>& photo) {
        // A null image is treated like no photo: the rounds end with the pages taken so far.
        if (!photo || photo->isNull())
            return finish();
        m_photos.append(*photo);
        // If the screen closed during the capture, all the pages are dropped and no question is
        // asked.
        if (!m_context) {
            m_result.finish(std::nullopt);
            return deleteLater();
        }
        m_options.askForMore(m_context, int(m_photos.size())).then(this, [this](bool more) {
            more ? captureNext() : finish();
        });
    });
}

void PhotoScan::finish()
{
    if (m_photos.isEmpty() || !m_context) {
        m_result.finish(std::nullopt);
        deleteLater();
        return;
    }
    build();
}

void PhotoScan::build()
{
    QPointer<NotesProgressDialog> progress = NotesProgressDialog::open(m_context);
    // std::exchange moves the photos out and leaves `m_photos` empty. The worker lambda gets its
    // own copy, so it never touches the scan's members.
    const QList<QImage> photos = std::exchange(m_photos, {});
    // Joined on a worker thread. The scan is no child of the screen, so it is
    // still there when the answer comes back.
    inBackground([photos] { return pdfFromPhotos(photos); }).then(this, [this, progress](const Result<QByteArray>& pdf) {
        // The progress dialog deletes itself once closed, so the guarded pointer may already be
        // null here.
        if (progress)
            progress->close();
        if (!pdf.ok()) {
            if (m_context)
                MessageBar::show(m_context, QStringLiteral("Failed to generate PDF: ") + pdf.error(), AppColors::darkGrey);
            m_result.finish(std::nullopt);
        } else if (!m_context) {
            m_result.finish(std::nullopt);
        } else {
            m_result.finish(NoteFile{QString::fromLatin1(fileName), pdf.value()});
        }
        deleteLater();
    });
}
