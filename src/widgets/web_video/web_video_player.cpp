/*
 * Shows YouTube videos in a web view running a bundled player page, and relays questions about
 * playback to script on that page. load stores the video id and, the first time, puts the page in
 * the view. When the page finishes loading, startVideo hands the stored id to the page's player;
 * later loads go straight to startVideo. currentTime and duration both go through ask, which runs
 * a script and turns its reply into a number or a failure.
 */
#include "widgets/web_video/web_video_player.h"

#include "core/json/json.h"
#include "platform/environment.h"

#include <QFile>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>

namespace {

// Our player page, with the address of the player API put in.
QString playerPage(const QString& playerApi)
{
    QFile page(QStringLiteral(":/web_video/player_page.html"));
    // If the resource cannot be opened, the page is an empty string.
    if (!page.open(QIODevice::ReadOnly))
        return {};
    // The API address is HTML-escaped before it replaces the placeholder.
    return QString::fromUtf8(page.readAll()).replace(QStringLiteral("{{PLAYER_API}}"), playerApi.toHtmlEscaped());
}

} // namespace

WebVideoPlayer::WebVideoPlayer(QWidget* parent)
    : EmbeddedVideoPlayer(parent), m_profile(new QWebEngineProfile(this)), m_view(new QWebEngineView(m_profile, this))
{
    setObjectName(QStringLiteral("webVideoPlayer"));
    m_view->setObjectName(QStringLiteral("webVideoView"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    QWebEngineSettings* settings = m_view->settings();
    // Playback may start without a click, so startVideo plays the video at once.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // A failed load leaves m_pageLoaded false: ask then fails, and the next load() sets the
        // page again.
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
    // The id goes in as a one-element JSON array whose first element is taken, so quotes or
    // backslashes in it reach the script inside a string literal.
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
        // Only a valid, finite number counts as an answer; an empty, null, non-numeric or infinite
        // reply is a failure.
        if (!value.isValid() || value.isNull() || !ok || !std::isfinite(seconds))
            answer.finish(Result<double>::failure(QStringLiteral("the player has no answer yet")));
        else
            answer.finish(Result<double>::success(seconds));
    });
    return answer.task();
}
