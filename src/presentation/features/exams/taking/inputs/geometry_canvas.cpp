/*
 * Shows the question's figure on a painted ground, with a transparent layer above it that draws
 * the model's lines, the question's points and the end handles. A press picks a handle after
 * reloading the context's lines, and each move shifts that end by the pointer's movement. The
 * release snaps the end and writes the lines and their connections back to the context. Pointer
 * positions are taken relative to canvasRect, and the model turns its unit coordinates into pixels
 * with the size that resizeEvent gives it, so hit tests and painting are right only after a
 * resize.
 */
#include "presentation/features/exams/taking/inputs/geometry_canvas.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "widgets/svg_label_overlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The canvas's own colours: the ends (the points' are tokens of the theme).
inline constexpr QColor looseEnd = AppColors::blue;
inline constexpr QColor snappedEnd = AppColors::emerald;
// Pixel sizes: the stroke of a line, the diameter of a point's disc and the diameter of an end
// handle.
inline constexpr qreal lineWidth = 4;
inline constexpr qreal canvasMarkerSize = 24;
inline constexpr qreal handleDisc = 24;

// A soft shadow under a disc: a few widening rings of fading black.
void paintShadow(QPainter& painter, const QPointF& centre, qreal radius)
{
    painter.setPen(Qt::NoPen);
    // Drawn widest first (radius + 3, + 2, + 1) with the same brush, each 2 px lower than the
    // disc, so the band nearest the disc is covered three times and the outer band once.
    for (int i = 3; i >= 1; --i) {
        painter.setBrush(withOpacity(AppColors::shadow, 0.07));
        painter.drawEllipse(centre + QPointF(0, 2), radius + i, radius + i);
    }
}

} // namespace

// The layer above the figure: lines, points and handles; the canvas widget
// handles the pointer.
class GeometryCanvasInput::Layers : public QWidget {
public:
    explicit Layers(GeometryCanvasInput* canvas) : QWidget(canvas), m_canvas(canvas)
    {
        // The layer covers the whole widget, so without this it would take every press and no drag
        // could start on the canvas below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The drawing itself lives in the canvas; this layer only lends it a painter over its own
        // area, which resizeEvent keeps equal to the whole widget.
        m_canvas->paintLayers(painter);
    }

private:
    GeometryCanvasInput* m_canvas;
};

// The model starts with an empty canvas; the real size comes with the first resizeEvent, and until
// then drag moves nothing.
GeometryCanvasInput::GeometryCanvasInput(AnswerInputContext& context, QWidget* parent)
    : AnswerInput(context, parent),
      m_model(context.currentQuestion().geometryNodes(), context.geometryLines(), {}),
      m_layers(nullptr)
{
    setObjectName(QStringLiteral("geometryCanvas"));
    // The width takes what it can, and the height follows it through heightForWidth at three
    // quarters.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AssessmentQuestion& question = context.currentQuestion();
    // Without an image m_figure stays null, and only the ground from paintEvent lies under the
    // layer.
    if (!question.questionImage().isEmpty()) {
        m_figure = renderImageOrSvg(question.questionImage(), question.isSvg(), this);
        m_figure->setCornerRadius(11);
    }
    // Made after the figure, so as the later sibling it stacks above it and the lines and handles
    // cover the figure.
    m_layers = new Layers(this);
}

// Example: a widget 800 wide gives a canvas of 650 by 487.5, placed at x 75 and aligned to (75, 0,
// 650, 488), then clipped to the widget if the widget is lower.
QRect GeometryCanvasInput::canvasRect() const
{
    const QSizeF size = GeometryCanvasModel::canvasSize(width());
    return QRectF(QPointF((width() - size.width()) / 2, 0), size).toAlignedRect().intersected(rect());
}

int GeometryCanvasInput::heightForWidth(int width) const
{
    // Rounded up so the three-quarter height is never cut by a pixel: width 301 gives 225.75, so
    // 226.
    return qCeil(GeometryCanvasModel::canvasSize(width).height());
}

QSize GeometryCanvasInput::sizeHint() const
{
    // The widest canvas, 650 by 487.5, which toSize rounds to 650 by 488.
    return GeometryCanvasModel::canvasSize(GeometryCanvasModel::maxWidth).toSize();
}

void GeometryCanvasInput::resizeEvent(QResizeEvent*)
{
    // The model gets the new size before the next paint or press, so its pixel positions follow
    // the widget.
    const QSizeF size = GeometryCanvasModel::canvasSize(width());
    m_model.setCanvas(size);
    const QRect box = canvasRect();
    if (m_figure)
        m_figure->setGeometry(box);
    // The layer covers the whole widget, not just the canvas box; paintLayers shifts its painter
    // to the box.
    m_layers->setGeometry(rect());
}

void GeometryCanvasInput::sync()
{
    // During a drag the context's lines are not taken, so an outside change cannot move the end
    // under the pointer; the release writes the model's lines back anyway.
    if (!m_dragged)
        m_model.setLines(context().geometryLines());
    m_layers->update();
}

void GeometryCanvasInput::paintEvent(QPaintEvent*)
{
    // The ground under the figure, with its thin border.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeContextExtension theme(this);
    // Inset by half a pixel so the 1-pixel border falls on whole pixels inside canvasRect.
    const QRectF box = QRectF(canvasRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.setBrush(theme.surface());
    painter.drawRoundedRect(box, Radius::md, Radius::md);
}

void GeometryCanvasInput::paintLayers(QPainter& painter) const
{
    const ThemeContextExtension theme(this);
    const QPointF origin = canvasRect().topLeft();
    const QSizeF size = m_model.canvas();
    // After this translation, model pixel positions measured from the canvas corner land in the
    // right place on the widget.
    painter.translate(origin);

    // The lines.
    QPen pen(AnswerLook::chosen, lineWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    for (const LineState& line : m_model.lines()) {
        // Unit coordinates scaled by the canvas: start (0.15, 0.82) on 650 by 487.5 is drawn at
        // (97.5, 399.75).
        painter.drawLine(QPointF(line.start.x() * size.width(), line.start.y() * size.height()),
                         QPointF(line.end.x() * size.width(), line.end.y() * size.height()));
    }

    // The points, unless the figure shows its own.
    if (!context().currentQuestion().hideGeometryNodes()) {
        painter.setFont(AppFonts::font(FontTokens::pointName));
        for (const GeometryNode& node : m_model.nodes()) {
            // Points are in percent: x 50 on a width of 650 is 325.
            const QPointF centre(node.x() / 100 * size.width(), node.y() / 100 * size.height());
            paintShadow(painter, centre, canvasMarkerSize / 2);
            const QColor fill = node.isFixed() ? ThemeTokens::canvasFixedPoint(theme) : ThemeTokens::canvasTargetPoint(theme);
            painter.setPen(QPen(AppColors::white, 1.5));
            painter.setBrush(fill);
            painter.drawEllipse(centre, canvasMarkerSize / 2, canvasMarkerSize / 2);
            painter.setPen(AppColors::white);
            painter.drawText(QRectF(centre.x() - canvasMarkerSize / 2, centre.y() - canvasMarkerSize / 2, canvasMarkerSize, canvasMarkerSize),
                             Qt::AlignCenter, node.label());
        }
    }

    // The handles, line by line, start then end: later ones on top.
    for (int i = 0; i < m_model.lines().size(); ++i) {
        for (const bool start : {true, false}) {
            const GeometryCanvasModel::EndRef end{i, start};
            const QPointF centre = m_model.endPixels(end);
            const QColor ring = m_model.endIsSnapped(end) ? snappedEnd : looseEnd;
            paintShadow(painter, centre, handleDisc / 2);
            painter.setPen(QPen(ring, 3));
            painter.setBrush(theme.textColor());
            // Shrunk by half the 3-pixel ring's width, so the ring's outer edge meets the handle's
            // radius of 12.
            painter.drawEllipse(centre, handleDisc / 2 - 1.5, handleDisc / 2 - 1.5);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ring);
            // The centre dot takes the ring's colour, green once the end rests on a point.
            painter.drawEllipse(centre, 4, 4);
        }
    }
}

void GeometryCanvasInput::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || isLocked())
        return;
    // Made relative to the canvas box, because the model measures handles in canvas pixels.
    const QPointF point = event->position() - canvasRect().topLeft();
    // Reloaded so that the hit test sees exactly the lines the context holds now.
    m_model.setLines(context().geometryLines());
    // A press beside every handle leaves this empty, and later moves and releases do nothing.
    m_dragged = m_model.handleAt(point);
    // Kept in widget coordinates; only differences between pointer positions are used, so the
    // canvas offset cancels out.
    m_lastPoint = event->position();
}

void GeometryCanvasInput::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragged)
        return;
    // Locked in mid-drag: the drag is dropped and the unsaved movement is discarded by restoring
    // the context's lines.
    if (isLocked()) {
        m_dragged.reset();
        m_model.setLines(context().geometryLines());
        m_layers->update();
        return;
    }
    // The model turns pixels into unit steps: 65 px on a canvas 650 wide moves the end by 0.1.
    m_model.drag(*m_dragged, event->position() - m_lastPoint);
    m_lastPoint = event->position();
    m_layers->update();
}

void GeometryCanvasInput::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button leaves the drag going.
    if (!m_dragged || event->button() != Qt::LeftButton)
        return;
    // Copied before reset, which empties m_dragged.
    const GeometryCanvasModel::EndRef end = *m_dragged;
    m_dragged.reset();
    if (isLocked()) {
        m_model.setLines(context().geometryLines());
        m_layers->update();
        return;
    }
    // Whether the end snapped or not, the lines are stored; only lines with both ends on points
    // yield a connection.
    m_model.release(end);
    // Lines and connections go to the context in one call, so both change together.
    context().setGeometryLines(m_model.lines(), GeometryCanvasModel::connections(m_model.lines()));
    m_layers->update();
}
