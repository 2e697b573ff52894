#pragma once

#include "domain/records/tutorial.h"

class QWidget;

// Opens a tutorial from either screen: its YouTube video on the video page,
// another link outside the application (under UrlLauncher::openLink's rule);
// a link that rule refuses, or that the system cannot open, does nothing.
namespace TutorialOpener {

void open(QWidget* context, const Tutorial& tutorial);

} // namespace TutorialOpener
