#include "widgets/theme/app_theme.h"
#include "presentation/features/auth/splash_screen_content.h"
#include "support/test_environment.h"
#include "widgets/glow.h"
#include "widgets/rotating_particles.h"

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// A plain child that counts how often it is painted.
class PaintCounter : public QWidget {
public:
    explicit PaintCounter(QSize size) { setFixedSize(size); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

const ParticleDot& dot(const std::vector<ParticleDot>& dots, bool outer, int index)
{
    for (const ParticleDot& candidate : dots) {
        if (candidate.outer == outer && candidate.index == index)
            return candidate;
    }
    qFatal("no such dot");
    Q_UNREACHABLE();
}

bool near(const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-6; }

// The page with its two lights as the look describes them, worked out
// directly for one pixel: circles 400 across blurred with sigma 100, their
// boxes 150 pixels beyond the top-left and bottom-right corners, laid over the
// page colour one after the other.
class PageWithLights {
public:
    PageWithLights(QSize size, bool dark) : m_size(size), m_dark(dark)
    {
        for (int d = 0; d <= 501; ++d)
            m_strength.push_back(Glow::blurredDiscStrength(d, 200, 100));
    }

    QColor at(int x, int y) const
    {
        struct Light {
            QPointF centre;
            QColor color;
            qreal opacity;
        };
        const Light lights[] = {
            {QPointF(50, 50), QColor(0x4F, 0x46, 0xE5), m_dark ? 0.15 : 0.08},
            {QPointF(m_size.width() - 50, m_size.height() - 50), QColor(0x81, 0x8C, 0xF8), m_dark ? 0.12 : 0.08},
        };
        const QColor page = m_dark ? QColor(0x0D, 0x0E, 0x15) : QColor(0xF1, 0xF5, 0xF9);
        qreal r = page.red(), g = page.green(), b = page.blue();
        for (const Light& light : lights) {
            const qreal a = light.opacity * strength(QLineF(QPointF(x + 0.5, y + 0.5), light.centre).length());
            r += (light.color.red() - r) * a;
            g += (light.color.green() - g) * a;
            b += (light.color.blue() - b) * a;
        }
        return QColor(qRound(r), qRound(g), qRound(b));
    }

private:
    qreal strength(qreal distance) const
    {
        if (distance >= m_strength.size() - 1)
            return 0;
        const int lower = int(distance);
        const qreal part = distance - lower;
        return m_strength[lower] * (1 - part) + m_strength[lower + 1] * part;
    }

    QSize m_size;
    bool m_dark;
    std::vector<qreal> m_strength;
};

} // namespace

class SplashTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dotsAtTheStart()
    {
        const auto dots = RotatingParticles::dotsAt(0);
        QCOMPARE(dots.size(), size_t(8 + 6));

        // Outer dot 0 lies 68 pixels right of the centre, dot 2 below it (y points down).
        QVERIFY(near(dot(dots, true, 0).offset, QPointF(68, 0)));
        QVERIFY(near(dot(dots, true, 2).offset, QPointF(0, 68)));
        QVERIFY(near(dot(dots, true, 4).offset, QPointF(-68, 0)));
        QCOMPARE(dot(dots, true, 0).diameter, 8.0);
        QCOMPARE(dot(dots, true, 1).diameter, 5.0);
        QCOMPARE(dot(dots, true, 0).opacity, 0.6);

        // Inner dot 0 at 45 degrees below-right, 44.2 from the centre.
        const ParticleDot& inner = dot(dots, false, 0);
        const qreal side = 44.2 / M_SQRT2;
        QVERIFY(near(inner.offset, QPointF(side, side)));
        QCOMPARE(inner.diameter, 5.0);
        QCOMPARE(inner.opacity, 0.5);
        // Inner dot 3 is opposite, breathing out to sin(3) x 15 + 44.2.
        const qreal out = (qSin(3.0) * 15 + 44.2) / M_SQRT2;
        QVERIFY(near(dot(dots, false, 3).offset, QPointF(-out, -out)));
    }

    void ringsTurnOppositeWaysWithinTheirBounds()
    {
        // A quarter turn on: the outer ring clockwise on the screen, the inner one back.
        const auto quarter = RotatingParticles::dotsAt(0.25);
        QVERIFY(near(dot(quarter, true, 0).offset, QPointF(0, 68)));
        const QPointF inner = dot(quarter, false, 0).offset;
        QCOMPARE(qAtan2(inner.y(), inner.x()), M_PI / 4 - 0.7 * M_PI / 2);

        // A whole turn brings the outer ring back.
        for (int i = 0; i < 8; ++i) {
            QVERIFY(near(dot(RotatingParticles::dotsAt(1), true, i).offset,
                         dot(RotatingParticles::dotsAt(0), true, i).offset));
        }

        for (int step = 0; step <= 1000; ++step) {
            for (const ParticleDot& d : RotatingParticles::dotsAt(step / 1000.0)) {
                const qreal distance = QLineF(QPointF(), d.offset).length();
                if (d.outer) {
                    QVERIFY(qAbs(distance - 68) < 1e-9);
                    QVERIFY(d.opacity >= 0.4 - 1e-9 && d.opacity <= 0.8 + 1e-9);
                } else {
                    QVERIFY(distance >= 29.2 - 1e-9 && distance <= 59.2 + 1e-9);
                    QVERIFY(d.opacity >= 0.1 - 1e-9 && d.opacity <= 0.9 + 1e-9);
                }
            }
        }
    }

    void dotsReachBeyondTheChild()
    {
        auto* child = new PaintCounter(QSize(40, 40));
        RotatingParticles particles(child);
        particles.freezeAt(0);
        QVERIFY(particles.width() > 2 * 68 && particles.height() > 2 * 68);

        QImage picture(particles.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        particles.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        const QPoint centre = QRect(QPoint(), particles.size()).center();
        QVERIFY(!child->geometry().contains(centre + QPoint(68, 0)));
        // Outer dot 0: green, fully inside the picture, not cut at the child's edge.
        const QColor atDot = picture.pixelColor(centre + QPoint(68, 0));
        QVERIFY2(atDot.alpha() > 100 && atDot.green() > atDot.red() && atDot.green() > atDot.blue(),
                 qPrintable(atDot.name(QColor::HexArgb)));
        // Its glow fades away beside it.
        QVERIFY(picture.pixelColor(centre + QPoint(68 + 12, 0)).alpha() < atDot.alpha());
    }

    void onlyTheDotsRepaintWhileTheyTurn()
    {
        // A child small enough that the dots and their glows never cross it.
        auto* child = new PaintCounter(QSize(16, 16));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* particles = new RotatingParticles(child);
        layout->addWidget(particles);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(child->paints > 0);
        QVERIFY(particles->isTurning());

        const int paintsBefore = child->paints;
        const qreal start = particles->progress();
        QTest::qWait(300);
        QVERIFY(particles->progress() != start);
        QCOMPARE(child->paints, paintsBefore);
        QCOMPARE(particles->child(), child);

        // Hidden, it stops turning; shown again, it goes on from where it was.
        particles->hide();
        QVERIFY(!particles->isTurning());
        const qreal pausedAt = particles->progress();
        QTest::qWait(100);
        QCOMPARE(particles->progress(), pausedAt);
        particles->show();
        QVERIFY(particles->isTurning());
    }

    void firstFrameIsThePageAndItsLights_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QSize>("size");
        QTest::newRow("light, wide") << false << QSize(1280, 800);
        QTest::newRow("dark, wide") << true << QSize(1280, 800);
        // The lights overlap in the smallest window.
        QTest::newRow("light, smallest") << false << QSize(360, 560);
        QTest::newRow("dark, smallest") << true << QSize(360, 560);
        QTest::newRow("dark, odd size") << true << QSize(1001, 777);
    }

    void firstFrameIsThePageAndItsLights()
    {
        QFETCH(bool, dark);
        QFETCH(QSize, size);
        SplashScreenContent splash;
        AppTheme::applyTo(&splash, dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        splash.resize(size);
        // Never shown, its entrance has not begun: it draws what its first frame shows.
        QCOMPARE(splash.entranceElapsed(), 0);
        const QImage picture = splash.grab().toImage();
        QCOMPARE(picture.size(), size);

        // Every pixel within one step of the lights worked out directly (the
        // dither moves a channel by one step at most).
        const PageWithLights expected(size, dark);
        int worst = 0;
        QPoint worstAt;
        for (int y = 0; y < size.height(); y += 1) {
            for (int x = 0; x < size.width(); x += 1) {
                const QColor shown = picture.pixelColor(x, y);
                const QColor wanted = expected.at(x, y);
                const int difference = qMax(qAbs(shown.red() - wanted.red()),
                                            qMax(qAbs(shown.green() - wanted.green()), qAbs(shown.blue() - wanted.blue())));
                if (difference > worst) {
                    worst = difference;
                    worstAt = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("off by %1 at (%2, %3): %4, not %5")
                                            .arg(worst).arg(worstAt.x()).arg(worstAt.y())
                                            .arg(picture.pixelColor(worstAt).name(), expected.at(worstAt.x(), worstAt.y()).name())));
        // The lights show: the top-left corner is tinted well away from the page colour.
        const QColor page = dark ? QColor(0x0D, 0x0E, 0x15) : QColor(0xF1, 0xF5, 0xF9);
        QVERIFY(qAbs(picture.pixelColor(20, 20).red() - page.red()) >= 5);
    }

    void splashFollowsTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("light") << false << QRgb(0xFFF1F5F9);
        QTest::newRow("dark") << true << QRgb(0xFF0D0E15);
    }

    void splashFollowsTheTheme()
    {
        QFETCH(bool, dark);
        QFETCH(QRgb, background);
        TestEnvironment environment;

        QWidget host;
        AppTheme::applyTo(&host, dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* splash = new SplashScreenContent;
        layout->addWidget(splash);
        host.resize(1280, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(splash->entranceElapsed(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(splash->entranceElapsed(), SplashScreenContent::entranceMs, 5000);

        const QImage picture = splash->grab().toImage();
        // The corners away from the two lights are the plain page colour.
        QCOMPARE(picture.pixel(picture.width() - 1, 0), background);
        QCOMPARE(picture.pixel(0, picture.height() - 1), background);
        // The top-left light tints its corner with indigo.
        const QColor lit = picture.pixelColor(20, 20);
        QVERIFY(lit != QColor::fromRgb(background));
        QVERIFY(lit.blue() > lit.green());

        // The logo sits in the middle, 130 across.
        const QRect logo = splash->sharedLogoRect();
        QCOMPARE(logo.size(), QSize(SplashScreenContent::logoSize, SplashScreenContent::logoSize));
        QVERIFY(qAbs(logo.center().x() - splash->width() / 2) <= 1);
        QVERIFY(logo.center().y() < splash->height() / 2);
    }
};

QTEST_MAIN(SplashTest)
#include "tst_splash.moc"
