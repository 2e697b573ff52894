#include "presentation/features/academic/tutorials/tutorial_opener.h"

#include "platform/url_launcher.h"
#include "presentation/features/academic/tutorials/tutorial_rules.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"

namespace TutorialOpener {

void open(QWidget* context, const Tutorial& tutorial)
{
    const TutorialRules::Opening opening = TutorialRules::openingOf(tutorial);
    switch (opening.kind) {
    case TutorialRules::Opening::Kind::video:
        Navigator::of(context).push(new VideoPlayerScreen(opening.videoId, opening.title));
        return;
    case TutorialRules::Opening::Kind::webAddress:
        if (UrlLauncher::openWebAddress(opening.address) != UrlLauncher::Outcome::opened)
            MessageBar::showError(context, TutorialRules::cannotOpenText);
        return;
    case TutorialRules::Opening::Kind::notWebAddress:
        MessageBar::showError(context, TutorialRules::cannotOpenText);
        return;
    case TutorialRules::Opening::Kind::nothing:
        return;
    }
}

} // namespace TutorialOpener
