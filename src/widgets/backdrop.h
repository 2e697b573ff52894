#pragma once

class QWidget;

// The diagonal three-colour gradients behind a page of its own (a
// PageScaffold's backdrop), in the theme in effect at `page`: the exam
// screens' (`accent`, indigo at the far corner) and the pages that share
// the plain look (`page`, the administration's). Call from its paintEvent.
enum class Backdrop { accent, page };
void paintBackdrop(QWidget* page, Backdrop kind = Backdrop::accent);
