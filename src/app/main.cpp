#include "app/after_first_frame.h"
#include "app/learning_platform_app.h"
#include "app/root_scope.h"
#include "platform/environment.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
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
