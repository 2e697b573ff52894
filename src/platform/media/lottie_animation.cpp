/*
 * Wraps an rlottie animation. The factories load and check a Lottie document, and the constructor
 * caches its frame rate, frame count and size. The other methods turn elapsed time into a frame
 * number and draw a frame into a fresh image. Only the factories can make one, and they refuse
 * documents with no frames, no frame rate or no size, so every instance has a positive frame count
 * and rate.
 */
#include "platform/media/lottie_animation.h"

#include "platform/media/feedback_assets.h"

#include <QDebug>
#include <QFile>

#include <rlottie.h>

LottieAnimation::LottieAnimation(std::unique_ptr<rlottie::Animation> animation) : m_animation(std::move(animation))
{
    m_frameRate = m_animation->frameRate();
    m_frameCount = int(m_animation->totalFrame());
    size_t width = 0;
    size_t height = 0;
    m_animation->size(width, height);
    m_size = QSize(int(width), int(height));
}

LottieAnimation::~LottieAnimation() = default;

std::unique_ptr<LottieAnimation> LottieAnimation::fromJson(const QByteArray& json, const QString& key)
{
    // Not cached by rlottie: each view owns its animation, and a document
    // changed under the same key must not come back in its old form.
    auto animation = rlottie::Animation::loadFromData(json.toStdString(), key.toStdString(), std::string(), false);
    // These checks keep duration() and frameAt() from dividing by zero or taking a remainder by
    // zero.
    if (!animation || animation->totalFrame() == 0 || animation->frameRate() <= 0)
        return nullptr;
    size_t width = 0;
    size_t height = 0;
    animation->size(width, height);
    if (width == 0 || height == 0)
        return nullptr;
    return std::unique_ptr<LottieAnimation>(new LottieAnimation(std::move(animation)));
}

std::unique_ptr<LottieAnimation> LottieAnimation::fromAsset(const QString& assetName)
{
    QFile file(FeedbackAssets::animationPath(assetName));
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << QStringLiteral("Animation error: no asset ") + assetName;
        return nullptr;
    }
    auto animation = fromJson(file.readAll(), assetName);
    if (!animation)
        qDebug().noquote() << QStringLiteral("Animation error: %1 is not a Lottie animation").arg(assetName);
    return animation;
}

int LottieAnimation::duration() const
{
    // Frames over rate: 60 frames at 30 per second give 2000 ms.
    return int(m_frameCount * 1000.0 / m_frameRate);
}

int LottieAnimation::frameAt(qint64 elapsedMs) const
{
    // Negative times count as the start. At 30 frames per second, 2500 ms is frame 75, which wraps
    // to 15 in a 60-frame animation.
    const qint64 frame = qint64(qMax<qint64>(elapsedMs, 0) * m_frameRate / 1000.0);
    return int(frame % m_frameCount);
}

QImage LottieAnimation::render(int frame, const QSize& pixelSize) const
{
    if (pixelSize.isEmpty())
        return QImage();
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent, so whatever the frame leaves undrawn stays see-through.
    image.fill(Qt::transparent);
    // rlottie draws straight into the image's pixels, stepping rows by the image's own bytes per
    // line.
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(image.bits()), size_t(image.width()), size_t(image.height()),
                             size_t(image.bytesPerLine()));
    m_animation->renderSync(size_t(qBound(0, frame, m_frameCount - 1)), surface);
    return image;
}
