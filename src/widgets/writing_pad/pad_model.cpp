/*
 * Names the pad's tool and background modes as "Type.value"; a value outside the listed
 * enumerators skips every case and yields an empty string.
 */
#include "widgets/writing_pad/pad_model.h"

QString toText(CanvasToolMode mode)
{
    switch (mode) {
    case CanvasToolMode::pen: return QStringLiteral("CanvasToolMode.pen");
    case CanvasToolMode::eraser: return QStringLiteral("CanvasToolMode.eraser");
    case CanvasToolMode::tapSelect: return QStringLiteral("CanvasToolMode.tapSelect");
    case CanvasToolMode::lasso: return QStringLiteral("CanvasToolMode.lasso");
    case CanvasToolMode::pan: return QStringLiteral("CanvasToolMode.pan");
    }
    return {};
}

QString toText(CanvasBgMode mode)
{
    switch (mode) {
    case CanvasBgMode::grid: return QStringLiteral("CanvasBgMode.grid");
    case CanvasBgMode::ruled: return QStringLiteral("CanvasBgMode.ruled");
    case CanvasBgMode::blank: return QStringLiteral("CanvasBgMode.blank");
    }
    return {};
}
