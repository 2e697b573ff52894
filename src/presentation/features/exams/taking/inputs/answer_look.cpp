/*
 * Supplies the colours and painting shared by the answer inputs. Marks map to fixed colours,
 * neutral looks come from the theme of the given widget, AnswerBox paints a rounded box from a
 * Look, and StatusMark paints its disc through paintStatusMark.
 */
#include "presentation/features/exams/taking/inputs/answer_look.h"

#include "widgets/icons.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

namespace AnswerLook {

QColor colorOf(AnswerMarks::Mark mark)
{
    switch (mark) {
    case AnswerMarks::Mark::chosen: return chosen;
    case AnswerMarks::Mark::right: return right;
    case AnswerMarks::Mark::wrong: return wrong;
    case AnswerMarks::Mark::neutral: break;
    }
    // Neutral has no colour and yields an invalid QColor.
    return {};
}

QColor neutralBorder(const QWidget* context)
{
    return ThemeContextExtension(context).glassBorder();
}

QColor neutralFill(const QWidget* context)
{
    return ThemeContextExtension(context).glassBg();
}

} // namespace AnswerLook

AnswerBox::AnswerBox(QWidget* parent) : QWidget(parent)
{
}

AnswerBox::Look AnswerBox::neutral(const QWidget* context, qreal radius, qreal borderWidth)
{
    return {AnswerLook::neutralFill(context), AnswerLook::neutralBorder(context), borderWidth, radius};
}

AnswerBox::Look AnswerBox::marked(const QWidget* context, AnswerMarks::Mark mark, qreal radius, qreal borderWidth,
                                  qreal fillOpacity, qreal borderOpacity)
{
    // Neutral goes to the theme's look, so the mark colours below are always valid.
    if (mark == AnswerMarks::Mark::neutral)
        return neutral(context, radius, borderWidth);
    const QColor color = AnswerLook::colorOf(mark);
    return {withOpacity(color, fillOpacity), withOpacity(color, borderOpacity), borderWidth, radius};
}

void AnswerBox::setLook(const Look& look)
{
    // An equal look skips the repaint.
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void AnswerBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by half the border width so the stroke, which is centred on the edge, stays
    // inside the widget.
    const qreal inset = m_look.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(m_look.fill);
    // An invalid border colour or a width of 0 or less paints the fill alone.
    painter.setPen(m_look.border.isValid() && m_look.borderWidth > 0 ? QPen(m_look.border, m_look.borderWidth) : Qt::NoPen);
    painter.drawRoundedRect(box, m_look.radius, m_look.radius);
}

StatusMark::StatusMark(bool right, int size, QWidget* parent) : QWidget(parent), m_right(right), m_size(size)
{
    setFixedSize(size, size);
    // Clicks pass through to the item beneath the mark.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StatusMark::setRight(bool right)
{
    if (right != m_right) {
        m_right = right;
        update();
    }
}

void paintStatusMark(QPainter& painter, const QRectF& box, bool right)
{
    // save and restore leave the caller's painter as it was, including the translation.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    const qreal s = qMin(box.width(), box.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(right ? AnswerLook::right : AnswerLook::wrong);
    // Sizes follow the smaller side s: for s = 20 the disc spans 1 to 19, and the icon sits at 3
    // with side 14.
    painter.drawEllipse(QRectF(s * 0.05, s * 0.05, s * 0.9, s * 0.9));
    Icons::paint(painter, right ? AppIcon::check : AppIcon::cross, QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7),
                 AppColors::onAccent);
    painter.restore();
}

void StatusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintStatusMark(painter, rect(), m_right);
}

