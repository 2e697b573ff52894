/*
 * Shows and edits a MathFieldController's formula: key and mouse events become controller calls,
 * and the controller's caretChanged signal brings the field back to relayout, scroll and repaint.
 * The typeset MathFieldLayout is built on demand by currentLayout and cached along with the
 * controller's revision and the empty slot holding the caret. invalidate drops it and tells the
 * parent layout only when the wanted height changes. formulaOrigin maps between widget and layout
 * coordinates for painting and hit testing, shifted by m_scroll, which keepCaretInView updates
 * after each caret change.
 */
#include "widgets/math_keyboard/math_field.h"

#include "platform/math_keyboard/math_field_controller.h"
#include "widgets/math_keyboard/math_keyboard_colors.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace MathKeyboard;

namespace {

// The caret's line, logical pixels.
constexpr qreal caretWidth = 1.6;

// Only the text, hint and accent colours are passed on to the layout.
MathFieldLayout::Colors layoutColors(const MathKeyboardColors& colors)
{
    return {colors.text, colors.hint, colors.accent};
}

} // namespace

MathField::MathField(MathFieldController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller ? controller : new MathFieldController(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // Typed text is taken from key events alone (see keyPressEvent), with input methods off.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_blink.setInterval(caretBlinkMs);
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretVisible = !m_caretVisible;
        update();
    });
    // Every caret change goes through caretMoved, whether it comes from typing, the keypad, undo
    // or a click.
    connect(m_controller, &MathFieldController::caretChanged, this, &MathField::caretMoved);
}

void MathField::setHintText(const QString& hint)
{
    m_hint = hint;
    update();
}

void MathField::setMathPixelSize(qreal pixels)
{
    m_pixelSize = pixels;
    invalidate();
}

void MathField::setFrame(bool frame)
{
    m_frame = frame;
    update();
}

// sizeHint builds a new layout right away, so the formula is relaid out here. Only a change in the
// wanted height is reported; a change in width alone is not, and a wider formula scrolls instead.
void MathField::invalidate()
{
    m_layout.reset();
    const int height = sizeHint().height();
    if (height != m_laidOutHeight) {
        m_laidOutHeight = height;
        updateGeometry();
    }
    update();
}

std::optional<RowPath> MathField::activeSlot() const
{
    // The caret's row counts as a slot only when it is empty, as in a fresh fraction's numerator.
    const RowPath& path = m_controller->caret().path;
    const Row* row = rowAt(m_controller->formula(), path);
    return row && row->empty() ? std::optional<RowPath>(path) : std::nullopt;
}

void MathField::caretMoved()
{
    // A caret that only moved keeps the layout, unless it entered or left a placeholder.
    if (!m_layout || m_layoutRevision != m_controller->revision() || m_layoutActiveSlot != activeSlot())
        invalidate();
    else
        update();
    // Runs after any relayout, because it reads the new layout's width and caret x.
    keepCaretInView();
    restartBlink();
}

void MathField::restartBlink()
{
    m_caretVisible = true;
    if (hasFocus())
        m_blink.start();
    update();
}

const MathFieldLayout& MathField::currentLayout() const
{
    if (!m_layout) {
        Tex::FormulaStyle style;
        style.pixelSize = m_pixelSize;
        style.style = Tex::MathStyle::Display;
        style.color = MathKeyboardColors::at(this).text;
        // The revision and active slot are recorded before building, so caretMoved can tell later
        // whether this layout is stale.
        m_layoutRevision = m_controller->revision();
        m_layoutActiveSlot = activeSlot();
        m_layout.emplace(m_controller->formula(), style, layoutColors(MathKeyboardColors::at(this)), m_layoutActiveSlot);
    }
    return *m_layout;
}

QPointF MathField::formulaOrigin() const
{
    const MathFieldLayout& layout = currentLayout();
    const qreal formulaHeight = layout.ascent() + layout.descent();
    // Centres the formula's box vertically and puts the origin on its baseline, rounded to a whole
    // pixel. Example: height 48, ascent 14, descent 6 gives top 14 and baseline 28.
    const qreal top = (height() - formulaHeight) / 2;
    return {horizontalPadding - m_scroll, std::round(top + layout.ascent())};
}

void MathField::keepCaretInView()
{
    const MathFieldLayout& layout = currentLayout();
    const qreal visible = width() - 2 * horizontalPadding;
    const qreal caretX = layout.caretAt(m_controller->caret()).x;
    // A formula that fits in the padded width never scrolls.
    if (layout.width() <= visible) {
        m_scroll = 0;
    } else {
        // Example: 200 visible pixels, caret at 250, scroll 0 gives scroll 52, which leaves the
        // caret 198 pixels in.
        if (caretX - m_scroll > visible)
            m_scroll = caretX - visible + 2;
        // A caret left of the view scrolls back to 2 pixels before it, never below 0, and the
        // clamp below stops scrolling past the formula's end plus 2.
        if (caretX - m_scroll < 0)
            m_scroll = std::max<qreal>(0, caretX - 2);
        m_scroll = std::clamp<qreal>(m_scroll, 0, layout.width() - visible + 2);
    }
}

QSize MathField::sizeHint() const
{
    const MathFieldLayout& layout = currentLayout();
    // Example: ascent 16 and descent 5 give 21 + 28 = 49, above the 48 minimum. The width adds 40
    // spare pixels after the padding.
    const int content = int(std::ceil(layout.ascent() + layout.descent() + 2 * verticalPadding));
    return {int(std::ceil(layout.width() + 2 * horizontalPadding)) + 40, std::max(minimumHeight, content)};
}

// The minimum width does not depend on the formula; anything wider scrolls.
QSize MathField::minimumSizeHint() const { return {120, sizeHint().height()}; }

Position MathField::positionAt(const QPointF& widgetPoint) const
{
    // Subtracting the origin, which already includes the scroll, turns a widget point into layout
    // coordinates.
    return currentLayout().positionAt(widgetPoint - formulaOrigin());
}

void MathField::paintEvent(QPaintEvent*)
{
    const MathKeyboardColors colors = MathKeyboardColors::at(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    if (m_frame) {
        // The half-pixel inset keeps the 1-pixel outline inside the widget and sharp.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, colors.fieldRadius, colors.fieldRadius);
        painter.fillPath(shape, colors.fieldFill);
        const qreal border = hasFocus() ? 1.5 : 1;
        painter.setPen(QPen(hasFocus() ? colors.focusBorder : colors.fieldBorder, border));
        painter.drawPath(shape);
    }
    // The 2-pixel clip stops a scrolled formula from painting over the frame's outline.
    painter.setClipRect(QRectF(rect()).adjusted(2, 2, -2, -2));

    const MathFieldLayout& layout = currentLayout();
    const QPointF origin = formulaOrigin();
    const bool empty = m_controller->isEmpty();

    if (m_controller->hasSelection()) {
        const QRectF selected = layout.rangeRect(m_controller->selection()).translated(origin).adjusted(-1, -1, 1, 1);
        painter.fillRect(selected, colors.selection);
    }
    // While the formula is empty, the hint is shown at 0.88 of the math size; 20 pixels gives
    // qRound(17.6) = 18.
    if (empty) {
        if (!m_hint.isEmpty()) {
            QFont hintFont = font();
            hintFont.setPixelSize(qRound(m_pixelSize * 0.88));
            painter.setFont(hintFont);
            painter.setPen(colors.hint);
            const QRectF textBox(horizontalPadding + 4, 0, width() - 2 * horizontalPadding, height());
            painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, m_hint);
        }
    } else if (layout.ok()) {
        // When the layout is not ok, no formula is drawn, but the caret still is.
        Tex::FormulaCache::instance().paint(painter, layout.key(), layout.formula(), origin);
    }

    // The caret is hidden while a selection is shown.
    if (hasFocus() && m_caretVisible && !m_controller->hasSelection()) {
        MathFieldLayout::Caret caret = layout.caretAt(m_controller->caret());
        // An empty formula gives the caret a fixed span around the baseline; at 20 pixels that is
        // from 15.6 above to 5.2 below.
        if (empty)
            caret = {0, -0.78 * m_pixelSize, 0.26 * m_pixelSize};
        // Snapped to a pixel centre and drawn without antialiasing so the caret stays crisp.
        const qreal x = std::round(origin.x() + caret.x) + 0.5;
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRectF(x - caretWidth / 2, origin.y() + caret.top, caretWidth, caret.bottom - caret.top),
                         colors.accent);
    }
}

// Returns true when the event was consumed. Copy or Cut with nothing selected is still consumed
// and leaves the clipboard as it was; Paste inserts the clipboard's text as TeX.
bool MathField::handleShortcut(QKeyEvent* event)
{
    MathFieldController& c = *m_controller;
    if (event->matches(QKeySequence::Undo)) {
        c.undo();
    } else if (event->matches(QKeySequence::Redo)) {
        c.redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        c.selectAll();
    } else if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        if (c.hasSelection()) {
            QApplication::clipboard()->setText(c.selectedTex());
            if (event->matches(QKeySequence::Cut))
                c.deleteSelection();
        }
    } else if (event->matches(QKeySequence::Paste)) {
        c.insertTex(QApplication::clipboard()->text());
    } else {
        return false;
    }
    return true;
}

void MathField::keyPressEvent(QKeyEvent* event)
{
    MathFieldController& c = *m_controller;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Shortcuts are tried first, so a combination such as Ctrl+Z never reaches the character path
    // below.
    if (handleShortcut(event))
        return event->accept();
    switch (event->key()) {
    case Qt::Key_Left: c.moveLeft(shift); break;
    case Qt::Key_Right: c.moveRight(shift); break;
    // Up and Down take no Shift, so they never extend the selection.
    case Qt::Key_Up: c.moveUp(); break;
    case Qt::Key_Down: c.moveDown(); break;
    case Qt::Key_Home: c.moveHome(shift); break;
    case Qt::Key_End: c.moveEnd(shift); break;
    case Qt::Key_Backspace: c.backspace(); break;
    case Qt::Key_Delete: c.deleteForward(); break;
    default: {
        const QString text = event->text();
        // Shift is allowed, but Ctrl, Alt or Meta is not. Text longer than one character, or a
        // character the controller refuses, goes to QWidget::keyPressEvent, which leaves the event
        // for the parent.
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!plain || text.size() != 1 || !c.typeCharacter(text.front()))
            return QWidget::keyPressEvent(event);
    }
    }
    event->accept();
}

void MathField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    // The second argument is true for a shift-click here and for every drag in mouseMoveEvent.
    m_controller->setCaret(positionAt(event->position()), event->modifiers() & Qt::ShiftModifier);
}

void MathField::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        m_controller->setCaret(positionAt(event->position()), true);
}

void MathField::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click selects the whole formula.
    if (event->button() == Qt::LeftButton)
        m_controller->selectAll();
}

void MathField::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Restarting makes the caret appear solid at once on focus, before the first blink.
    restartBlink();
}

void MathField::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The caret is painted only with focus, so the repaint removes it.
    m_blink.stop();
    update();
}

void MathField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The layout holds theme colours, so a palette or style change rebuilds it.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        invalidate();
}
