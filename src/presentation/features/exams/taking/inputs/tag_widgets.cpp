/*
 * Provides the controls placed inside tagged text: blankLook for the grading look, ChoiceDropdown
 * for select tags and MathBox for blanks answered with the math keyboard. Both controls show their
 * content through a LatexRichText view that lets the mouse through, so clicks land on the box.
 * Whenever the shown value changes, the view is replaced rather than edited. ChoiceDropdown opens
 * a popup of ChoiceItem rows; picking one closes the popup and emits picked, and the owner then
 * stores the choice and calls showValue. A dropdown is locked by setGraded with a value, a MathBox
 * by setLocked.
 */
#include "presentation/features/exams/taking/inputs/tag_widgets.h"

#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/icon_view.h"
#include "widgets/latex_rich_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

AnswerBox::Look blankLook(const QWidget* context, std::optional<bool> right)
{
    // Before grading the look follows the theme: glass fill and a border of the text colour at 22
    // %, 1 wide.
    if (!right)
        return {ThemeContextExtension(context).glassBg(), withOpacity(ThemeContextExtension(context).textColor(), 0.22), 1, 8};
    // A wrong answer is filled with the wrong colour but bordered with wrongAccent.
    const QColor color = *right ? AnswerLook::right : AnswerLook::wrong;
    return {withOpacity(color, 0.10), *right ? AnswerLook::right : AnswerLook::wrongAccent, 1.5, 8};
}

namespace {

// One choice in the open list: highlighted under the pointer.
class ChoiceItem : public AnswerBox {
public:
    ChoiceItem(const QString& text, std::function<void()> onPick) : m_onPick(std::move(onPick))
    {
        setCursor(Qt::PointingHandCursor);
        // Without WA_Hover the item receives no HoverEnter or HoverLeave events, so its highlight
        // would never change.
        setAttribute(Qt::WA_Hover);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(Spacing::sm, Spacing::xs, Spacing::sm, Spacing::xs);
        const ThemeContextExtension theme(this);
        auto* view = new LatexRichText(text, FontTokens::answerText.withColor(theme.textColor()));
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(view);
        setLook({Qt::transparent, Qt::transparent, 0, 6});
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::HoverEnter)
            setLook({withOpacity(AnswerLook::chosen, 0.12), Qt::transparent, 0, 6});
        else if (event->type() == QEvent::HoverLeave)
            setLook({Qt::transparent, Qt::transparent, 0, 6});
        return AnswerBox::event(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A pick needs a left-button release inside the item; moving off before releasing picks
        // nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onPick();
    }

private:
    std::function<void()> m_onPick;
};

} // namespace

ChoiceDropdown::ChoiceDropdown(const QStringList& choices, QWidget* parent) : AnswerBox(parent), m_choices(choices)
{
    setFixedHeight(boxHeight);
    setCursor(Qt::PointingHandCursor);
    setLook(blankLook(this, std::nullopt));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(10, 0, 4, 0);
    m_row->setSpacing(Spacing::xxs);
    auto* arrow = new IconView(AppIcon::dropDown, 20);
    arrow->setTone(TextTone::text60);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->addWidget(arrow);
    // The hint is shown until a choice is picked. Because views are inserted at index 0, the arrow
    // always stays to their right.
    showValue(QString());
    // Wide enough for the widest choice.
    const ThemeContextExtension theme(this);
    int widest = fontMetrics().horizontalAdvance(hint);
    for (const QString& choice : m_choices)
        widest = qMax(widest, LatexRichText(choice, FontTokens::answerText.withColor(theme.textColor())).sizeHint().width());
    // The hint and every choice are measured, each choice as a temporary LatexRichText. The box
    // gets the widest plus 44, capped at 360: a widest of 120 gives 164, and a widest of 400 gives
    // 360.
    setMinimumWidth(qMin(widest + 44, 360));
}

void ChoiceDropdown::showValue(const QString& value)
{
    // The first call always builds a view, since m_shown starts null; later calls with the same
    // value keep the current view.
    if (m_shown && value == m_value)
        return;
    m_value = value;
    // The old view is deleted, and the new one goes in at index 0, ahead of the arrow, with all of
    // the row's stretch.
    delete m_shown;
    const ThemeContextExtension theme(this);
    auto* view = value.isEmpty() ? new LatexRichText(hint, FontTokens::answerHint.withColor(theme.textColor54()))
                                 : new LatexRichText(value, FontTokens::answerText.withColor(theme.textColor()));
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_row->insertWidget(0, view, 1, Qt::AlignVCenter);
    m_shown = view;
}

void ChoiceDropdown::setGraded(std::optional<bool> right)
{
    m_graded = right;
    setLook(blankLook(this, right));
    setCursor(right ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // An open list is closed when grading arrives, so nothing can be picked from it afterwards.
    if (right && m_popup)
        m_popup->close();
}

void ChoiceDropdown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
}

void ChoiceDropdown::open()
{
    if (isLocked() || m_popup)
        return;
    // As a Qt::Popup the frame closes when the user clicks outside it, and WA_DeleteOnClose then
    // deletes it, which clears m_popup so the list can open again.
    m_popup = new QFrame(this, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("choicePopup"));
    m_popup->setAttribute(Qt::WA_DeleteOnClose);
    const ThemeContextExtension theme(this);
    ::Look::setSurface(m_popup, Surface::popup);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(Spacing::xxs, Spacing::xxs, Spacing::xxs, Spacing::xxs);
    layout->setSpacing(2);
    for (int i = 0; i < m_choices.size(); ++i) {
        const QString choice = m_choices.at(i);
        // Each callback holds its own copy of the choice. Closing with WA_DeleteOnClose defers the
        // deletion, so the item still exists while its callback runs. The lock is checked again at
        // pick time.
        auto* item = new ChoiceItem(choice, [this, choice] {
            if (m_popup)
                m_popup->close();
            if (!isLocked())
                Q_EMIT picked(choice);
        });
        item->setObjectName(QStringLiteral("choice%1").arg(i));
        layout->addWidget(item);
    }
    // The list is at least as wide as the box and opens 2 px below its bottom edge, in global
    // coordinates because the popup is a top-level window.
    m_popup->setMinimumWidth(width());
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height() + 2)));
    m_popup->show();
}

MathBox::MathBox(const QString& placeholder, const FontStyle& font, QWidget* parent)
    : AnswerBox(parent), m_placeholder(placeholder), m_fontSize(font.pixelSize), m_scroller(new QScrollArea)
{
    setCursor(Qt::PointingHandCursor);
    setLook(blankLook(this, std::nullopt));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroller does not resize the view, so a long formula is wider than the viewport and can
    // scroll sideways, while a short one is centred.
    m_scroller->setWidgetResizable(false);
    m_scroller->setAlignment(Qt::AlignCenter);
    m_scroller->setAutoFillBackground(false);
    m_scroller->viewport()->setAutoFillBackground(false);
    ::Look::setSurface(m_scroller, Surface::clear);
    // The box takes the clicks; the formula scrolls with the wheel.
    m_scroller->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(m_scroller);
    showTex(QString());
}

void MathBox::showTex(const QString& tex)
{
    if (m_view && tex == m_tex)
        return;
    m_tex = tex;
    const ThemeContextExtension theme(this);
    // The TeX is wrapped in dollar signs to be typeset as inline math. The placeholder is one
    // pixel smaller, normal weight, in the text colour at 54 %.
    m_view = tex.isEmpty() ? new LatexRichText(m_placeholder, {theme.textColor54(), m_fontSize - 1, QFont::Normal})
                           : new LatexRichText(QLatin1Char('$') + tex + QLatin1Char('$'), {theme.textColor(), m_fontSize, QFont::Medium});
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The view is sized to its own hint because the scroller does not size it.
    m_view->resize(m_view->sizeHint());
    // takeWidget hands back the previous view, which is deleted; on the first call it returns
    // null.
    delete m_scroller->takeWidget();
    m_scroller->setWidget(m_view);
}

void MathBox::setLocked(bool locked)
{
    m_locked = locked;
    setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void MathBox::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = m_scroller->horizontalScrollBar();
    // With nothing to scroll, the wheel goes to the base handler so that a parent may scroll
    // instead.
    if (bar->maximum() <= 0)
        return AnswerBox::wheelEvent(event);
    const QPoint delta = event->angleDelta();
    // The horizontal delta is used when present, else the vertical one, halved. For example, one
    // wheel notch up (y = 120) moves the bar 60 to the left.
    bar->setValue(bar->value() - (delta.x() != 0 ? delta.x() : delta.y()) / 2);
    event->accept();
}

void MathBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_locked && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
