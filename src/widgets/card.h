#pragma once

#include "widgets/theme/metrics.h"

#include <QWidget>

// The rounded card that holds a form, with the theme's thin glass edge. Its
// fill is the theme's surface, slightly translucent (`surface`), or frosted
// glass: the glass fill under a faint sheen that is lighter at the top and
// stands in for the blur behind it (`glass`). Colours are read when it paints.
class Card : public QWidget {
    Q_OBJECT

public:
    enum class Fill { surface, glass };

    static constexpr qreal radius = Radius::xxl;

    explicit Card(Fill fill, QWidget* parent = nullptr);

    Fill fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Fill m_fill;
};
