#pragma once

class QWidget;

// The diagonal three-colour gradient behind a page of its own (a
// PageScaffold's backdrop), in the theme in effect at `page`. Call from its
// paintEvent.
void paintBackdrop(QWidget* page);
