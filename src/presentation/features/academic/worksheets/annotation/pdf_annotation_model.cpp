/*
 * Holds the annotation page's state. load() fetches the PDF; setDocument() opens it and reads each
 * page's geometry into a PdfPageLayout; save() builds the marked copy from the history and uploads
 * it. Both requests go through m_requests, under the keys "document" and "upload". Each change of
 * the flags is reported with `changed`, and the screen reads them back.
 */
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"

#include "platform/pdf/pdf_document.h"
#include "presentation/features/academic/worksheets/annotation/annotated_pdf.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(annotationLog, "korvani.annotation")

} // namespace

PdfAnnotationModel::PdfAnnotationModel(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {}

void PdfAnnotationModel::load()
{
    m_isLoading = true;
    // Clears the last error so a retry shows loading instead of the old failure.
    m_error.reset();
    m_canRetry = false;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("document"), m_files.fetch(m_setup.pdfUrl), [this](const Result<FetchedFile>& file) {
        if (!file.ok()) {
            qCDebug(annotationLog).noquote() << "Error loading PDF:" << file.error();
            m_isLoading = false;
            // A failed fetch is the only case marked as one a retry can help.
            m_error = loadError();
            m_canRetry = true;
            Q_EMIT changed();
            return;
        }
        setDocument(file.value().bytes);
    });
}

void PdfAnnotationModel::setDocument(const QByteArray& bytes)
{
    m_isLoading = false;
    m_error.reset();
    m_canRetry = false;
    const auto opened = PdfDocument::open(bytes);
    // A document that opens but has no pages is treated as unreadable.
    if (!opened.ok() || opened.value()->pageCount() == 0) {
        qCDebug(annotationLog).noquote() << "Error loading PDF:" << (opened.ok() ? QStringLiteral("no pages") : opened.error());
        // Only the password message passes through; any other open error becomes the generic load
        // error. Neither case can be retried.
        m_error = !opened.ok() && opened.error() == passwordError() ? passwordError() : loadError();
        Q_EMIT changed();
        return;
    }
    QList<PdfPageGeometry> pages;
    for (int i = 0; i < opened.value()->pageCount(); ++i)
        pages.append(opened.value()->page(i));
    // Bytes and layout are replaced only once the document opened; a failed setDocument leaves the
    // previous ones.
    m_bytes = bytes;
    m_layout = PdfPageLayout(pages);
    Q_EMIT changed();
}

Result<QByteArray> PdfAnnotationModel::markedCopy() const
{
    return AnnotatedPdf::build(m_bytes, m_layout, m_history.markups(), m_history.strokes());
}

void PdfAnnotationModel::save()
{
    // One save at a time, and nothing to send before a document is loaded.
    if (m_isSaving || m_bytes.isEmpty())
        return;
    m_isSaving = true;
    Q_EMIT changed();
    // The strokes and markup as they are now; later ones are not part of this upload.
    const Result<QByteArray> copy = markedCopy();
    if (!copy.ok()) {
        qCDebug(annotationLog).noquote() << "Error saving PDF:" << copy.error();
        // A failure to build the copy ends the save at once and is shown as a warning, since
        // isError defaults to false.
        finishSave(QStringLiteral("Error: ") + copy.error());
        return;
    }
    m_requests.latest(QStringLiteral("upload"),
                      m_client.uploadAnnotated(m_setup.worksheetId, m_setup.submissionId, {uploadName(), copy.value()}),
                      [this](const ApiResult<Done>& result) {
                          if (result.ok()) {
                              m_isSaving = false;
                              Q_EMIT changed();
                              Q_EMIT saved();
                          } else {
                              // A refusal in red; anything else as the message bar's warning, after a debug line.
                              const FailureWording uploading{.refusal = QStringLiteral("Failed to save annotations"),
                                                             .readsMessage = false};
                              // Refusals skip the debug line.
                              if (!result.error().isRefused())
                                  qCDebug(annotationLog).noquote() << "Error saving PDF:" << result.error().debugText();
                              finishSave(uploading.of(result.error()), result.error().isRefused());
                          }
                      });
}

void PdfAnnotationModel::finishSave(const QString& failure, bool isError)
{
    m_isSaving = false;
    Q_EMIT changed();
    // An empty text ends the save without any message.
    if (!failure.isEmpty())
        Q_EMIT message(failure, isError);
}
