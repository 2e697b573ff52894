#pragma once

#include <QWidget>

class QPainter;

// The academy's logo clipped to a circle, the form it takes on the splash and
// the sign-in screen. It can be hidden in place (keeping its room) while a
// copy of it flies to it.
class CircleLogo : public QWidget {
    Q_OBJECT

public:
    explicit CircleLogo(int size, QWidget* parent = nullptr);

    // Paints the logo clipped to the circle inscribed in `box`.
    static void paint(QPainter& painter, const QRectF& box, qreal devicePixelRatio);

    bool isConcealed() const { return m_concealed; }
    void setConcealed(bool concealed);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
    bool m_concealed = false;
};
