#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QTimer;

// The students of a batch's page as chips, a person icon and the name each,
// in the order given and wrapped over as many lines as the width needs.
// One painted widget, never a widget a chip: each chip's width is measured
// once, the chips' places are kept for the last width asked about, and a
// paint draws only the chips it uncovers, so a batch of thousands costs a
// scroll no more than ten. When first shown, the chips fade in and grow
// from 0.6 of their size over 300 ms, after 200 ms.
class StudentChipsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int chipHeight = 32;
    static constexpr int gap = 8;
    static constexpr int entranceDelayMs = 200;
    static constexpr int entranceMs = 300;

    // `names` are shown as given; cut them where they come in.
    explicit StudentChipsView(const QStringList& names, QWidget* parent = nullptr);

    const QStringList& names() const { return m_names; }
    // The chips' boxes at `width`, left to right and line by line.
    const QList<QRect>& arrange(int width) const;
    bool isEntrancePlaying() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    qreal entranceProgress() const;

    QStringList m_names;
    QList<int> m_widths;   // each chip's width, measured once
    mutable int m_arrangedWidth = -1;
    mutable QList<QRect> m_boxes;
    QTimer* m_ticker;
    QElapsedTimer m_clock;
    bool m_entered = false;
};
