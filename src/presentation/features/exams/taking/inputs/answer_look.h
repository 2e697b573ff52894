#pragma once

#include "widgets/theme/colors.h"
#include "presentation/features/exams/taking/inputs/answer_marks.h"

#include <QColor>
#include <QWidget>

class QPainter;

// The look shared by the answer inputs: indigo marks what the student chose
// before grading, green what is right and red what is wrong after it, each
// as a faint fill under a border, so the item's text stays readable.
namespace AnswerLook {

inline constexpr QColor chosen = AppColors::primary;   // indigo
inline constexpr QColor right = AppColors::success;    // green
inline constexpr QColor wrong = AppColors::danger;     // red
inline constexpr QColor wrongAccent = AppColors::error;  // red accent: borders of wrong blanks

// The colour of a mark; none for neutral.
QColor colorOf(AnswerMarks::Mark mark);

// The theme's neutral border of a box (the glass edge of cards and fields).
QColor neutralBorder(const QWidget* context);
// The theme's faint fill of a neutral box.
QColor neutralFill(const QWidget* context);

} // namespace AnswerLook

// A rounded box that paints its fill and border behind its children: the
// rows, blanks and panels of the answer inputs.
class AnswerBox : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QColor fill;
        QColor border;
        qreal borderWidth = 1;
        qreal radius = 16;
        bool operator==(const Look&) const = default;
    };

    explicit AnswerBox(QWidget* parent = nullptr);

    // A look that follows the theme: its faint fill and border.
    static Look neutral(const QWidget* context, qreal radius, qreal borderWidth = 1);
    // The look of a marked option or place: the mark's colour at `fillOpacity`
    // under a border of the same colour at `borderOpacity`; neutral otherwise.
    static Look marked(const QWidget* context, AnswerMarks::Mark mark, qreal radius, qreal borderWidth, qreal fillOpacity,
                       qreal borderOpacity);

    const Look& look() const { return m_look; }
    void setLook(const Look& look);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

// Paints the mark of a graded item into `box`: a filled disc in green with a
// white check, or in red with a white cross.
void paintStatusMark(QPainter& painter, const QRectF& box, bool right);

// That mark as a widget, at the end or head of a graded item.
class StatusMark : public QWidget {
    Q_OBJECT

public:
    StatusMark(bool right, int size, QWidget* parent = nullptr);

    bool isRight() const { return m_right; }
    void setRight(bool right);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_right;
    int m_size;
};

