/*
 * Draws two rings of glowing dots around a child widget and turns them with an endlessly looping
 * animation. Each animation value goes through setProgress, which computes the dots at the old and
 * new progress with dotsAt and hands both lists to ParticleLayer. The layer then repaints only the
 * union of the dots' old and new bounds. ParticleLayer paints each dot from the owner's current
 * progress as a cached glow picture with a filled disc on top. The view's fixed size is chosen
 * once, in the constructor, to hold the outer ring. Show and hide events start, resume or pause
 * the animation unless freezeAt has stopped it.
 */
#include "widgets/rotating_particles.h"

#include "widgets/theme/colors.h"
#include "widgets/glow.h"

#include <QHash>
#include <QPainter>
#include <QRegion>
#include <QVariantAnimation>
#include <QtMath>

namespace {

constexpr qreal outerLargeDiameter = 8;
constexpr qreal outerSmallDiameter = 5;
constexpr qreal innerDiameter = 5;
constexpr int innerCount = 6;
constexpr qreal innerDistance = 44.2;
constexpr qreal innerBreath = 15;
// The inner ring's angular speed as a fraction of the outer ring's; the minus sign in dotsAt makes
// it turn the other way.
constexpr qreal innerSpeed = 0.7;

constexpr qreal outerGlowOpacity = 0.5;
constexpr qreal outerGlowSpread = 1;
constexpr qreal innerGlowOpacity = 0.4;
constexpr qreal innerGlowBlurRadius = 6;

// The glow of a dot: its disc (grown by the spread) blurred, as a blur radius
// of `blurRadius` gives.
struct GlowLook {
    qreal spread;
    qreal blurRadius;
    QColor color;
};

// Outer dots glow with a spread of 1 and a blur radius of twice their diameter (16 for a large dot
// of 8, 10 for a small one of 5). Inner dots have no spread and a fixed blur radius of 6.
GlowLook glowOf(const ParticleDot& dot)
{
    if (dot.outer)
        return {outerGlowSpread, 2 * dot.diameter, withOpacity(AppColors::particleGlow, outerGlowOpacity)};
    return {0, innerGlowBlurRadius, withOpacity(AppColors::particleInnerGlow, innerGlowOpacity)};
}

// How far a dot's painting reaches from its centre.
qreal extentOf(const ParticleDot& dot)
{
    // The painted reach is the dot's radius plus the glow's spread plus however far the blur
    // carries past that disc.
    const GlowLook glow = glowOf(dot);
    return dot.diameter / 2 + glow.spread + Glow::reach(Glow::sigmaForBlurRadius(glow.blurRadius));
}

// The glow of a dot as a picture centred on the dot, made once per look.
const QImage& glowPicture(const ParticleDot& dot, qreal devicePixelRatio)
{
    // Pictures are keyed by ring, diameter and pixel ratio, so a ratio gives at most three
    // entries: outer 8, outer 5, inner 5. The cache is static and never cleared.
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1/%2/%3").arg(dot.outer).arg(dot.diameter).arg(devicePixelRatio);
    auto found = cache.find(key);
    if (found != cache.end())
        return *found;
    const GlowLook glow = glowOf(dot);
    const qreal extent = extentOf(dot);
    // The side is in device pixels, rounded up. The picture's own pixel ratio is set so the
    // painter below works in logical pixels.
    const int side = qCeil(2 * extent * devicePixelRatio);
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The middle of the picture in logical pixels, so the blurred disc is centred on the dot when
    // the picture is centred on it.
    const qreal centre = side / devicePixelRatio / 2;
    Glow::paintBlurredDisc(painter, QPointF(centre, centre), dot.diameter / 2 + glow.spread,
                           Glow::sigmaForBlurRadius(glow.blurRadius), glow.color);
    painter.end();
    return *cache.insert(key, picture);
}

QRectF boundsOf(const ParticleDot& dot, const QPointF& centre)
{
    const qreal extent = extentOf(dot);
    // A square of side 2 × extent around the dot's position, in the layer's coordinates.
    return QRectF(centre + dot.offset - QPointF(extent, extent), QSizeF(2 * extent, 2 * extent));
}

} // namespace

// The dots, drawn over the child; the only part that repaints as they turn.
class ParticleLayer : public QWidget {
public:
    explicit ParticleLayer(RotatingParticles* owner) : QWidget(owner), m_owner(owner)
    {
        // Presses go through to the child underneath; the layer only paints.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Repaints where the dots were and where they are now.
    void dotsMoved(const std::vector<ParticleDot>& before, const std::vector<ParticleDot>& after)
    {
        // The same centre that paintEvent uses, so the dirty bounds line up with what is painted.
        const QPointF centre = QRectF(rect()).center();
        QRegion dirty;
        // Both the old and the new bounds are needed: the old ones erase the dots where they were,
        // the new ones draw them where they are. toAlignedRect rounds outward and the extra pixel
        // covers antialiased edges.
        for (const auto* dots : {&before, &after}) {
            for (const ParticleDot& dot : *dots)
                dirty += boundsOf(dot, centre).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
        update(dirty);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QPointF centre = QRectF(rect()).center();
        const qreal ratio = devicePixelRatioF();
        // Dots are recomputed from the owner's progress rather than stored, so a paint always
        // matches the current m_progress.
        for (const ParticleDot& dot : RotatingParticles::dotsAt(m_owner->m_progress, m_owner->m_count,
                                                                m_owner->m_radius)) {
            const QPointF at = centre + dot.offset;
            const QImage& glow = glowPicture(dot, ratio);
            const QSizeF glowSize = QSizeF(glow.size()) / ratio;
            // The glow goes down first so the disc sits on top of it. The picture's logical size
            // is its pixel size divided by the ratio, centred on the dot.
            painter.drawImage(QRectF(at - QPointF(glowSize.width() / 2, glowSize.height() / 2), glowSize), glow);

            const qreal r = dot.diameter / 2;
            if (dot.outer) {
                // A horizontal gradient across the dot's width, from particleFrom on its left edge
                // to particleTo on its right.
                QLinearGradient fill(at - QPointF(r, 0), at + QPointF(r, 0));
                fill.setColorAt(0, withOpacity(AppColors::particleFrom, dot.opacity));
                fill.setColorAt(1, withOpacity(AppColors::particleTo, dot.opacity));
                painter.setBrush(fill);
            } else {
                painter.setBrush(withOpacity(AppColors::particleInner, dot.opacity));
            }
            painter.drawEllipse(at, r, r);
        }
    }

private:
    RotatingParticles* m_owner;
};

RotatingParticles::RotatingParticles(QWidget* child, int count, qreal radius, int periodMs, QWidget* parent)
    : QWidget(parent), m_child(child), m_layer(nullptr), m_count(count), m_radius(radius),
      m_animation(new QVariantAnimation(this))
{
    m_child->setParent(this);
    m_layer = new ParticleLayer(this);
    // The layer must stay above the child, which was parented first, or the dots would be drawn
    // underneath it.
    m_layer->raise();

    // Room for the outer ring with its largest dot and most of its glow.
    const ParticleDot largest{true, 0, {}, outerLargeDiameter, 1};
    // Extent is the ring radius plus three quarters of the largest outer dot's reach, so part of
    // the outermost glow can fall outside the view and be clipped. The view takes the larger of
    // the child's size and this square.
    const int extent = qCeil(radius + extentOf(largest) * 0.75);
    const QSize childSize = m_child->sizeHint().expandedTo(m_child->minimumSize());
    setFixedSize(childSize.expandedTo(QSize(2 * extent, 2 * extent)));

    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(periodMs);
    // A loop count of -1 repeats the 0-to-1 run forever, one run per period.
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toReal()); });
}

std::vector<ParticleDot> RotatingParticles::dotsAt(qreal t, int count, qreal radius)
{
    // v is the turn so far in radians: t = 0.25 gives π/2.
    const qreal v = 2 * M_PI * t;
    std::vector<ParticleDot> dots;
    dots.reserve(size_t(count + innerCount));
    for (int i = 0; i < count; ++i) {
        // Outer dots are spaced evenly: with a count of 8 they stand 45° apart, all shifted by v.
        // Because y points down, a growing angle moves them clockwise on screen.
        const qreal angle = qreal(i) / count * 2 * M_PI + v;
        // Even indices get the large diameter of 8 and odd ones the small 5. Fill opacity swings
        // between 0.4 and 0.8, each dot in its own phase i.
        dots.push_back({true, i, QPointF(qCos(angle), qSin(angle)) * radius,
                        i % 2 == 0 ? outerLargeDiameter : outerSmallDiameter,
                        (qSin(v + i) * 0.5 + 0.5) * 0.4 + 0.4});
    }
    for (int j = 0; j < innerCount; ++j) {
        // Inner dots start 45° off the outer ones and turn backwards at 0.7 of the outer speed.
        const qreal angle = qreal(j) / innerCount * 2 * M_PI + M_PI / 4 - innerSpeed * v;
        // The distance breathes between 44.2 − 15 = 29.2 and 44.2 + 15 = 59.2. Using v/2 makes one
        // breath last two turns.
        const qreal distance = qSin(v / 2 + j) * innerBreath + innerDistance;
        // Inner fill opacity ranges from 0.1 to 0.9.
        dots.push_back({false, j, QPointF(qCos(angle), qSin(angle)) * distance, innerDiameter,
                        qSin(v + j) * 0.4 + 0.5});
    }
    return dots;
}

bool RotatingParticles::isTurning() const { return m_animation->state() == QAbstractAnimation::Running; }

void RotatingParticles::freezeAt(qreal t)
{
    // The flag keeps showEvent from restarting the animation later; setProgress then repaints at
    // t.
    m_frozen = true;
    m_animation->stop();
    setProgress(t);
}

void RotatingParticles::setProgress(qreal t)
{
    // An unchanged value repaints nothing.
    if (t == m_progress)
        return;
    // The old dots must be taken before m_progress changes, or both lists would describe the new
    // position.
    const auto before = dotsAt(m_progress, m_count, m_radius);
    m_progress = t;
    m_layer->dotsMoved(before, dotsAt(m_progress, m_count, m_radius));
}

void RotatingParticles::resizeEvent(QResizeEvent*)
{
    // The child gets its size hint, at least its minimum size, at most the view's size, and is
    // centred in the view.
    const QSize childSize = m_child->sizeHint().expandedTo(m_child->minimumSize()).boundedTo(size());
    m_child->setGeometry(QRect(QPoint((width() - childSize.width()) / 2, (height() - childSize.height()) / 2),
                               childSize));
    // The layer always covers the whole view, so dots can be drawn anywhere in it, including
    // outside the child.
    m_layer->setGeometry(rect());
}

void RotatingParticles::showEvent(QShowEvent*)
{
    // A frozen view stays at the frozen progress whenever it is shown.
    if (m_frozen)
        return;
    // Resuming after a hide keeps the dots where they stopped; start is used only the first time,
    // or after a stop.
    if (m_animation->state() == QAbstractAnimation::Paused)
        m_animation->resume();
    else if (m_animation->state() == QAbstractAnimation::Stopped)
        m_animation->start();
}

void RotatingParticles::hideEvent(QHideEvent*)
{
    // Pausing rather than stopping keeps the current value for resume.
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->pause();
}
