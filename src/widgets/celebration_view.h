#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class LottieAnimation;
class QSequentialAnimationGroup;

// A celebration over a page: one Lottie animation asset played in a box
// (220 x 220 unless resized) that fades in, stays, fades out and hides. It
// lets every mouse and touch event through to what lies below. Playing again,
// for a new question, starts afresh with the new asset.
//
// Frames are drawn with rlottie at the view's size and pixel density only
// when the animation reaches a new frame; the animation loops while the view
// is on show.
class CelebrationView : public QWidget {
    Q_OBJECT

public:
    static constexpr int boxSize = 220;
    static constexpr int fadeInMs = 300;
    static constexpr int holdMs = 2200;
    static constexpr int fadeOutMs = 800;

    explicit CelebrationView(QWidget* parent = nullptr);
    ~CelebrationView() override;

    // Shows the view and plays the animation asset `assetName`
    // ("assets/image/Right Answer.json") from its first frame. An asset that
    // cannot be read is logged and leaves the view hidden.
    void play(const QString& assetName);
    // Hides the view at once.
    void stop();

    bool isPlaying() const;
    QString assetName() const { return m_assetName; }
    // 0 (hidden) to 1, following the fades.
    qreal opacity() const { return m_opacity; }
    // The animation frame on show.
    int currentFrame() const;

Q_SIGNALS:
    // The view faded out and hid itself.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nextFrame();

    std::unique_ptr<LottieAnimation> m_animation;
    QString m_assetName;
    QSequentialAnimationGroup* m_fades;
    QTimer m_frameTimer;
    QElapsedTimer m_clock;
    qreal m_opacity = 0;
    int m_shownFrame = -1;
    QImage m_frameImage;   // m_shownFrame at the size it was last painted
};
