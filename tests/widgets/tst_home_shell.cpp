#include "widgets/home_shell.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/breakpoints.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

// A home that notes each layout the shell asks it for and fills the content
// area with one page per layout.
class NotingHome : public HomeShell {
public:
    explicit NotingHome(Measure measure = Measure::self) : HomeShell({.measure = measure, .contentName = QStringLiteral("area")})
    {
        setBars(new ScreenTitleBar(QStringLiteral("Home")), new QWidget);
    }

    using HomeShell::followWidth;
    QList<bool> layouts;

protected:
    void layoutChanged(bool wide) override
    {
        layouts.append(wide);
        delete m_page;
        m_page = new QWidget;
        content()->addWidget(m_page);
    }

private:
    QWidget* m_page = nullptr;
};

bool barShown(const QWidget* home) { return home->findChild<ScreenTitleBar*>()->isVisibleTo(home); }

} // namespace

class TestHomeShell : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 900 pixels is narrow, 901 wide; the home is asked for a layout once at
    // the start and once per crossing, never for a resize on the same side.
    void theLayoutChangesOnlyAcrossTheBreakpoint()
    {
        NotingHome home;
        home.resize(Breakpoints::wideAbove, 600);
        home.show();
        QVERIFY(QTest::qWaitForWindowExposed(&home));
        QVERIFY(home.layouts.isEmpty());   // not following yet
        home.followWidth();
        QCOMPARE(home.layouts, QList<bool>{false});
        QVERIFY(!home.isLaidOutWide());
        QVERIFY(barShown(&home));

        const auto resizeTo = [&home](int width) {
            home.resize(width, 600);
            return QTest::qWaitFor([&] { return home.width() == width; });
        };
        QVERIFY(resizeTo(Breakpoints::wideAbove + 1));
        QVERIFY(resizeTo(1280));
        QCOMPARE(home.layouts, (QList<bool>{false, true}));
        QVERIFY(home.isLaidOutWide());
        QVERIFY(!barShown(&home));

        QVERIFY(resizeTo(700));
        QVERIFY(resizeTo(Breakpoints::wideAbove));
        QCOMPARE(home.layouts, (QList<bool>{false, true, false}));
        QCOMPARE(home.contentArea()->objectName(), QStringLiteral("area"));
        QCOMPARE(home.content()->count(), 1);
    }

    // Measured by the window, a home narrower than its window is wide when the window is.
    void aHomeMeasuredByItsWindowFollowsTheWindow()
    {
        QWidget window;
        window.resize(1000, 600);
        auto* home = new NotingHome(HomeShell::Measure::window);
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(200, 0, 0, 0);
        layout->addWidget(home);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(home->width(), 800);
        home->followWidth();
        QCOMPARE(home->layouts, QList<bool>{true});
        window.resize(900, 600);
        QTRY_COMPARE(home->layouts, (QList<bool>{true, false}));
    }
};

QTEST_MAIN(TestHomeShell)
#include "tst_home_shell.moc"
