/*
 * Builds a text field from three widgets. A bare FieldLineEdit sits in the row layout of a
 * TextFieldBox, which paints the fill, the outline, the leading icon and the label. A hidden
 * ThemedLabel below holds the error message. Where the label sits is one number, m_floatProgress,
 * from 0 (resting) to 1 (floating). updateFloating sets it directly or animates it over 150 ms,
 * and is driven by text changes and by the line edit's focus events. TextFieldBox, a friend, reads
 * the field's members when it paints, so a change to the label, error, icon or progress must be
 * followed by m_box->update().
 */
#include "widgets/text_field.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// The text and the label floating on the outline (the label shrinks to it).
constexpr int textPixelSize = fontStyleOf(TextRole::bodyLarge).pixelSize;
// The ratio of this size to textPixelSize is the label's scale once fully floated.
constexpr int floatingLabelPixelSize = FontTokens::smallPrint.pixelSize;
// The box is fixed at labelHeadroom + 56 = 63 pixels tall.
constexpr int fieldOutlineHeight = 56;
// Room above the outline for the upper half of the floating label.
constexpr int labelHeadroom = 7;
constexpr int contentPadding = 16;
// With a leading icon, layOutBox uses this slot as the left margin instead of contentPadding.
constexpr int iconSlotWidth = 48;
constexpr int fieldIconSize = 22;
// Where the floating label's gap in the outline begins, and its padding.
constexpr qreal gapStart = 12;
constexpr qreal gapPadding = 4;
constexpr int floatAnimationMs = 150;

// Read on every paint, so a change of theme shows at the next repaint.
InputDecorationTheme decorationAt(const QWidget* widget) { return ThemeTokens::themeAt(widget).inputDecoration; }

// A line edit that keeps Enter to itself: it still emits returnPressed, but
// the key goes no further (no form submits, no default button is pressed).
class FieldLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class emits returnPressed and leaves Return and Enter ignored, so they would travel
    // on to parent widgets. Accepting the event afterwards stops them at the line edit.
    void keyPressEvent(QKeyEvent* event) override
    {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            event->accept();
    }
};

} // namespace

// The outlined, filled box of the field with its label and leading icon; the
// line edit and the trailing widget sit in its layout.
class TextFieldBox : public QWidget {
public:
    explicit TextFieldBox(TextField* field) : QWidget(field), m_field(field)
    {
        setCursor(Qt::IBeamCursor);
        setFixedHeight(labelHeadroom + fieldOutlineHeight);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // A click anywhere in the box, on the icon or the padding included, puts the caret in the
        // line edit.
        m_field->m_edit->setFocus(Qt::MouseFocusReason);
        QWidget::mousePressEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        const InputDecorationTheme decoration = decorationAt(this);
        const ThemeContextExtension theme(this);
        const bool focused = m_field->m_edit->hasFocus();
        const bool failed = !m_field->errorText().isEmpty();
        const bool enabled = isEnabled();
        const qreal progress = m_field->m_floatProgress;

        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);

        // The outline starts labelHeadroom down, so the upper half of the floating label fits
        // above its top edge.
        const QRectF outline(0.5, labelHeadroom, width() - 1.0, fieldOutlineHeight - 0.5);
        const qreal radius = decoration.borderRadius;
        QPainterPath shape;
        shape.addRoundedRect(outline, radius, radius);
        painter.fillPath(shape, decoration.fill);

        // The label: resting where the text goes, or floating on the top edge.
        QFont restingFont = AppFonts::font(TextRole::bodyLarge);
        const QFontMetricsF metrics(restingFont);
        // The scale runs linearly from 1 at rest to floatingLabelPixelSize / textPixelSize when
        // floating. With sizes of 12 and 16, for instance, progress 0.5 gives 1 + (0.75 − 1) × 0.5
        // = 0.875.
        const qreal scale = 1 + (qreal(floatingLabelPixelSize) / textPixelSize - 1) * progress;
        const qreal restingX = m_field->m_edit->geometry().left();
        const qreal floatingX = gapStart + gapPadding;
        // X moves from the line edit's left edge (16, or 48 beside an icon) to gapStart +
        // gapPadding = 16.
        const qreal labelX = restingX + (floatingX - restingX) * progress;
        // The label's vertical centre slides from the middle of the outline up to its top edge, so
        // a floating label straddles the border line.
        const qreal labelCentreY = outline.center().y() + (outline.top() - outline.center().y()) * progress;
        // Measured in the resting font and then scaled, because the label is drawn in that font
        // under a scaled painter.
        const qreal labelWidth = metrics.horizontalAdvance(m_field->m_label) * scale;

        // The outline, with a gap for the floating label.
        const int borderWidth = focused ? decoration.focusedBorderWidth : decoration.borderWidth;
        QColor borderColor = failed ? AppColors::error : focused ? decoration.focusedBorder : decoration.border;
        if (!enabled)
            borderColor = withOpacity(borderColor, borderColor.alphaF() * 0.5);
        painter.save();
        // Clips a gap out of the outline's top edge, under the label. The gap's width grows with
        // progress, so the border opens as the label rises. It is labelHeadroom + 3 pixels tall,
        // enough to cover the top stroke.
        if (progress > 0 && !m_field->m_label.isEmpty()) {
            QPainterPath visible;
            // The clip region reaches 2 pixels past the widget on every side, so only the gap is
            // cut away.
            visible.addRect(QRectF(rect()).adjusted(-2, -2, 2, 2));
            QPainterPath gap;
            gap.addRect(QRectF(gapStart, 0, (labelWidth + 2 * gapPadding) * progress, labelHeadroom + 3));
            painter.setClipPath(visible.subtracted(gap));
        }
        painter.setPen(QPen(borderColor, borderWidth));
        painter.setBrush(Qt::NoBrush);
        // The inset keeps the stroke inside the outline: width 1 gives inset 0 and width 2 gives
        // 0.5. A thicker focused border therefore grows inward, and the radius shrinks by the same
        // amount.
        const qreal inset = borderWidth / 2.0 - 0.5;
        painter.drawRoundedRect(outline.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
        painter.restore();

        if (m_field->m_leadingIcon) {
            // Faded in a field that cannot be edited.
            QColor iconColor = theme.textColor60();
            if (!enabled || m_field->m_edit->isReadOnly())
                iconColor = withOpacity(iconColor, iconColor.alphaF() * 0.5);
            const QRectF slot(0, outline.top(), iconSlotWidth, outline.height());
            // The icon square is centred in the 48-wide slot over the outline's height, then drawn
            // 4 pixels further right.
            const QRectF box(slot.center() - QPointF(fieldIconSize / 2.0, fieldIconSize / 2.0), QSizeF(fieldIconSize, fieldIconSize));
            Icons::paint(painter, *m_field->m_leadingIcon, box.translated(4, 0), iconColor);
        }

        if (!m_field->m_label.isEmpty()) {
            QColor labelColor = failed ? AppColors::error : decoration.label;
            if (!enabled)
                labelColor = withOpacity(labelColor, labelColor.alphaF() * 0.6);
            painter.save();
            // Translating before scaling shrinks the text about its left end and vertical centre.
            // The baseline (ascent − descent) / 2 puts the glyphs' middle on that centre.
            painter.translate(labelX, labelCentreY);
            painter.scale(scale, scale);
            painter.setFont(restingFont);
            painter.setPen(labelColor);
            const qreal baseline = (metrics.ascent() - metrics.descent()) / 2;
            painter.drawText(QPointF(0, baseline), m_field->m_label);
            painter.restore();
        }
    }

private:
    TextField* m_field;
};

TextField::TextField(const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label), m_box(nullptr), m_edit(new FieldLineEdit), m_error(new ThemedLabel(QString(), TextTone::error)),
      m_floatAnimation(new QVariantAnimation(this))
{
    // Built in the body rather than the initialiser list, since TextFieldBox needs this field.
    m_box = new TextFieldBox(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_edit->setFrame(false);
    m_edit->setFont(AppFonts::font(TextRole::bodyLarge));
    // The box draws the fill and the outline; the line edit is bare text. A
    // hidden text shows as small bullets (U+2022), not the style's large dots.
    Look::setSurface(m_edit, Surface::bare);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->installEventFilter(this);

    auto* row = new QHBoxLayout(m_box);
    row->setSpacing(Spacing::xxs);
    row->addWidget(m_edit, 1);
    // Sets the first margins; setLeadingIcon and setTrailingWidget call it again.
    layOutBox();

    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setFont(AppFonts::font(FontTokens::smallPrint));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(contentPadding - 2, 0, contentPadding - 2, 0);
    m_error->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::xxs);
    column->addWidget(m_box);
    column->addWidget(m_error);

    m_floatAnimation->setDuration(floatAnimationMs);
    m_floatAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step stores the progress and repaints only the box that draws it.
    connect(m_floatAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_floatProgress = value.toReal();
        m_box->update();
    });
    // Every edit re-checks floating, animated, before textChanged is passed on to users of the
    // field.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        updateFloating(true);
        Q_EMIT textChanged(text);
    });
    setFocusProxy(m_edit);
}

QString TextField::text() const { return m_edit->text(); }

void TextField::setText(const QString& text) { m_edit->setText(text); }

void TextField::setLabel(const QString& label)
{
    m_label = label;
    m_box->update();
}

void TextField::setLeadingIcon(AppIcon icon)
{
    m_leadingIcon = icon;
    layOutBox();
    m_box->update();
}

void TextField::setTrailingWidget(QWidget* widget)
{
    // The old trailing widget is hidden at once and deleted on a later turn of the event loop.
    if (m_trailing) {
        m_trailing->hide();
        m_trailing->deleteLater();
    }
    m_trailing = widget;
    if (widget) {
        // The box shows an I-beam cursor, so the trailing widget gets an arrow.
        widget->setCursor(Qt::ArrowCursor);
        static_cast<QHBoxLayout*>(m_box->layout())->addWidget(widget, 0, Qt::AlignVCenter);
    }
    layOutBox();
}

void TextField::layOutBox()
{
    // The top margin keeps the row inside the outline. The left margin is 48 with an icon and 16
    // without; the right margin is 6 next to a trailing widget and 16 otherwise.
    m_box->layout()->setContentsMargins(m_leadingIcon ? iconSlotWidth : contentPadding, labelHeadroom,
                                        m_trailing ? 6 : contentPadding, 0);
}

void TextField::setValidator(Validator validator) { m_validator = std::move(validator); }

bool TextField::validate()
{
    // Without a validator the message is nullopt, so the field passes and any shown message is
    // cleared.
    const std::optional<QString> message = m_validator ? m_validator(text()) : std::nullopt;
    setErrorText(message.value_or(QString()));
    return !message;
}

bool TextField::validateAll(std::initializer_list<TextField*> fields)
{
    bool passed = true;
    for (TextField* field : fields)
        passed = field->validate() && passed;
    return passed;
}

// A hidden label may still hold old text, so only a visible one counts as an error.
QString TextField::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

void TextField::setErrorText(const QString& text)
{
    m_error->setText(text);
    m_error->setVisible(!text.isEmpty());
    // The box repaints because its outline and label turn to the error colour whenever errorText
    // is non-empty.
    m_box->update();
}

bool TextField::isLabelFloating() const { return m_edit->hasFocus() || !m_edit->text().isEmpty(); }

void TextField::setHint(const QString& hint)
{
    m_hint = hint;
    updateFloating(false);
}

void TextField::updateFloating(bool animate)
{
    // The placeholder is changed only when a hint is set, so a placeholder set straight on
    // lineEdit() is left alone.
    if (!m_hint.isEmpty())
        m_edit->setPlaceholderText(isLabelFloating() ? m_hint : QString());
    const qreal target = isLabelFloating() ? 1.0 : 0.0;
    // An animation already heading to the target keeps running. One heading the other way is
    // stopped, and the new one starts from the current progress, so reversing midway continues
    // smoothly.
    if (m_floatAnimation->state() == QAbstractAnimation::Running) {
        if (m_floatAnimation->endValue().toReal() == target)
            return;
        m_floatAnimation->stop();
    }
    if (m_floatProgress == target)
        return;
    // A non-animated call (setHint) or a hidden field jumps straight to the target.
    if (!animate || !isVisible()) {
        m_floatProgress = target;
        m_box->update();
        return;
    }
    m_floatAnimation->setStartValue(m_floatProgress);
    m_floatAnimation->setEndValue(target);
    m_floatAnimation->start();
}

bool TextField::eventFilter(QObject* watched, QEvent* event)
{
    // The box repaints even when progress does not change, since the border's width and colour
    // follow focus.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        updateFloating(true);
        m_box->update();
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<QString> TextField::required(const QString& text)
{
    // Only an empty text fails; text made only of spaces passes.
    if (text.isEmpty())
        return QStringLiteral("Required");
    return std::nullopt;
}
