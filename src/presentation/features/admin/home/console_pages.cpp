#include "presentation/features/admin/home/console_pages.h"

#include "presentation/features/admin/courses/courses_tab.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_tab.h"
#include "widgets/icon_view.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"

#include <QVBoxLayout>

namespace ConsolePages {

namespace {

// A page still to come: its name and a line saying so.
QWidget* comingPage(const QString& title, AppIcon icon, const QString& objectName)
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* column = new QVBoxLayout(page);
    column->setSpacing(Spacing::sm);
    column->addStretch();
    auto* mark = new IconView(icon, 56);
    mark->setTone(TextTone::text54);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    auto* heading = new ThemedLabel(title);
    heading->setFont(AppFonts::font(TextRole::heading));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto* line = new ThemedLabel(QStringLiteral("This page is not available in this version yet."), TextTone::text60);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    column->addWidget(line);
    column->addStretch();
    return page;
}

QWidget* withMargin(QWidget* page, int margin)
{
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
        // The users page (UsersTab, over the UserBloc) takes this place when it lands.
        return withMargin(comingPage(QStringLiteral("Users"), AppIcon::people, QStringLiteral("usersPage")), margin);
    case Page::courses:
        return withMargin(new CoursesTab, margin);
    case Page::batches:
        // The batches page (BatchesTab, over the BatchBloc and BatchCategoryBloc) takes this place when it lands.
        return withMargin(comingPage(QStringLiteral("Batches"), AppIcon::classroom, QStringLiteral("batchesPage")), margin);
    case Page::desktopUpload:
        return withMargin(new DesktopUploadTab, margin);
    }
    return nullptr;
}

} // namespace ConsolePages
