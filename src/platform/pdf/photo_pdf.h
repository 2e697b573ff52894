#pragma once

#include "core/async/result.h"

#include <QByteArray>
#include <QImage>
#include <QList>

// Joins photos into one PDF, a page per photo in the given order: each page
// as large in points as its photo in pixels (one point per pixel), without
// margins, the photo filling it from the top left corner. A photo that could
// not be decoded (a null image), or no photo at all, is a failure.
Result<QByteArray> pdfFromPhotos(const QList<QImage>& photos);
