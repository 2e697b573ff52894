/*
 * Acts on a tap on a tutorial. TutorialRules::openingOf decides what the tutorial leads to, and
 * open then pushes the video page on the context's navigator, hands the link to the system
 * launcher, or does nothing. A failed launch is only written to the debug log, with the address
 * cut to a line's length.
 */
#include "presentation/features/academic/tutorials/tutorial_opener.h"

#include "core/text/outside_text.h"
#include "platform/url_launcher.h"
#include "presentation/features/academic/tutorials/tutorial_rules.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "widgets/navigation/navigator.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(tutorialsLog, "korvani.tutorials")

} // namespace

namespace TutorialOpener {

void open(QWidget* context, const Tutorial& tutorial)
{
    const TutorialRules::Opening opening = TutorialRules::openingOf(tutorial);
    switch (opening.kind) {
    case TutorialRules::Opening::Kind::video:
        Navigator::of(context).push(new VideoPlayerScreen(opening.videoId, opening.title));
        return;
    case TutorialRules::Opening::Kind::link:
        // Opened outside the application; a link the system cannot open does nothing.
        if (UrlLauncher::openLink(opening.address) != UrlLauncher::Outcome::opened)
            qCDebug(tutorialsLog).noquote() << "The system could not open" << OutsideText::cut(opening.address.toString(), OutsideText::lineChars);
        return;
    case TutorialRules::Opening::Kind::nothing:
        return;
    }
}

} // namespace TutorialOpener
