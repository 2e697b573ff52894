#pragma once

#include <QColor>
#include <QtGlobal>

#include <optional>

// What a text asks of its look; each may be unset. The font family comes
// from the widget's font, an unset colour from its palette.
struct TextStyle {
    std::optional<QColor> color;
    std::optional<qreal> fontSize;  // pixels
    std::optional<int> weight;      // 100..900, as QFont::Weight

    bool operator==(const TextStyle&) const = default;
};
