#pragma once

#include "widgets/video/embedded_video_player.h"

class QWebEngineProfile;
class QWebEngineView;

// The program's embedded player: a web view of our player page, which loads
// YouTube's IFrame player API (BuildSettings::youtubePlayerApi; the local
// back-end serves a stand-in) and plays the video as soon as it is ready.
// Position and duration are read from the page with runJavaScript.
//
// The page is given the video identifier as a JSON string through script,
// never inside its markup. The view keeps no cookies or storage on disk
// (an off-the-record profile of its own) and plays without a click.
class WebVideoPlayer : public EmbeddedVideoPlayer {
    Q_OBJECT

public:
    explicit WebVideoPlayer(QWidget* parent = nullptr);
    ~WebVideoPlayer() override;

    void load(const QString& videoId) override;
    Task<Result<double>> currentTime() override;
    Task<Result<double>> duration() override;

    QWebEngineView* view() const { return m_view; }

private:
    Task<Result<double>> ask(const QString& script);
    void startVideo();

    QWebEngineProfile* m_profile;
    QWebEngineView* m_view;
    bool m_pageLoaded = false;
    QString m_videoId;
};

// The library's entry point, found by EmbeddedVideoPlayer::create().
class WebVideoPlayerPlugin : public QObject, public EmbeddedVideoPlayerPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KorvaniEmbeddedVideoPlayerPlugin_iid)
    Q_INTERFACES(EmbeddedVideoPlayerPlugin)

public:
    EmbeddedVideoPlayer* createPlayer(QWidget* parent) override { return new WebVideoPlayer(parent); }
};
