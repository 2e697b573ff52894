#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <random>

// A student's submission as a phone scan gives it: `pageCount` A4 pages, each
// with a few lines of text and a photographed answer of 900 x 1200 pixels.
namespace ScannedSubmission {

// A photo of handwriting on paper: grainy, shaded, with lines of ink.
inline QImage photographedAnswer(int page)
{
    QImage photo(900, 1200, QImage::Format_RGB32);
    std::mt19937 random(page);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int paper = 228 + (x + y) / 120 + grain(random);
            line[x] = qRgb(paper, paper, paper - 8);
        }
    }
    QPainter painter(&photo);
    painter.setPen(QPen(QColor(30, 50, 150), 4));
    for (int row = 0; row < 14; ++row)
        painter.drawLine(70 + row * 9, 110 + row * 72, 830 - row * 13, 125 + row * 72);
    return photo;
}

// A4 pages at 72 dots an inch with 40-point margins, drawn by `draw(writer,
// painter)`, written with QPdfWriter (which needs a GUI application for its text).
template <typename Draw>
QByteArray a4Pdf(Draw draw)
{
    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(40, 40, 40, 40), QPageLayout::Point);
    QPainter painter(&writer);
    draw(writer, painter);
    painter.end();
    return bytes;
}

// The PDF of `pageCount` photographed pages.
inline QByteArray pdf(int pageCount)
{
    return a4Pdf([pageCount](QPdfWriter& writer, QPainter& painter) {
        for (int page = 0; page < pageCount; ++page) {
            if (page > 0)
                writer.newPage();
            painter.drawText(QPointF(0, 20),
                             QStringLiteral("Answers, page %1: every step of the working is shown.").arg(page + 1));
            for (int line = 0; line < 6; ++line)
                painter.drawText(QPointF(0, 50 + 18 * line),
                                 QStringLiteral("%1. Factorise x^2 + %2x + %3 and check by expanding.")
                                     .arg(line + 1)
                                     .arg(page + 5)
                                     .arg(line + 6));
            painter.drawImage(QRectF(0, 170, 450, 600), photographedAnswer(page));
        }
    });
}

} // namespace ScannedSubmission
