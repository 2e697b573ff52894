/*
 * Checks every photo before anything is written, then draws them into a PDF held in an in-memory
 * buffer, one page per photo. Each page's size is set before that page is started, because the
 * painter opens the first page and newPage opens each later one with the size current at that
 * moment.
 */
#include "platform/pdf/photo_pdf.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

Result<QByteArray> pdfFromPhotos(const QList<QImage>& photos)
{
    if (photos.isEmpty())
        return Result<QByteArray>::failure(QStringLiteral("There is no photo to put in the PDF."));
    for (qsizetype i = 0; i < photos.size(); ++i)
        if (photos.at(i).isNull())
            return Result<QByteArray>::failure(QStringLiteral("Photo %1 could not be read.").arg(i + 1));

    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&output);
        writer.setResolution(72);  // a device pixel is a point
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        QPainter painter;
        for (qsizetype i = 0; i < photos.size(); ++i) {
            const QImage& photo = photos.at(i);
            // An exact size: a photo of 595 x 842 pixels is not rounded to A4.
            writer.setPageSize(QPageSize(QSizeF(photo.size()), QPageSize::Point, QString(), QPageSize::ExactMatch));
            // The painter is begun only once, on the first page; every later page comes from
            // newPage, and a failure of either ends the whole PDF.
            const bool pageStarted = i == 0 ? painter.begin(&writer) : writer.newPage();
            if (!pageStarted)
                return Result<QByteArray>::failure(QStringLiteral("Page %1 could not be started.").arg(i + 1));
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(photo.size())), photo);
        }
        if (!painter.end())
            return Result<QByteArray>::failure(QStringLiteral("The PDF could not be written."));
    }
    // The writer lives only in the inner block, which has ended before the bytes are handed back.
    return Result<QByteArray>::success(bytes);
}
