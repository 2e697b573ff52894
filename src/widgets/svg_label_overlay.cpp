/*
 * Shows a question figure, either drawn from inline SVG markup or fetched from an address, with a
 * spinner while the fetch runs and a broken-image icon if it fails. SvgLabelOverlay fits that
 * figure into a box of fixed aspect ratio and draws its visible labels as rich-text views on a
 * separate layer widget. The layer sits in the overlay's parent when there is one, so labels may
 * reach past the box. placeLayer sets the figure, label and layer geometry; resize, move, show,
 * hide, parent and z-order changes all lead back to it.
 */
#include "widgets/svg_label_overlay.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "domain/records/figure_label.h"
#include "widgets/icons.h"
#include "widgets/latex_rich_text.h"
#include "widgets/spinner.h"
#include "domain/tex_rules.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

FigureView::FigureView(const QString& questionImage, bool isSvg, QWidget* parent)
    : FigureView(questionImage, isSvg, parent, Look{})
{
}

FigureView::FigureView(const QString& questionImage, bool isSvg, QWidget* parent, const Look& look)
    : QWidget(parent), m_look(look)
{
    // Mouse events pass through the figure to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inline markup is shown at once, so no spinner is made and no address is looked up.
    if (isInlineMarkup(questionImage, isSvg)) {
        show(NetworkImageLoader::fromMarkup(questionImage.toUtf8()));
        return;
    }
    m_address = TexRules::getImageUrl(questionImage);
    m_spinner = new Spinner(m_look.spinnerSize, this);
    m_spinner->setColor(AppColors::primary);
    m_spinner->setLineWidth(1.5);
    // show runs when the load finishes and replaces the spinner with the picture or the error.
    NetworkImageLoader::instance().load(m_address).then(this, [this](const PictureResult& result) { show(result); });
}

bool FigureView::isInlineMarkup(const QString& questionImage, bool isSvg)
{
    // Only SVG content containing an svg or path tag counts as markup; any other string is treated
    // as an image name and turned into an address.
    return isSvg && (questionImage.contains(QLatin1String("<svg")) || questionImage.contains(QLatin1String("<path")));
}

void FigureView::show(const PictureResult& result)
{
    // The spinner exists only for fetched figures; clearing the pointer keeps resizeEvent from
    // moving a deleted widget.
    if (m_spinner) {
        delete m_spinner;
        m_spinner = nullptr;
    }
    if (result.ok()) {
        m_picture = result.value();
        m_state = State::shown;
    } else {
        m_error = result.error();
        m_state = State::failed;
    }
    update();
    Q_EMIT stateChanged(m_state);
}

void FigureView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void FigureView::resizeEvent(QResizeEvent*)
{
    // Centres the spinner: a 200×100 view with spinnerSize 20 puts it at (90, 40).
    if (m_spinner)
        m_spinner->move((width() - m_look.spinnerSize) / 2, (height() - m_look.spinnerSize) / 2);
}

void FigureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rounded clip applies to both the picture and the failure icon.
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    }
    switch (m_state) {
    case State::shown:
        m_picture.paint(painter, QRectF(rect()));
        break;
    case State::failed: {
        QRectF icon(0, 0, m_look.iconSize, m_look.iconSize);
        icon.moveCenter(QRectF(rect()).center());
        // The default icon is white at qRound(61.2)/255, about 24% opacity; the faint look instead
        // halves the theme text colour's own alpha.
        QColor colour = withOpacity(AppColors::white, qRound(255 * 0.24) / 255.0);
        if (m_look.faintIcon) {
            const QColor faint = ThemeContextExtension(this).textColor54();
            colour = withOpacity(faint, faint.alphaF() * 0.5);
        }
        Icons::paint(painter, AppIcon::brokenImage, icon, colour);
        break;
    }
    // Nothing is painted while loading; the spinner child shows progress.
    case State::loading:
        break;
    }
}

FigureView* renderImageOrSvg(const QString& questionImage, bool isSvg, QWidget* parent, const FigureView::Look& look)
{
    return new FigureView(questionImage, isSvg, parent, look);
}

SvgLabelOverlay::SvgLabelOverlay(const QString& questionImage, bool isSvg, const QList<FigureLabel>& svgLabels, qreal aspectRatio,
                                 std::optional<qreal> height, QWidget* parent)
    : QWidget(parent), m_labels(svgLabels), m_aspectRatio(aspectRatio > 0 ? aspectRatio : 4.0 / 3), m_height(height),
      m_figure(renderImageOrSvg(questionImage, isSvg, this))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A fixed height turns off height-for-width; otherwise the height follows the width through
    // the aspect ratio.
    if (m_height) {
        setFixedHeight(qRound(*m_height));
    } else {
        policy.setHeightForWidth(true);
    }
    setSizePolicy(policy);
    placeLayer();
}

SvgLabelOverlay::~SvgLabelOverlay()
{
    // Once the layer is reparented to the host, it is no longer deleted with this widget, so it is
    // deleted here.
    if (m_layer && m_layer->parentWidget() != this)
        delete m_layer.data();
}

QRect SvgLabelOverlay::box() const
{
    // With a 4:3 ratio in a 400×400 widget the box is 400×300, centred at y = 50 for a fixed
    // height, otherwise moved to the top.
    const QSizeF fitted = QSizeF(m_aspectRatio, 1).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    QRectF box(QPointF(), fitted);
    box.moveCenter(QRectF(rect()).center());
    if (!m_height)
        box.moveTop(0);
    return box.toRect();
}

bool SvgLabelOverlay::hasHeightForWidth() const { return !m_height; }

int SvgLabelOverlay::heightForWidth(int width) const
{
    if (m_height)
        return qRound(*m_height);
    return qRound(width / m_aspectRatio);
}

QSize SvgLabelOverlay::sizeHint() const
{
    if (m_height)
        return QSize(qRound(*m_height * m_aspectRatio), qRound(*m_height));
    return QSize(400, heightForWidth(400));
}

QList<SvgLabelOverlay::PlacedLabel> SvgLabelOverlay::placedLabels() const
{
    QList<PlacedLabel> placed;
    const QSizeF boxSize = box().size();
    for (const Entry& entry : m_entries) {
        const FigureLabel& label = m_labels.at(entry.index);
        // Anchors are in box coordinates; placedRect offsets by alignment, so a rect may lie
        // partly outside the box.
        const QPointF anchor = label.anchorIn(boxSize);
        placed.append({entry.index, entry.view,
                       FigureLabel::placedRect(anchor, entry.view->sizeHint(), label.alignment())});
    }
    return placed;
}

void SvgLabelOverlay::rebuildLabels()
{
    // Label style depends on the box width, so views are rebuilt whenever that width changes.
    for (const Entry& entry : std::as_const(m_entries))
        delete entry.view;
    m_entries.clear();
    const int width = box().width();
    m_builtForWidth = width;
    for (int i = 0; i < m_labels.size(); ++i) {
        const FigureLabel& label = m_labels.at(i);
        // Hidden labels get no view; each entry keeps its label's index in m_labels.
        if (!label.isVisible())
            continue;
        auto* view = new LatexRichText(label.labelText(), label.styleAt(width, QStringLiteral("#000000")),
                                       Qt::AlignLeft, m_layer);
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_entries.append({i, view});
    }
}

void SvgLabelOverlay::placeLayer()
{
    // A parent hosts the layer so labels outside the overlay's bounds are not clipped.
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (!m_layer) {
        m_layer = new QWidget(host);
        m_layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_layer->setObjectName(QStringLiteral("figureLabelLayer"));
    } else if (m_layer->parentWidget() != host) {
        m_layer->setParent(host);
    }
    const QRect boxRect = box();
    m_figure->setGeometry(boxRect);
    if (m_builtForWidth != boxRect.width())
        rebuildLabels();

    // The layer covers the box and every label sticking out of it.
    const QPoint boxInHost = host == this ? boxRect.topLeft() : pos() + boxRect.topLeft();
    // For a 400×300 box and a label at (-20, 10, 60, 20), bounds become (-20, 0, 420, 300), so the
    // layer starts 20 pixels left of the box.
    QRectF bounds(QPointF(), QSizeF(boxRect.size()));
    const QList<PlacedLabel> placed = placedLabels();
    for (const PlacedLabel& label : placed)
        bounds |= label.rect;
    const QRect layerRect = bounds.toAlignedRect().translated(boxInHost);
    m_layer->setGeometry(layerRect);
    for (const PlacedLabel& label : placed) {
        // Moves the label from box coordinates into layer coordinates.
        const QPointF topLeft = label.rect.topLeft() + QPointF(boxInHost - layerRect.topLeft());
        label.view->setGeometry(QRect(topLeft.toPoint(), label.rect.size().toSize()));
        label.view->show();
    }
    // In a parent host, the layer shows only while the overlay is visible to that host.
    m_layer->setVisible(host == this || isVisibleTo(host));
    m_layer->raise();
}

void SvgLabelOverlay::resizeEvent(QResizeEvent*) { placeLayer(); }

bool SvgLabelOverlay::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        // Placement is queued so it runs after the change settles; z-order matters only when the
        // layer lives in the parent.
        if (event->type() != QEvent::ZOrderChange || (m_layer && m_layer->parentWidget() != this))
            QMetaObject::invokeMethod(this, &SvgLabelOverlay::placeLayer, Qt::QueuedConnection);
        // A layer in the parent is not hidden along with the overlay, so it is hidden here at
        // once.
        if (event->type() == QEvent::Hide && m_layer && m_layer->parentWidget() != this)
            m_layer->hide();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
