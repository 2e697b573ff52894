#include "app/after_first_frame.h"
#include "app/learning_platform_app.h"
#include "app/root_scope.h"
#include "platform/environment.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>

#ifdef KORVANI_STATIC_VIDEO_PLAYER
#include <QtPlugin>
Q_IMPORT_PLUGIN(WebVideoPlayerPlugin)
#endif

int main(int argc, char* argv[])
{
    // The web video player is loaded when the first video opens. It is not
    // given shared graphics contexts (Qt::AA_ShareOpenGLContexts): that
    // attribute makes an OpenGL context at start-up, which costs more than the
    // rest of start-up (about 50 ms and 55 MB on Mesa), so the player's engine
    // composites in software, which a single video does not notice.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvani math learning"));
    QApplication::setOrganizationName(QStringLiteral("Korvani"));

    LearningPlatformApp window(createRootScope());
    // The first frame is the splash's page without text (its column fades in
    // after it), so the typefaces are registered right after that frame,
    // before any text is laid out.
    afterFirstFrame(window, [] {
        AppFonts::load();
        QApplication::setFont(AppFonts::font(TextRole::body));
    });
    // A placement test finished offline is sent now.
    afterFirstFrame(window, [&window] {
        AssessmentRunModel::resendPendingSubmission(Environment::instance().keyValueStore(), &window);
    });
    window.show();
    return app.exec();
}
