/*
 * Builds the writing pad's panel around one controller that this widget owns and that the toolbar,
 * the canvas and the overlays share. The controller is declared first among the members, so it
 * exists before the initialiser list builds the parts that point at it. The toolbar sits above the
 * canvas in a layout inset past the glow band and the border. Painting draws a cached glow pixmap,
 * then the bordered rounded panel filled with the theme's paper.
 */
#include "widgets/writing_pad/writing_pad_widget.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/writing_pad/writing_pad_canvas.h"
#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_controls.h"
#include "widgets/writing_pad/writing_pad_overlays.h"
#include "widgets/writing_pad/writing_pad_toolbar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int borderWidth = 1;

} // namespace

WritingPadWidget::WritingPadWidget(std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), m_controller(std::make_unique<WritingPadController>()), m_onClose(std::move(onClose)),
      m_toolbar(new WritingPadToolbar(m_controller.get())), m_canvas(new WritingPadCanvas(m_controller.get())),
      m_overlays(new WritingPadOverlays(m_controller.get(), m_canvas))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The canvas's lower corners sit inside the border, so their radius is the panel's radius less
    // borderWidth.
    m_canvas->setLowerCornerRadius(cornerRadius - borderWidth);

    auto* layout = new QVBoxLayout(this);
    // With glowMargin 8 and borderWidth 1 the inset is 9 on each side, so no child paints over the
    // glow or the border.
    const int inset = glowMargin + borderWidth;
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    // Stretch 1 gives all spare height to the canvas; the toolbar keeps its own height.
    layout->addWidget(m_canvas, 1);

    connect(m_toolbar, &WritingPadToolbar::closeRequested, this, [this] {
        if (m_onClose)
            m_onClose();
    });
}

WritingPadWidget::~WritingPadWidget()
{
    // The parts on screen go before the controller they point at; the
    // controller then stops its fling and its hold timer.
    delete m_toolbar;
    delete m_canvas;
}

QRectF WritingPadWidget::panelRect() const
{
    // The band of glowMargin left around the panel is where the glow rings go.
    return QRectF(rect()).adjusted(glowMargin, glowMargin, -glowMargin, -glowMargin);
}

const QPixmap& WritingPadWidget::glow()
{
    const qreal dpr = devicePixelRatioF();
    // The cache is reused only while its pixel size matches the widget at the current ratio, so a
    // change of ratio also rebuilds it.
    if (!m_glow.isNull() && m_glow.size() == size() * dpr)
        return m_glow;
    m_glow = QPixmap(size() * dpr);
    m_glow.setDevicePixelRatio(dpr);
    m_glow.fill(Qt::transparent);
    QPainter painter(&m_glow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF panel = panelRect();
    // Each ring fades with its distance from the panel: with glowMargin 8, ring 1 has opacity 0.10
    // and ring 8 has 0.10 × (1/8)², about 0.0016.
    for (int i = 1; i <= glowMargin; ++i) {
        const qreal fade = 1.0 - qreal(i - 1) / glowMargin;
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.10 * fade * fade), 1));
        // Half-pixel offsets centre each one-pixel stroke on a pixel row; ring i lies i pixels
        // out, and its radius grows by i to stay concentric.
        const QRectF ring = panel.adjusted(-i + 0.5, -i + 0.5, i - 0.5, i - 0.5);
        painter.drawRoundedRect(ring, cornerRadius + i, cornerRadius + i);
    }
    return m_glow;
}

void WritingPadWidget::paintEvent(QPaintEvent* event)
{
    const bool isDark = ThemeContextExtension(this).isDark();
    const QColor paper = WritingPadCanvas::paperColor(isDark);
    QPainter painter(this);
    const QRectF panel = panelRect();

    // Most repaints come from the ink under the drawing area: paper only.
    const QRectF inner = panel.adjusted(cornerRadius, cornerRadius, -cornerRadius, -cornerRadius);
    // When the dirty area lies inside the panel, clear of the rounded corners, only paper can show
    // there, so the glow and the border are skipped.
    if (inner.contains(QRectF(event->rect()))) {
        painter.fillRect(event->rect(), paper);
        return;
    }

    painter.drawPixmap(0, 0, glow());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(AppColors::primary, 0.3), borderWidth));
    painter.setBrush(paper);
    // The pen is centred on its path, so the rect shrinks by half the border width to keep the
    // whole stroke inside the panel.
    const qreal half = borderWidth / 2.0;
    painter.drawRoundedRect(panel.adjusted(half, half, -half, -half), cornerRadius - half, cornerRadius - half);
}

void WritingPadWidget::changeEvent(QEvent* event)
{
    // The paper and border colours follow the theme, so a palette or style change repaints the
    // panel.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

void WritingPadWidget::resizeEvent(QResizeEvent* event)
{
    // Dropping the cache makes the next paint rebuild the glow at the new size.
    m_glow = QPixmap();
    QWidget::resizeEvent(event);
}
