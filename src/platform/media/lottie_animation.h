#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace rlottie {
class Animation;
}

// A vector animation in the Lottie JSON format, drawn with rlottie: one frame
// at a time, into an image of any size.
class LottieAnimation {
public:
    ~LottieAnimation();
    LottieAnimation(const LottieAnimation&) = delete;
    LottieAnimation& operator=(const LottieAnimation&) = delete;

    // The animation in `json`, or nullptr when it is not a Lottie document.
    // `key` names it in messages.
    static std::unique_ptr<LottieAnimation> fromJson(const QByteArray& json, const QString& key);

    // The animation compiled into the program under `assetName`
    // ("assets/image/celebration.json"), or nullptr (and a logged line) when
    // there is none or it cannot be read.
    static std::unique_ptr<LottieAnimation> fromAsset(const QString& assetName);

    double frameRate() const { return m_frameRate; }
    int frameCount() const { return m_frameCount; }
    // In milliseconds.
    int duration() const;
    // The composition's own size.
    QSize size() const { return m_size; }

    // The frame shown `elapsedMs` after the start, looping.
    int frameAt(qint64 elapsedMs) const;

    // Frame `frame` (clamped to the animation) drawn to fill `pixelSize`,
    // keeping the aspect ratio, on a transparent ground.
    QImage render(int frame, const QSize& pixelSize) const;

private:
    explicit LottieAnimation(std::unique_ptr<rlottie::Animation> animation);

    std::unique_ptr<rlottie::Animation> m_animation;
    double m_frameRate = 0;
    int m_frameCount = 0;
    QSize m_size;
};
