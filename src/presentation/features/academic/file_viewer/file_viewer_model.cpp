/*
 * Fetches one stored file and turns its bytes into what the viewer shows: the page boxes of a PDF,
 * a decoded picture, or the error text the screen displays instead. load() clears the earlier
 * error, emits changed() so the screen shows loading, and passes the fetch to m_requests under the
 * key "file". Its callback fills the bytes and layout, the image or the error, then emits
 * changed() again. failPdf() lets the screen report a PDF that parsed here but then failed to open
 * in the page view.
 */
#include "presentation/features/academic/file_viewer/file_viewer_model.h"

#include "domain/stored_files.h"
#include "platform/pdf/pdf_document.h"

#include <QBuffer>
#include <QImageReader>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(viewerLog, "korvani.files")

// Pictures larger than this many pixels are not decoded.
constexpr int maxImagePixels = 100 * 1000 * 1000;

// The size is read from the header before decoding, so an oversized picture is refused without
// decoding it: 12000 × 9000 = 108,000,000 pixels is over the limit and gives a null image. The
// product is taken in qint64 so large sides cannot overflow int. When the size cannot be read,
// read() still runs and gives a null image if it fails.
QImage decodeImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > maxImagePixels)
        return {};
    return reader.read();
}

// The pages' boxes and turns, or the text to show when the bytes are no PDF with pages.
Result<PdfPageLayout> layoutOf(const QByteArray& bytes)
{
    const auto opened = PdfDocument::open(bytes);
    if (!opened.ok() || opened.value()->pageCount() == 0) {
        qCWarning(viewerLog).noquote() << "Could not open the PDF:" << (opened.ok() ? QStringLiteral("no pages") : opened.error());
        // Only an open error equal to the password text keeps the locked message; any other open
        // error, and a document with zero pages, becomes pdfError().
        const bool locked = !opened.ok() && opened.error() == FileViewerModel::passwordError();
        return Result<PdfPageLayout>::failure(locked ? FileViewerModel::passwordError() : FileViewerModel::pdfError());
    }
    QList<PdfPageGeometry> pages;
    for (int i = 0; i < opened.value()->pageCount(); ++i)
        pages.append(opened.value()->page(i));
    return Result<PdfPageLayout>::success(PdfPageLayout(pages));
}

} // namespace

FileViewerModel::FileViewerModel(QString url, QString fileName, QObject* parent)
    : QObject(parent), m_url(std::move(url)), m_fileName(std::move(fileName)), m_isPdf(StoredFiles::isPdfName(m_fileName))
{
}

void FileViewerModel::load()
{
    m_isLoading = true;
    m_error.reset();
    m_canRetry = false;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("file"), m_client.fetch(m_url), [this](const Result<FetchedFile>& file) {
        m_isLoading = false;
        if (!file.ok()) {
            qCWarning(viewerLog).noquote() << "Could not fetch" << m_url << ":" << file.error();
            m_error = m_isPdf ? pdfError() : imageError();
            // Only a PDF whose fetch failed offers a retry; a picture that failed to fetch does
            // not.
            m_canRetry = m_isPdf;
        } else if (m_isPdf) {
            const Result<PdfPageLayout> layout = layoutOf(file.value().bytes);
            if (layout.ok()) {
                // The bytes are kept only when they parsed, so pdfBytes() and pdfLayout() always
                // describe the same document.
                m_pdfBytes = file.value().bytes;
                m_pdfLayout = layout.value();
            } else {
                m_error = layout.error();
            }
        } else {
            m_image = decodeImage(file.value().bytes);
            if (m_image.isNull())
                m_error = imageError();
        }
        Q_EMIT changed();
    });
}

void FileViewerModel::failPdf(bool needsPassword)
{
    m_error = needsPassword ? passwordError() : pdfError();
    m_canRetry = false;
    Q_EMIT changed();
}
