#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// One option of a choice question: its text after a marker, a circle for a
// single choice and a square for a multiple one. A chosen row takes an indigo
// tint, edge and filled marker with a check; the change fades over 200 ms.
class AnswerOptionRow : public QAbstractButton {
    Q_OBJECT

public:
    enum class Marker { circle, square };

    AnswerOptionRow(const QString& text, Marker marker, QWidget* parent = nullptr);

    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen, bool animated = true);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width) const;

    Marker m_marker;
    bool m_chosen = false;
    qreal m_shown = 0;   // 0 unchosen to 1 chosen, animated
    QVariantAnimation* m_fade;
};
