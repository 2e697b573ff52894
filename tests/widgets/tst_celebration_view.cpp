/*
 * Checks the celebration overlay and the Lottie animations it plays. The animation tests load each
 * listed asset, render frames at one and two pixel densities, and refuse malformed JSON. The
 * playback tests build a Page, play an asset and drive the fades with AnimationClock: in, hold,
 * out, then a single finished signal. Playing again restarts the whole timing, a missing asset
 * shows nothing, and clicks and touches pass through the overlay to the button beneath. The
 * coverage helper measures how much of an image is drawn.
 */
#include "platform/media/feedback_assets.h"
#include "platform/media/lottie_animation.h"
#include "support/animation_clock.h"
#include "widgets/celebration_view.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Two real assets for the playback tests; the first also supplies the document that the refusal
// data cuts in half.
const QString rightAnswer = QStringLiteral("assets/image/Right Answer.json");
const QString fireworks = QStringLiteral("assets/image/Fireworks.json");

// The share of pixels that are not fully transparent.
double coverage(const QImage& image)
{
    qint64 drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Each scan line is read as 32-bit pixels, so the image needs a 32-bit format, like the
        // ARGB32_Premultiplied frames checked below.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(line[x]) != 0;
    }
    // For example, 968 drawn pixels in a 220 by 220 frame (48400 pixels) give 0.02, the lowest
    // coverage the tests accept.
    return double(drawn) / (qint64(image.width()) * image.height());
}

// A page with a button filling it and the celebration over the button's middle.
struct Page {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Next Question"), &window);
    CelebrationView* view = new CelebrationView(&window);

    Page()
    {
        window.resize(500, 400);
        button->setGeometry(window.rect());
        // The view is centred across the window with its bottom 60 pixels above the window's
        // bottom. The button fills the whole window, so every point of the view lies over it.
        view->move((window.width() - view->width()) / 2, window.height() - 60 - view->height());
        window.show();
    }
};

} // namespace

class CelebrationViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyAnimationDrawsAMovingPicture_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names = FeedbackAssets::celebrationAnimations();
        names.removeDuplicates();
        // Duplicates are removed first, so an asset listed twice runs once; the list must still
        // hold six distinct animations.
        QCOMPARE(names.size(), 6);
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyAnimationDrawsAMovingPicture()
    {
        QFETCH(QString, name);
        const auto animation = LottieAnimation::fromAsset(name);
        QVERIFY(animation);
        // An animation's own size must equal the view's square box.
        QCOMPARE(animation->size(), QSize(CelebrationView::boxSize, CelebrationView::boxSize));
        // It plays once while the celebration is on show.
        QVERIFY(animation->duration() >= CelebrationView::fadeInMs + CelebrationView::holdMs + CelebrationView::fadeOutMs);

        const int middle = animation->frameCount() / 2;
        const QImage frame = animation->render(middle, QSize(220, 220));
        QCOMPARE(frame.size(), QSize(220, 220));
        QCOMPARE(frame.format(), QImage::Format_ARGB32_Premultiplied);
        const double drawn = coverage(frame);
        QVERIFY2(drawn > 0.02, qPrintable(QString::number(drawn)));
        QVERIFY2(drawn < 0.9, "a celebration leaves the page visible around it");
        // A frame eight steps on must differ from the middle frame, so the picture actually moves.
        QVERIFY(animation->render(middle + 8, QSize(220, 220)) != frame);

        // At twice the pixel density the same picture, twice as sharp.
        const QImage sharp = animation->render(middle, QSize(440, 440));
        QCOMPARE(sharp.size(), QSize(440, 440));
        // The doubled render may differ from the normal one by at most two points of coverage.
        QVERIFY(qAbs(coverage(sharp) - drawn) < 0.02);
    }

    void documentsThatAreNotAnimationsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QFile real(FeedbackAssets::animationPath(rightAnswer));
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray document = real.readAll();
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("<svg/>");
        QTest::newRow("an empty object") << QByteArray("{}");
        QTest::newRow("cut short") << document.left(document.size() / 2);
        // The header is well formed but the out point equals the in point, so the animation has no
        // frames.
        QTest::newRow("no frames") << QByteArray(R"({"v":"5.5.0","fr":30,"ip":0,"op":0,"w":220,"h":220,"layers":[]})");
    }

    void documentsThatAreNotAnimationsAreRefused()
    {
        QFETCH(QByteArray, json);
        QVERIFY(!LottieAnimation::fromJson(json, QStringLiteral("broken")));
    }

    void fadesInStaysAndFadesOut()
    {
        Page page;
        QSignalSpy finished(page.view, &CelebrationView::finished);
        AnimationClock time;   // the fades' time is the test's; the frames run on their own
        page.view->play(rightAnswer);
        QVERIFY(page.view->isVisible());
        QVERIFY(page.view->opacity() < 1);
        QVERIFY(time.waitForStarted());

        time.advanceMs(CelebrationView::fadeInMs);
        QCOMPARE(page.view->opacity(), 1.0);
        time.advanceMs(CelebrationView::holdMs / 2);
        QVERIFY(page.view->isVisible());
        QTRY_VERIFY(page.view->currentFrame() > 0);
        QVERIFY(coverage(page.view->grab().toImage()) > 0.02);

        // Never before its time is up.
        time.advanceMs(CelebrationView::holdMs - CelebrationView::holdMs / 2 + CelebrationView::fadeOutMs - 60);
        QVERIFY(page.view->isVisible());
        QCOMPARE(finished.count(), 0);
        // These last 60 ms reach exactly fadeInMs + holdMs + fadeOutMs, where the view hides and
        // finishes.
        time.advanceMs(60);
        QVERIFY(!page.view->isVisible());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(page.view->opacity(), 0.0);
    }

    void playingAgainStartsAfreshWithTheNewAsset()
    {
        Page page;
        QSignalSpy finished(page.view, &CelebrationView::finished);
        AnimationClock time;
        page.view->play(rightAnswer);
        QVERIFY(time.waitForStarted());
        // This stops halfway through the fade-out, so the second play must lower the opacity again
        // and start near the first frame.
        time.advanceMs(CelebrationView::fadeInMs + CelebrationView::holdMs + CelebrationView::fadeOutMs / 2);   // into the fade-out
        QVERIFY(page.view->opacity() < 1);

        page.view->play(fireworks);
        QCOMPARE(page.view->assetName(), fireworks);
        QVERIFY(page.view->opacity() < 1);
        // A few frames are allowed because the frames run on their own timer, not on the test's
        // clock.
        QVERIFY(page.view->currentFrame() < 5);
        QVERIFY(time.waitForStarted());
        // The whole time again, from the new start.
        time.advanceMs(CelebrationView::fadeInMs + CelebrationView::holdMs + CelebrationView::fadeOutMs - 60);
        QVERIFY(page.view->isVisible());
        time.advanceMs(60);
        QVERIFY(!page.view->isVisible());
        QCOMPARE(finished.count(), 1);
    }

    void anUnreadableAssetShowsNothing()
    {
        Page page;
        // The expected debug message is kept out of the output, and the test fails if it is not
        // logged.
        QTest::ignoreMessage(QtDebugMsg, "Animation error: no asset assets/image/Balloons.json");
        page.view->play(QStringLiteral("assets/image/Balloons.json"));
        QVERIFY(!page.view->isVisible());
        QVERIFY(!page.view->isPlaying());
    }

    void clicksAndTouchesReachThePageBelow()
    {
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(&page.window));
        page.view->play(rightAnswer);
        // Real timers run here, so the test waits up to three seconds for the fade-in to finish.
        QTRY_COMPARE_WITH_TIMEOUT(page.view->opacity(), 1.0, 3000);
        const QPoint middle = page.view->geometry().center();
        // Hit testing at the view's centre finds the button, not the view.
        QCOMPARE(page.window.childAt(middle), page.button);

        QSignalSpy clicked(page.button, &QPushButton::clicked);
        // The click goes through the window handle, so it reaches whichever widget is under the
        // point.
        QTest::mouseClick(page.window.windowHandle(), Qt::LeftButton, {}, middle);
        QCOMPARE(clicked.count(), 1);

        const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
        QTest::touchEvent(&page.window, touchScreen.get()).press(0, middle);
        QTest::touchEvent(&page.window, touchScreen.get()).release(0, middle);
        // The touch press and release must also click the button; QTRY waits in case the click
        // arrives after the calls return.
        QTRY_COMPARE(clicked.count(), 2);
    }
};

QTEST_MAIN(CelebrationViewTest)
#include "tst_celebration_view.moc"
