/*
 * Drives the application window so screens can be captured. Sign-in data goes into the stored
 * token and the key-value store while the window is still hidden; then the window is shown,
 * start-up is waited on, buttons are clicked and the event loop is run until work has landed. grab
 * waits for visible PDF pages to be drawn, then paints visible child windows onto the window's
 * picture. m_shown sets the order: show runs only once, and signIn aborts once the window is
 * shown.
 */
#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "platform/environment.h"
#include "core/json/json.h"
#include "platform/key_value_store.h"
#include "providers/auth_provider.h"
#include "platform/stored_token.h"
#include "widgets/pdf/pdf_page_layout.h"
#include "widgets/pdf/pdf_pages_view.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <functional>

namespace {

// Runs the event loop until `condition` holds or `timeoutMs` has passed.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // The deadline is checked only between polls. Each pass runs a nested loop for 5 ms, so
        // timers and queued signals keep firing while the condition is pending.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A user record like the server's sign-in reply, one per role.
JsonObject userOf(const QString& role)
{
    struct Person {
        const char* role;
        const char* id;
        const char* name;
        const char* email;
    };
    static const Person people[] = {
        {"STUDENT", "u-student-1", "Asha Student", "student@korvani.test"},
        {"TUTOR", "u-tutor-1", "Ravi Tutor", "tutor@korvani.test"},
        {"MENTOR", "u-mentor-1", "Meera Mentor", "mentor@korvani.test"},
        {"ADMIN", "u-admin-1", "Arun Admin", "admin@korvani.test"},
    };
    // Roles match exactly and are case-sensitive. An unlisted role such as "GUEST" falls through
    // to the generic record, which still carries that role.
    for (const Person& person : people) {
        if (role == QLatin1String(person.role)) {
            return {{QStringLiteral("_id"), QLatin1String(person.id)},
                    {QStringLiteral("name"), QLatin1String(person.name)},
                    {QStringLiteral("email"), QLatin1String(person.email)},
                    {QStringLiteral("role"), role}};
        }
    }
    return {{QStringLiteral("_id"), QStringLiteral("u-other-1")},
            {QStringLiteral("name"), QStringLiteral("Sample User")},
            {QStringLiteral("email"), QStringLiteral("user@korvani.test")},
            {QStringLiteral("role"), role}};
}

// Whether every PDF page view on show has drawn the pages it shows: they are
// rendered off the UI thread, later on a loaded machine.
bool pdfPagesDrawn(const QWidget& window)
{
    const QList<PdfPagesView*> views = window.findChildren<PdfPagesView*>();
    for (const PdfPagesView* view : views) {
        // Hidden views and views whose document is not ready are skipped, so a view that is still
        // loading never holds up a grab.
        if (!view->isVisible() || !view->isDocumentReady())
            continue;
        const QRectF shown(view->viewport()->rect());
        // A page counts only if its area on the viewport meets the visible rect, so pages scrolled
        // out of sight are never waited for.
        for (int page = 0; page < view->layout().pageCount(); ++page) {
            if (view->pageOnViewport(page).intersects(shown) && !view->isPageRendered(page))
                return false;
        }
    }
    return true;
}

} // namespace

ScreenDriver::ScreenDriver(LearningPlatformApp& window) : m_window(window) {}

AuthWrapper& ScreenDriver::root() const
{
    auto* root = m_window.findChild<AuthWrapper*>();
    // qFatal ends the process, so every caller gets a valid reference.
    if (!root)
        qFatal("render-screen: the window has no application root");
    return *root;
}

void ScreenDriver::signIn(const QString& role)
{
    // The token and user have to be stored before the window is shown; calling this afterwards
    // aborts the run.
    if (m_shown)
        qFatal("render-screen: sign in before the window is shown");
    auto& environment = Environment::instance();
    environment.storedToken().write(QStringLiteral("render-screen-token"));
    environment.keyValueStore().setString(QString::fromLatin1(AuthProvider::userKey),
                                          QString::fromUtf8(Json::write(userOf(role))));
}

void ScreenDriver::show()
{
    if (m_shown)
        return;
    m_shown = true;
    m_window.show();
    QCoreApplication::processEvents();
}

void ScreenDriver::finishStartUp()
{
    // The splash's minimum time is cut short; start-up begins after the root's first frame.
    AuthWrapper::setMinimumSplashDuration(0);
    // show does nothing if the window is already shown, so an entry may show it before calling
    // this.
    show();
    AuthWrapper& app = root();
    // Start-up gets 5000 ms; a timeout aborts instead of capturing a half-started window.
    if (!waitFor([&] { return app.isInitialized(); }, 5000))
        qFatal("render-screen: start-up did not end");
    QCoreApplication::processEvents();
}

void ScreenDriver::click(const QString& objectName)
{
    auto* button = m_window.findChild<QAbstractButton*>(objectName);
    if (!button)
        qFatal("render-screen: no button named %s on the window", qPrintable(objectName));
    button->click();
    QCoreApplication::processEvents();
}

void ScreenDriver::settle(int milliseconds)
{
    QEventLoop loop;
    // Negative values clamp to 0, so settle(-5) still runs one pass of the loop.
    QTimer::singleShot(qMax(0, milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
    // Objects queued with deleteLater are deleted here, so widgets being torn down are gone before
    // the next capture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QPixmap ScreenDriver::grab() const
{
    if (!pdfPagesDrawn(m_window)) {
        // The result is ignored: after 20000 ms the capture goes ahead with whatever pages are
        // drawn.
        waitFor([this] { return pdfPagesDrawn(m_window); }, 20000);
        QCoreApplication::processEvents();
    }
    QPixmap picture = m_window.grab();
    QPainter painter(&picture);
    const QList<QWidget*> children = m_window.findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (!child->isWindow() || !child->isVisible())
            continue;
        // A child window's geometry is on the screen; the window manager
        // would frame it, here a thin outline stands in for the frame.
        const QRect area(m_window.mapFromGlobal(child->geometry().topLeft()), child->size());
        painter.drawPixmap(area.topLeft(), child->grab());
        painter.setPen(QColor(128, 128, 128, 140));
        painter.setBrush(Qt::NoBrush);
        // Widening the rect one pixel up and left puts the one-pixel outline just outside the
        // child's picture on every side.
        painter.drawRect(area.adjusted(-1, -1, 0, 0));
    }
    return picture;
}
