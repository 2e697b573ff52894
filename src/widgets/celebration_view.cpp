/*
 * Plays a Lottie asset in a fixed box that fades in, holds and fades out. play clears any earlier
 * run, loads the asset, starts an elapsed clock and a frame timer at the asset's frame rate, and
 * then starts the fade group. The fade steps write m_opacity and repaint. When the group ends, it
 * calls stop and emits finished. The frame on show comes from the elapsed clock, not from counting
 * ticks, and paintEvent renders a frame only when its index or pixel size changed.
 */
#include "widgets/celebration_view.h"

#include "platform/media/lottie_animation.h"

#include <QPainter>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace {

QVariantAnimation* fade(qreal from, qreal to, int ms, QEasingCurve::Type easing, QObject* parent)
{
    // The animation is owned by `parent`, and its values reach the view only through valueChanged.
    auto* animation = new QVariantAnimation(parent);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    animation->setEasingCurve(easing);
    return animation;
}

} // namespace

CelebrationView::CelebrationView(QWidget* parent) : QWidget(parent), m_fades(new QSequentialAnimationGroup(this))
{
    setFixedSize(boxSize, boxSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();

    // Both fades belong to the group, which deletes them. The run is 300 ms in, a 2200 ms pause
    // and 800 ms out, so 3300 ms pass before finished.
    auto* fadeIn = fade(0.0, 1.0, fadeInMs, QEasingCurve::OutCubic, m_fades);
    auto* fadeOut = fade(1.0, 0.0, fadeOutMs, QEasingCurve::InOutQuad, m_fades);
    m_fades->addAnimation(fadeIn);
    m_fades->addPause(holdMs);
    m_fades->addAnimation(fadeOut);
    // The pause carries no value, so the opacity stays at the fade-in's last value, 1.0.
    for (QVariantAnimation* step : {fadeIn, fadeOut}) {
        connect(step, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_opacity = value.toReal();
            update();
        });
    }
    // stop runs before the signal, so a handler that plays again starts from a cleared view.
    connect(m_fades, &QAbstractAnimation::finished, this, [this] {
        stop();
        Q_EMIT finished();
    });

    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &CelebrationView::nextFrame);
}

CelebrationView::~CelebrationView() = default;

void CelebrationView::play(const QString& assetName)
{
    // Clearing first drops the earlier run's timers, opacity and cached frame.
    stop();
    m_animation = LottieAnimation::fromAsset(assetName);
    m_assetName = assetName;
    // On failure the view stays hidden from stop, yet m_assetName still names the asset asked for.
    if (!m_animation)
        return;
    m_clock.start();
    // One tick per frame: at 30 fps, qRound(33.33) gives 33 ms; qMax keeps at least 1 ms.
    m_frameTimer.start(qMax(1, qRound(1000.0 / m_animation->frameRate())));
    show();
    raise();
    m_fades->start();
}

void CelebrationView::stop()
{
    m_fades->stop();
    m_frameTimer.stop();
    m_opacity = 0;
    m_shownFrame = -1;
    m_frameImage = QImage();
    hide();
}

bool CelebrationView::isPlaying() const
{
    return m_fades->state() == QAbstractAnimation::Running;
}

int CelebrationView::currentFrame() const
{
    return m_animation && m_clock.isValid() ? m_animation->frameAt(m_clock.elapsed()) : 0;
}

void CelebrationView::nextFrame()
{
    // When the timer ticks within the same frame, nothing is repainted.
    if (currentFrame() != m_shownFrame)
        update();
}

void CelebrationView::paintEvent(QPaintEvent*)
{
    if (!m_animation || m_opacity <= 0)
        return;
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    const int frame = currentFrame();
    // Pixels follow the density: a 220 box at ratio 2 renders 440 x 440, and a move to another
    // screen re-renders.
    if (frame != m_shownFrame || m_frameImage.size() != pixels) {
        m_frameImage = m_animation->render(frame, pixels);
        m_frameImage.setDevicePixelRatio(ratio);
        m_shownFrame = frame;
    }
    painter.setOpacity(m_opacity);
    painter.drawImage(QPointF(0, 0), m_frameImage);
}
