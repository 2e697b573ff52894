/*
 * Draws and places three overlays on the drawing area: an animated eraser banner, a selection bar
 * whose buttons call the controller directly, and a chip with a hint for the current tool.
 * WritingPadOverlays listens to the controller's changed signal and reduces its state to a Shown
 * snapshot. Only when that snapshot differs does it toggle visibility and text, then reposition.
 * It also filters the canvas's resize and layout-request events, so place() reruns whenever the
 * area changes. The banner and the bar reserve shadowMargin on every side for the soft shadow that
 * paintShadow draws outside their shapes.
 */
#include "widgets/writing_pad/writing_pad_overlays.h"

#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_controls.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace {

// Banner pill metrics: its height, the space before the icon and after the text, the icon's side,
// and the gap between icon and text. sizeHint and paintEvent both use them, so the text fits the
// pill exactly.
constexpr int bannerHeight = 36;
constexpr int bannerPadding = 16;
constexpr int bannerIconSize = 16;
constexpr int bannerGap = 8;

QFont bannerFont() { return AppFonts::font(FontTokens::padBanner); }

// A soft shadow under a rounded shape: a few widening, fading outlines.
void paintShadow(QPainter& painter, const QRectF& shape, qreal radius, int spread, qreal opacity)
{
    painter.setBrush(Qt::NoBrush);
    // Ring i lies i units outside the shape, with its radius grown by i so the rings stay
    // parallel. Alpha falls with the square of fade: with spread 6 and opacity 0.10, ring 1 gets
    // round(255*0.1*(6/7)^2) = 19 of 255 and ring 6 gets 1.
    for (int i = 1; i <= spread; ++i) {
        const qreal fade = 1.0 - qreal(i) / (spread + 1);
        painter.setPen(QPen(withOpacity(AppColors::shadow, qRound(255 * opacity * fade * fade) / 255.0), 1));
        // The top edge moves out three units less than the bottom, so the shadow shows more below
        // the shape than above it.
        const QRectF ring = shape.adjusted(-i + 0.5, -i + 2.5, i - 0.5, i + 0.5);
        painter.drawRoundedRect(ring, radius + i, radius + i);
    }
}

AppIcon hintIconFor(CanvasToolMode mode)
{
    // Pen and eraser share the pencil icon; the return after the switch covers a value outside the
    // listed modes.
    switch (mode) {
    case CanvasToolMode::tapSelect: return AppIcon::pointingHand;
    case CanvasToolMode::lasso: return AppIcon::lasso;
    case CanvasToolMode::pan: return AppIcon::openHand;
    case CanvasToolMode::pen:
    case CanvasToolMode::eraser: return AppIcon::pencil;
    }
    return AppIcon::pencil;
}

// Overlays keep the pointer to themselves: what they do not handle goes
// nowhere, not to the drawing area below.
void keepPointerInput(QWidget* overlay)
{
    // WA_NoMousePropagation keeps mouse events the overlay leaves unhandled from reaching its
    // parent; the arrow cursor shows over the overlay whatever cursor its parent sets.
    overlay->setAttribute(Qt::WA_NoMousePropagation);
    overlay->setCursor(Qt::ArrowCursor);
}

} // namespace

// ---- stylus eraser banner -------------------------------------------------

StylusEraserBanner::StylusEraserBanner(QWidget* parent) : QWidget(parent), m_appear(new QVariantAnimation(this))
{
    keepPointerInput(this);
    // The animation runs progress from 0 to 1 over appearMs, easing out; each step stores the
    // value and schedules a repaint, which reads m_progress.
    m_appear->setStartValue(0.0);
    m_appear->setEndValue(1.0);
    m_appear->setDuration(appearMs);
    m_appear->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_appear, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        update();
    });
    hide();
}

QString StylusEraserBanner::text() { return QStringLiteral("Stylus Pen Button Pressed \u2192 ERASER ACTIVE"); }

void StylusEraserBanner::setActive(bool active)
{
    if (!active) {
        m_appear->stop();
        hide();
        return;
    }
    // Already shown: returning here keeps a repeated activation from restarting the grow-in.
    if (isVisible())
        return;
    // Progress is reset before show, so the first paint is fully transparent rather than at the
    // last value, which stays at 1 after a finished run.
    m_progress = 0;
    show();
    raise();
    m_appear->start();
}

QSize StylusEraserBanner::sizeHint() const
{
    // Worked size: the pill is 2*16 padding + 16 icon + 8 gap + the text's advance, rounded up, so
    // a 200-unit text gives 256. The shadow margin adds 12 to each dimension: 268 by 48.
    const qreal textWidth = QFontMetricsF(bannerFont()).horizontalAdvance(text());
    const int pillWidth = qCeil(2 * bannerPadding + bannerIconSize + bannerGap + textWidth);
    return {pillWidth + 2 * shadowMargin, bannerHeight + 2 * shadowMargin};
}

void StylusEraserBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);

    // Grows in from slightly smaller and higher, fading in.
    painter.setOpacity(m_progress);
    // Translating, scaling and translating back scales about the pill's centre. At progress 0 the
    // pill is 85% size, 8 units higher and transparent; at 1 the transform is the identity and the
    // opacity is full.
    painter.translate(pill.center() + QPointF(0, -8 * (1 - m_progress)));
    const qreal grow = 0.85 + 0.15 * m_progress;
    painter.scale(grow, grow);
    painter.translate(-pill.center());

    const qreal radius = pill.height() / 2;
    paintShadow(painter, pill, radius, shadowMargin, 0.10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::warningDeep);
    painter.drawRoundedRect(pill, radius, radius);

    // The icon box is bannerPadding in from the left and centred vertically; the text box runs
    // from bannerGap after it to the pill's right edge.
    const QRectF iconBox(pill.left() + bannerPadding, pill.center().y() - bannerIconSize / 2.0, bannerIconSize,
                         bannerIconSize);
    Icons::paint(painter, AppIcon::eraser, iconBox, AppColors::onAccent);
    painter.setFont(bannerFont());
    painter.setPen(AppColors::onAccent);
    const qreal textLeft = iconBox.right() + bannerGap;
    painter.drawText(QRectF(textLeft, pill.top(), pill.right() - textLeft, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- selection bar --------------------------------------------------------

SelectionBar::SelectionBar(WritingPadController* controller, QWidget* parent)
    : QWidget(parent), m_text(new PadLabel(AppFonts::font(FontTokens::smallLabel), PadLabel::Tone::text))
{
    // Each button connects straight to a controller slot, so a click acts on the controller's
    // current selection without passing through this bar.
    keepPointerInput(this);
    auto* icon = new IconView(AppIcon::pointingHand, 18);
    icon->setIconColor(AppColors::primary);

    auto* duplicate = new PadTextButton(QStringLiteral("Duplicate"));
    duplicate->setObjectName(QStringLiteral("duplicateSelection"));
    duplicate->setPadIcon(AppIcon::copy);
    duplicate->setBackground(AppColors::primary);
    connect(duplicate, &QAbstractButton::clicked, controller, &WritingPadController::duplicateSelectedLines);

    auto* remove = new PadTextButton(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("deleteSelection"));
    remove->setPadIcon(AppIcon::bin);
    remove->setBackground(AppColors::danger);
    connect(remove, &QAbstractButton::clicked, controller, &WritingPadController::deleteSelectedLines);

    auto* deselect = new IconButton(AppIcon::cross, IconButton::toolbar, QStringLiteral("Deselect"));
    deselect->setObjectName(QStringLiteral("deselect"));
    connect(deselect, &QAbstractButton::clicked, controller, &WritingPadController::deselect);

    auto* layout = new QHBoxLayout(this);
    // The margins include shadowMargin so the content sits inside the painted bar: 14 units before
    // the icon and 7 on the other sides.
    layout->setContentsMargins(shadowMargin + 14, shadowMargin + 7, shadowMargin + 7, shadowMargin + 7);
    layout->setSpacing(10);
    layout->addWidget(icon);
    layout->addWidget(m_text);
    layout->addSpacing(Spacing::xxs);
    layout->addWidget(duplicate);
    layout->addWidget(remove);
    layout->addWidget(deselect);
    // setCount(0) gives the label text, and so a size, before the first real count; the bar stays
    // hidden until WritingPadOverlays shows it.
    setCount(0);
    hide();
}

QString SelectionBar::text() const { return m_text->text(); }

void SelectionBar::setCount(int count)
{
    // For a count of 3 the label reads "3 selected • Drag box to move".
    m_text->setText(QString::number(count) + QStringLiteral(" selected \u2022 Drag box to move"));
}

void SelectionBar::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
    constexpr qreal radius = Radius::lg;
    // The shadow's opacity comes from the theme, unlike the banner's fixed 0.10.
    paintShadow(painter, bar, radius, shadowMargin, ThemeTokens::padBarShadow(theme));
    painter.setPen(QPen(ThemeTokens::accentEdge(theme), 1));
    painter.setBrush(theme.surface());
    // Insetting by half a unit keeps the 1-unit border wholly inside the bar's rectangle.
    painter.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---- hint -----------------------------------------------------------------

CanvasHint::CanvasHint(QWidget* parent)
    : QWidget(parent), m_icon(new IconView(AppIcon::pencil, 16)),
      m_text(new PadLabel(AppFonts::font(FontTokens::smallNote), PadLabel::Tone::text70))
{
    keepPointerInput(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 7, 12, 7);
    layout->setSpacing(Spacing::xs);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addWidget(m_text, 0, Qt::AlignVCenter);
}

QString CanvasHint::text() const { return m_text->text(); }

AppIcon CanvasHint::padIcon() const { return m_icon->icon(); }

void CanvasHint::setContent(CanvasToolMode mode, const QString& text)
{
    // The icon follows the tool mode through hintIconFor, while the text is whatever the caller
    // passes; the two are only ever set together.
    m_icon->setIcon(hintIconFor(mode));
    m_text->setText(text);
}

void CanvasHint::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(theme.textColor(), 0.08), 1));
    painter.setBrush(ThemeTokens::frostedFill(theme));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::md, Radius::md);
}

// ---- placing --------------------------------------------------------------

WritingPadOverlays::WritingPadOverlays(WritingPadController* controller, QWidget* canvas)
    : QObject(canvas), m_controller(controller), m_canvas(canvas), m_banner(new StylusEraserBanner(canvas)),
      m_selectionBar(new SelectionBar(controller, canvas)), m_hint(new CanvasHint(canvas))
{
    // The filter reruns place() when the canvas resizes or lays out. This object and the overlays
    // are all children of the canvas, so they are deleted with it.
    canvas->installEventFilter(this);
    connect(controller, &WritingPadController::changed, this, &WritingPadOverlays::refresh);
    // m_shown starts empty, so this first refresh always applies the controller's state.
    refresh();
}

bool WritingPadOverlays::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes on to the canvas: the filter only repositions and never consumes.
    if (watched == m_canvas && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QObject::eventFilter(watched, event);
}

void WritingPadOverlays::refresh()
{
    const WritingPadController& pad = *m_controller;
    const int count = pad.selectionCount();
    // The hint shows only when nothing is selected and the eraser banner is off; the selection bar
    // and the banner can show together.
    const bool hintShown = count == 0 && !pad.stylusEraserActive();
    // The hint text is stored only while the hint shows, so changes to it while it is hidden do
    // not count as a change.
    const Shown shown{pad.stylusEraserActive(), count, hintShown ? pad.hintText() : QString(), pad.toolMode()};
    // An empty optional never equals a Shown, so this comparison fails until the first refresh has
    // run.
    if (m_shown == shown)
        return;
    m_shown = shown;

    m_banner->setActive(shown.banner);
    // The count is set only when positive, so the bar keeps its last text while it hides.
    if (count > 0)
        m_selectionBar->setCount(count);
    m_selectionBar->setVisible(count > 0);
    if (hintShown)
        m_hint->setContent(shown.toolMode, shown.hint);
    m_hint->setVisible(hintShown);
    // place() runs last because it positions the bar and the hint only when they are visible.
    place();
}

void WritingPadOverlays::place()
{
    const QSize area = m_canvas->size();

    const QSize banner = m_banner->sizeHint();
    // The banner is placed even while hidden. Subtracting the shadow margin puts the pill, not the
    // widget, bannerTop below the top: the widget starts at 12 - 6 = 6.
    m_banner->setGeometry((area.width() - banner.width()) / 2, bannerTop - StylusEraserBanner::shadowMargin,
                          banner.width(), banner.height());

    // isVisibleTo asks whether the bar shows relative to the canvas, so this works even before the
    // canvas itself is shown.
    if (m_selectionBar->isVisibleTo(m_canvas)) {
        const QSize bar = m_selectionBar->sizeHint();
        // The painted bar's bottom lands selectionBarBottom above the canvas's bottom. For a
        // 600-high canvas and a 60-high bar, y = 600 - 16 - 60 + 6 = 530, so the widget ends at
        // 590 and the bar at 584.
        m_selectionBar->setGeometry((area.width() - bar.width()) / 2,
                                    area.height() - selectionBarBottom - bar.height() + SelectionBar::shadowMargin,
                                    bar.width(), bar.height());
    }

    if (m_hint->isVisibleTo(m_canvas)) {
        const QSize hint = m_hint->sizeHint();
        // The hint has no shadow margin, so the widget's own edges sit hintInset from the right
        // and the bottom.
        m_hint->setGeometry(area.width() - hintInset - hint.width(), area.height() - hintInset - hint.height(),
                            hint.width(), hint.height());
    }
}
