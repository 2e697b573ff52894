#include "widgets/video/embedded_video_player.h"

#include "platform/plugin_loader.h"
#include "widgets/themed_label.h"

#include <QCoreApplication>
#include <QDebug>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QVBoxLayout>

// Qt GUI's setter of the application's shared graphics context, which the
// application object otherwise makes at start-up when asked to
// (Qt::AA_ShareOpenGLContexts). Exported by Qt GUI; its declaration lives
// among Qt's private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

QOpenGLContext* sharedContext = nullptr;

// QtWebEngine draws through a graphics context shared with the window's, and
// Qt 6.4's engine cannot start without one. Made at start-up it would cost
// more than the rest of start-up (about 50 ms and 55 MB with Mesa), so it is
// made here, before the web player's library is loaded: no context of the
// window exists yet to share with it. Where none can be made (offscreen) the
// engine draws without the GPU. It lives until the application object goes.
void shareGraphicsContexts()
{
    if (QOpenGLContext::globalShareContext())
        return;   // made at start-up after all
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);   // the window's own context shares it
    sharedContext = new QOpenGLContext;
    sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    sharedContext->create();
    qt_gl_set_global_share_context(sharedContext);
    qAddPostRoutine([] {
        qt_gl_set_global_share_context(nullptr);
        delete sharedContext;
        sharedContext = nullptr;
    });
}

// The view where the web player cannot be loaded: it says so, and every
// question fails with the reason.
class UnavailableVideoPlayer : public EmbeddedVideoPlayer {
public:
    UnavailableVideoPlayer(const QString& reason, QWidget* parent) : EmbeddedVideoPlayer(parent), m_reason(reason)
    {
        setObjectName(QStringLiteral("unavailableVideoPlayer"));
        auto* text = new ThemedLabel(QStringLiteral("The video player could not be started."), TextTone::text70);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(text);
    }

    void load(const QString&) override {}
    Task<Result<double>> currentTime() override { return Task<Result<double>>::ready(Result<double>::failure(m_reason)); }
    Task<Result<double>> duration() override { return Task<Result<double>>::ready(Result<double>::failure(m_reason)); }

private:
    QString m_reason;
};

EmbeddedVideoPlayer::Factory& testFactory()
{
    static EmbeddedVideoPlayer::Factory factory;
    return factory;
}

struct WebPlayerLibrary {
    EmbeddedVideoPlayerPlugin* plugin = nullptr;
    QString problem;
};

// The web player's library: linked in (a static build), or found beside the
// program or in the build's library folder, loaded once.
const WebPlayerLibrary& webPlayerLibrary()
{
    static const WebPlayerLibrary library = [] {
        shareGraphicsContexts();
        WebPlayerLibrary found;
        for (QObject* instance : QPluginLoader::staticInstances()) {
            if (auto* plugin = qobject_cast<EmbeddedVideoPlayerPlugin*>(instance)) {
                found.plugin = plugin;
                return found;
            }
        }
        QObject* instance = loadPluginInstance(QStringLiteral("korvani_web_video_player"), &found.problem);
        if ((found.plugin = qobject_cast<EmbeddedVideoPlayerPlugin*>(instance)))
            return found;
        if (instance)
            found.problem = QStringLiteral("the video player's library is of another version");
        qWarning().noquote() << QStringLiteral("The video player could not be loaded: ") + found.problem;
        return found;
    }();
    return library;
}

} // namespace

EmbeddedVideoPlayer* EmbeddedVideoPlayer::create(QWidget* parent)
{
    if (testFactory())
        return testFactory()(parent);
    const WebPlayerLibrary& library = webPlayerLibrary();
    if (library.plugin)
        return library.plugin->createPlayer(parent);
    return new UnavailableVideoPlayer(library.problem, parent);
}

void EmbeddedVideoPlayer::setFactory(Factory factory) { testFactory() = std::move(factory); }

QString EmbeddedVideoPlayer::webPlayerProblem() { return webPlayerLibrary().problem; }
