#pragma once

#include <QPointF>
#include <QRect>
#include <QRgb>

#include <cstddef>

// The inner loop of the ink rasteriser: drawing lines, already placed in
// device pixels, into one band of rows of an image. Built once per
// instruction set; the rasteriser picks the best the processor runs.
namespace InkBand {

// A point of a line in device pixels, from the top-left corner of the
// line's box.
struct DevicePoint {
    float x = 0;
    float y = 0;
};

// What a line draws, in device pixels.
struct DeviceLine {
    double radius = 0;                 // where coverage reaches 0
    QRect box;                         // every pixel it may cover, not clipped
    QRgb color = 0;
    bool isEraser = false;
    int pointCount = 0;                // 0 when it draws nothing
    qsizetype firstPoint = 0;          // its points among the device points
};

struct Target {
    uchar* bits = nullptr;             // premultiplied ARGB32
    qsizetype bytesPerLine = 0;
    const DeviceLine* lines = nullptr;
    const DevicePoint* points = nullptr;
};

// Draws lines[order[0]], lines[order[1]], ... in turn, touching only the
// pixels inside `band`.
using PaintFunction = void (*)(const Target& target, const QRect& band, const quint32* order, size_t count);

void paintSse2(const Target& target, const QRect& band, const quint32* order, size_t count);
void paintAvx2(const Target& target, const QRect& band, const quint32* order, size_t count);
void paintPortable(const Target& target, const QRect& band, const quint32* order, size_t count);

} // namespace InkBand
