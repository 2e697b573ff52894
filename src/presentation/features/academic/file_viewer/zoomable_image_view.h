#pragma once

#include <QImage>
#include <QWidget>

// A picture centred in its area, fitted at first; the wheel zooms about the
// pointer (0.5 to 8 times the fitted size), a drag pans, a double click fits
// it again.
class ZoomableImageView : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal minZoom = 0.5;
    static constexpr qreal maxZoom = 8.0;

    explicit ZoomableImageView(QImage image, QWidget* parent = nullptr);

    const QImage& image() const { return m_image; }
    // Times the fitted size.
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom, const QPointF& anchor);
    void fit();
    // Where the picture is drawn, in the widget.
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    qreal fittedScale() const;

    QImage m_image;
    qreal m_zoom = 1;
    QPointF m_offset;   // of the picture's centre from the widget's
    std::optional<QPointF> m_dragFrom;
};
