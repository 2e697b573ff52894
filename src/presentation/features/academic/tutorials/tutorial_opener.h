#pragma once

#include "domain/records/tutorial.h"

class QWidget;

// Opens a tutorial from either screen: its YouTube video on the video page,
// another web address outside the application, and for a link that is no web
// address a message that it cannot be opened.
namespace TutorialOpener {

void open(QWidget* context, const Tutorial& tutorial);

} // namespace TutorialOpener
