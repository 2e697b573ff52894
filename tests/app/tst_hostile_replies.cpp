#include "app/auth_wrapper.h"
#include "widgets/navigation/message_bar.h"
#include "presentation/features/auth/login_screen.h"
#include "presentation/features/auth/update_dialog.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/error_box.h"
#include "widgets/network_image_loader.h"
#include "widgets/text_field.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// What a hostile server on loopback sends, and what the client makes of it:
// markup in texts is shown as written and loads nothing, a release note of a
// megabyte is cut short, and a picture that never ends gives up on time.
namespace {

// A local picture that markup in a text might try to load: solid magenta,
// a colour nothing else on these screens has.
QTemporaryDir folder;
QString probePath() { return folder.filePath(QStringLiteral("probe.png")); }

QString markup()
{
    return QStringLiteral("<img src=\"file://%1\" width=\"60\" height=\"60\"><b>Bold</b> Name").arg(probePath());
}

// Whether `widget`, drawn now, shows any of the probe's pixels.
bool showsProbe(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 230 && c.blue() > 230 && c.green() < 30)
                return true;
        }
    }
    return false;
}

using Check = void (*)(TestApp& app);

void nameIsShownAsWritten(TestApp& app)
{
    QVERIFY(app.openWindow());
    QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
    QVERIFY(finishes(app.auth().login(QStringLiteral("tutor@example.org"), QStringLiteral("secret"))));
    QVERIFY(app.waitForRoute(AuthWrapper::Route::TutorHome));

    auto* user = child<QLabel>(&app.root(), QStringLiteral("userLine"));
    QCOMPARE(user->text(), markup() + QStringLiteral(" · tutor@example.org"));
    QVERIFY(!showsProbe(user));

    MessageBar* bar = MessageBar::showSuccess(&app.window(), QStringLiteral("Welcome, ") + *app.auth().userName());
    QCOMPARE(bar->text(), QStringLiteral("Welcome, ") + markup());
    QVERIFY(!showsProbe(bar));
}

void refusalIsShownAsWritten(TestApp& app)
{
    QVERIFY(app.openWindow());
    QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
    QWidget* screen = app.root().currentScreen();
    child<TextField>(screen, QStringLiteral("emailField"))->lineEdit()->setText(QStringLiteral("a@example.org"));
    child<TextField>(screen, QStringLiteral("passwordField"))->lineEdit()->setText(QStringLiteral("secret"));
    QTest::mouseClick(child<QWidget>(screen, QStringLiteral("signIn")), Qt::LeftButton);

    QTRY_COMPARE(qobject_cast<LoginScreen*>(screen)->errorMessage(), std::optional<QString>(markup()));
    auto* box = child<ErrorBox>(screen, QStringLiteral("errorBox"));
    QVERIFY(!showsProbe(box));
}

void longNotesAreCutShort(TestApp& app)
{
    QVERIFY(app.openWindow());
    UpdateDialog* dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = app.window().findChild<UpdateDialog*>()) && dialog->isVisible(), 15000);
    const QString shown = child<QLabel>(dialog, QStringLiteral("releaseNotes"))->text();
    QVERIFY2(shown.size() <= UpdateDialog::maxShownChars + 1, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.size() > UpdateDialog::maxShownChars * 9 / 10);
    QVERIFY(shown.startsWith(QStringLiteral("Fixed line 1 of many.\nFixed line 2 of many.")));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    dialog->reject();
}

// A picture the loader must give up on, with the message that says why.
void pictureFails(TestApp& app, const QString& path, const QString& message)
{
    NetworkImageLoader loader;
    loader.setDeadlineMs(1000);
    const Task<PictureResult> picture = loader.load(app.server().origin() + path);
    QVERIFY(finishes(picture));
    QVERIFY(!picture.result().ok());
    QCOMPARE(picture.result().error(), message);
}

void tricklingPictureRunsOutOfTime(TestApp& app)
{
    pictureFails(app, QStringLiteral("/uploads/slow.png"), QStringLiteral("The picture is too large or took too long"));
}

void hugePictureIsNotRead(TestApp& app)
{
    pictureFails(app, QStringLiteral("/uploads/huge.png"), QStringLiteral("The picture is too large or took too long"));
}

QByteArray signInReply(const QString& name)
{
    QJsonObject user{{QStringLiteral("id"), QStringLiteral("u1")},
                     {QStringLiteral("role"), QStringLiteral("TUTOR")},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("email"), QStringLiteral("tutor@example.org")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("token"), QStringLiteral("t-1")}, {QStringLiteral("user"), user}})
        .toJson(QJsonDocument::Compact);
}

QByteArray message(const QString& text)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("message"), text}}).toJson(QJsonDocument::Compact);
}

QByteArray megabyteOfNotes()
{
    QString notes;
    for (int line = 1; notes.size() < 1024 * 1024; ++line)
        notes += QStringLiteral("Fixed line %1 of many.\n").arg(line);
    return QJsonDocument(QJsonObject{{QStringLiteral("latestBuildCode"), 7},
                                     {QStringLiteral("latestVersion"), QStringLiteral("1.0.7")},
                                     {QStringLiteral("releaseNotes"), notes}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

Q_DECLARE_METATYPE(TestHttpServer::Reply)
Q_DECLARE_METATYPE(Check)

class HostileRepliesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AuthWrapper::setMinimumSplashDuration(0);
        QImage probe(60, 60, QImage::Format_RGB32);
        probe.fill(QColor(255, 0, 255));
        QVERIFY(probe.save(probePath()));
    }

    void hostileReply_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<TestHttpServer::Reply>("reply");
        QTest::addColumn<Check>("check");

        const QString login = QStringLiteral("POST /api/auth/login");
        TestHttpServer::Reply trickle{200, QByteArray(4096, 'x'), "image/png"};
        trickle.trickleMs = 50;   // 4096 bytes: over three minutes, never quiet

        QTest::newRow("markup in the user's name, on the home screen and in a message bar")
            << login << TestHttpServer::Reply{200, signInReply(markup())} << Check(nameIsShownAsWritten);
        QTest::newRow("markup in a refusal, in the red box")
            << login << TestHttpServer::Reply{401, message(markup())} << Check(refusalIsShownAsWritten);
        QTest::newRow("release notes of a megabyte")
            << QStringLiteral("GET /api/updates/windows") << TestHttpServer::Reply{200, megabyteOfNotes()}
            << Check(longNotesAreCutShort);
        QTest::newRow("a picture that trickles in for minutes")
            << QStringLiteral("GET /uploads/slow.png") << trickle << Check(tricklingPictureRunsOutOfTime);
        QTest::newRow("a picture over 32 MB")
            << QStringLiteral("GET /uploads/huge.png")
            << TestHttpServer::Reply{200, QByteArray(NetworkImageLoader::maxBodyBytes + 1, 'x'), "image/png"}
            << Check(hugePictureIsNotRead);
    }

    void hostileReply()
    {
        QFETCH(QString, route);
        QFETCH(TestHttpServer::Reply, reply);
        QFETCH(Check, check);

        TestApp app;
        app.server().on(route, reply);
        check(app);
    }
};

QTEST_MAIN(HostileRepliesTest)
#include "tst_hostile_replies.moc"
