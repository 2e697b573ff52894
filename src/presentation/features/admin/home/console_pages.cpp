/*
 * Builds a console page on demand: create picks the tab widget for the enum value, and withMargin
 * wraps it in a new holder whose vertical layout pads it by the given margin on all four sides.
 */
#include "presentation/features/admin/home/console_pages.h"

#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/courses/courses_tab.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_tab.h"
#include "presentation/features/admin/users/users_tab.h"

#include <QVBoxLayout>

namespace ConsolePages {

namespace {

QWidget* withMargin(QWidget* page, int margin)
{
    // The holder has no parent here. Adding `page` to its layout reparents the page to it, and the
    // holder stays unowned until the caller places it.
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(page);
    return holder;
}

} // namespace

QWidget* create(Page page, int margin)
{
    switch (page) {
    case Page::users:
        return withMargin(new UsersTab, margin);
    case Page::courses:
        return withMargin(new CoursesTab, margin);
    case Page::batches:
        return withMargin(new BatchesTab, margin);
    case Page::desktopUpload:
        return withMargin(new DesktopUploadTab, margin);
    }
    // Reached only for a value outside the four enumerators, and the caller then gets null.
    return nullptr;
}

} // namespace ConsolePages
