#pragma once

#include "platform/video/video_playback.h"

#include <QWidget>

#include <functional>

// An embedded YouTube player: a view that loads one video, plays it at once,
// and answers where playback is and how long the video lasts. Closing it
// (destroying the widget) stops playback.
//
// The program's player is the web player (QtWebEngine with YouTube's IFrame
// player API), built as a library of its own and loaded when the first video
// opens, so the engine costs nothing at start-up. Where it cannot be loaded,
// create() gives a view that says so and answers no question.
//
//     auto* player = EmbeddedVideoPlayer::create();
//     player->load(videoId);
//     player->currentTime().then(this, [](const Result<double>& seconds) { ... });
class EmbeddedVideoPlayer : public QWidget, public VideoPlayback {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Loads the video `videoId` (11 characters) and starts playing it.
    virtual void load(const QString& videoId) = 0;

    // Makes the program's player (or the one a test set).
    static EmbeddedVideoPlayer* create(QWidget* parent = nullptr);
    // Replaces how players are made (tests, the screen renderer); an empty
    // factory brings back the program's player.
    using Factory = std::function<EmbeddedVideoPlayer*(QWidget* parent)>;
    static void setFactory(Factory factory);
    // Why the web player is not available ("" when it is); loads it if it
    // was not loaded yet.
    static QString webPlayerProblem();
};

// What the web player's library offers (a Qt plugin).
class EmbeddedVideoPlayerPlugin {
public:
    virtual ~EmbeddedVideoPlayerPlugin() = default;
    virtual EmbeddedVideoPlayer* createPlayer(QWidget* parent) = 0;
};

#define KorvaniEmbeddedVideoPlayerPlugin_iid "org.korvani.EmbeddedVideoPlayerPlugin/1.0"
Q_DECLARE_INTERFACE(EmbeddedVideoPlayerPlugin, KorvaniEmbeddedVideoPlayerPlugin_iid)
