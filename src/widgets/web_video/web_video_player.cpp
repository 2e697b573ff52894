#include "widgets/web_video/web_video_player.h"

#include "core/json/json.h"
#include "platform/environment.h"

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>

// Qt GUI's setter of the application's shared graphics context, which the
// application object otherwise makes at start-up when asked to
// (Qt::AA_ShareOpenGLContexts). Exported by Qt GUI; its declaration lives
// among Qt's private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

QOpenGLContext* sharedContext = nullptr;

// QtWebEngine draws through a graphics context shared with the window's, and
// without one it cannot start. Made at start-up it would cost more than the
// rest of start-up (about 50 ms and 55 MB with Mesa), so it is made here,
// before the first player: no context of the window exists yet to share
// with it. It lives until the application object goes.
void shareGraphicsContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;   // made at start-up after all
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    sharedContext = new QOpenGLContext;
    sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    if (!sharedContext->create())
        qWarning("The video player's shared graphics context could not be made");
    qt_gl_set_global_share_context(sharedContext);
    qAddPostRoutine([] {
        qt_gl_set_global_share_context(nullptr);
        delete sharedContext;
        sharedContext = nullptr;
    });
}

// Our player page, with the address of the player API put in.
QString playerPage(const QString& playerApi)
{
    QFile page(QStringLiteral(":/web_video/player_page.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll()).replace(QStringLiteral("{{PLAYER_API}}"), playerApi.toHtmlEscaped());
}

} // namespace

WebVideoPlayer::WebVideoPlayer(QWidget* parent)
    : EmbeddedVideoPlayer(parent), m_profile((shareGraphicsContexts(), new QWebEngineProfile(this))),
      m_view(new QWebEngineView(m_profile, this))
{
    setObjectName(QStringLiteral("webVideoPlayer"));
    m_view->setObjectName(QStringLiteral("webVideoView"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    QWebEngineSettings* settings = m_view->settings();
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        m_pageLoaded = ok;
        startVideo();
    });
}

WebVideoPlayer::~WebVideoPlayer()
{
    // The page goes before its profile.
    delete m_view;
}

void WebVideoPlayer::load(const QString& videoId)
{
    m_videoId = videoId;
    if (m_pageLoaded) {
        startVideo();
        return;
    }
    // The page's origin is the server's, so YouTube sees where it is embedded.
    const BuildSettings& settings = Environment::instance().settings();
    m_view->setHtml(playerPage(settings.youtubePlayerApi), QUrl(settings.serverOrigin() + QLatin1Char('/')));
}

void WebVideoPlayer::startVideo()
{
    if (!m_pageLoaded || m_videoId.isEmpty())
        return;
    const QString id = QString::fromUtf8(Json::write(JsonArray{m_videoId}));
    m_view->page()->runJavaScript(QStringLiteral("korvaniPlayer.load(%1[0]);").arg(id));
}

Task<Result<double>> WebVideoPlayer::currentTime() { return ask(QStringLiteral("korvaniPlayer.currentTime()")); }

Task<Result<double>> WebVideoPlayer::duration() { return ask(QStringLiteral("korvaniPlayer.duration()")); }

Task<Result<double>> WebVideoPlayer::ask(const QString& script)
{
    Promise<Result<double>> answer;
    if (!m_pageLoaded) {
        answer.finish(Result<double>::failure(QStringLiteral("the player page is not loaded")));
        return answer.task();
    }
    // The page answers later; should the view go first, the answer is empty.
    m_view->page()->runJavaScript(script, [answer](const QVariant& value) {
        bool ok = false;
        const double seconds = value.toDouble(&ok);
        if (!value.isValid() || value.isNull() || !ok || !std::isfinite(seconds))
            answer.finish(Result<double>::failure(QStringLiteral("the player has no answer yet")));
        else
            answer.finish(Result<double>::success(seconds));
    });
    return answer.task();
}
