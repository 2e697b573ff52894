#pragma once

#include <QPointF>
#include <QWidget>

#include <vector>

class ParticleLayer;
class QVariantAnimation;

// One dot of the rings at one moment.
struct ParticleDot {
    bool outer = true;   // outer ring (gradient fill) or inner ring
    int index = 0;       // within its ring
    QPointF offset;      // from the centre, with y pointing down the screen
    qreal diameter = 0;
    qreal opacity = 0;   // of the fill; the glow keeps its own

    bool operator==(const ParticleDot&) const = default;
};

// Small glowing dots circling around a child view: an outer ring turning
// clockwise once per period, and an inner ring of six turning the other way
// at 0.7 of that speed while its distance breathes. The dots are drawn over
// the child and reach beyond it (the view is sized to hold them); only the
// dots repaint while they turn, the child is left as it is. The animation
// runs while the view is on show and pauses while it is hidden.
class RotatingParticles : public QWidget {
    Q_OBJECT

public:
    // `child` is taken over and centred; `count`, `radius` and `periodMs`
    // are the outer ring's dot count, distance from the centre and turn time.
    explicit RotatingParticles(QWidget* child, int count = 8, qreal radius = 68, int periodMs = 7000,
                               QWidget* parent = nullptr);

    // The dots when the animation is at `t` (0 to 1 over one turn).
    static std::vector<ParticleDot> dotsAt(qreal t, int count = 8, qreal radius = 68);

    QWidget* child() const { return m_child; }
    // The animation's value, 0 to 1 over one turn.
    qreal progress() const { return m_progress; }
    bool isTurning() const;

    // Fixes the animation at `t` and stops it (pictures and tests).
    void freezeAt(qreal t);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class ParticleLayer;

    void setProgress(qreal t);

    QWidget* m_child;
    ParticleLayer* m_layer;
    int m_count;
    qreal m_radius;
    qreal m_progress = 0;
    bool m_frozen = false;
    QVariantAnimation* m_animation;
};
