#pragma once

class QWidget;

// The console's pages, shown in the home's content area in a wide window
// and as the console's tabs in a narrow one. Each is created afresh when it
// is shown and reads the stores of the screen that holds it.
namespace ConsolePages {

enum class Page { users, courses, batches, desktopUpload };

// The page `page`, with `margin` around it.
QWidget* create(Page page, int margin);

} // namespace ConsolePages
