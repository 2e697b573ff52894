#pragma once

#include <QPixmap>
#include <QWidget>

// The academy's logo, drawn sharp at any size and device pixel ratio.
class AppLogo : public QWidget {
    Q_OBJECT

public:
    explicit AppLogo(int size, QWidget* parent = nullptr);

    // The logo as a picture of `size` logical pixels.
    static QPixmap pixmap(int size, qreal devicePixelRatio);

    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
};
