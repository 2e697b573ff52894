#include "app/after_first_frame.h"
#include "app/learning_platform_app.h"
#include "app/root_scope.h"
#include "core/async/worker_threads.h"
#include "platform/environment.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>

#include <memory>

#if defined(KORVANI_STATIC_VIDEO_PLAYER) || defined(KORVANI_STATIC_MEDIA)
#include <QtPlugin>
#endif
#ifdef KORVANI_STATIC_VIDEO_PLAYER
Q_IMPORT_PLUGIN(WebVideoPlayerPlugin)
#endif
#ifdef KORVANI_STATIC_MEDIA
Q_IMPORT_PLUGIN(MediaPlugin)
Q_IMPORT_PLUGIN(CameraPlugin)
#endif

int main(int argc, char* argv[])
{
    // Qt::AA_ShareOpenGLContexts, which the web video player's engine needs,
    // is not set here: it makes an OpenGL context as the application starts,
    // at a cost larger than the rest of start-up (about 50 ms and 55 MB on
    // Mesa). EmbeddedVideoPlayer makes that context when the first video
    // opens, just before it loads the player's library.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvani math learning"));
    QApplication::setOrganizationName(QStringLiteral("Korvani"));

    auto window = std::make_unique<LearningPlatformApp>(createRootScope());
    // The first frame is the splash's page without text (its column fades in
    // after it), so the typefaces are registered right after that frame,
    // before any text is laid out.
    afterFirstFrame(*window, [] {
        AppFonts::load();
        QApplication::setFont(AppFonts::font(TextRole::body));
    });
    // A placement test finished offline is sent now.
    afterFirstFrame(*window, [&window] {
        AssessmentRunModel::resendPendingSubmission(Environment::instance().keyValueStore(), window.get());
    });
    window->show();
    const int code = QApplication::exec();
    // exec() stopped the worker threads as it ended (aboutToQuit), a reading
    // under way included. The window goes next (its pages let go of their
    // work), then whatever its going started is stopped, then the
    // application.
    window.reset();
    WorkerThreads::stopAll();
    return code;
}
