/*
 * Builds the tutor's fixed-width side menu: a header with the school icon and title, then MenuRow
 * buttons stacked in a vertical layout, with a stretch that pushes the last two rows to the
 * bottom. Rows standing for a dashboard page are recorded with that page's index in m_pages and
 * emit indexChosen with it; Question Bank, Assessments and Sign Out emit their own signals
 * instead. setSelectedIndex walks only m_pages, while row searches every row by its label.
 */
#include "presentation/features/dashboard/tutor/tutor_side_menu.h"

#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The tutor's rows: amber when selected, the glass colour under the pointer
// and with the keyboard focus, the label's face at a bold or a regular weight.
MenuRow::Look tutorRowLook()
{
    // Both fonts start from the label role and differ only in weight, so selecting a row changes
    // its boldness and not its size or face.
    MenuRow::Look look;
    look.accent = AppColors::amber;
    look.selectedIcon = AppColors::amber;
    look.font = AppFonts::font(TextRole::label);
    look.font.setWeight(QFont::Normal);
    look.selectedFont = AppFonts::font(TextRole::label);
    look.selectedFont.setWeight(QFont::Bold);
    return look;
}

} // namespace

TutorSideMenu::TutorSideMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tutorSideMenu"));
    setFixedWidth(StaffDashboardRules::sideMenuWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::xl, Spacing::md, Spacing::xl);
    layout->setSpacing(Spacing::xxs);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(Spacing::xs, 0, 0, Spacing::xl);
    header->setSpacing(Spacing::sm);
    header->addWidget(new TintedIcon(AppIcon::school, AppColors::amber, 44, TintedIcon::Shape::circle, TintedIcon::Tint::strong));
    auto* title = new ThemedLabel(QStringLiteral("Tutor Panel"));
    title->setObjectName(QStringLiteral("menuTitle"));
    title->setFont(AppFonts::font(FontTokens::menuTitle));
    header->addWidget(title, 1);
    layout->addLayout(header);

    const MenuRow::Look look = tutorRowLook();
    // Every row, page or not, is appended to m_rows in creation order, which is also its place in
    // the layout.
    const auto addRow = [&](const QString& label, AppIcon icon) {
        auto* row = new MenuRow(label, icon, look);
        row->setObjectName(QStringLiteral("menuRow ") + label);
        m_rows.append(row);
        layout->addWidget(row);
        return row;
    };
    // The index is captured by value, so each page row emits its own index when clicked.
    const auto addPage = [&](const QString& label, AppIcon icon, int index) {
        MenuRow* row = addRow(label, icon);
        m_pages.append({index, row});
        connect(row, &QAbstractButton::clicked, this, [this, index] { Q_EMIT indexChosen(index); });
    };
    addPage(QStringLiteral("Overview"), AppIcon::dashboard, TutorDashboard::overview);
    addPage(QStringLiteral("Schedules"), AppIcon::calendar, TutorDashboard::schedules);
    connect(addRow(QStringLiteral("Question Bank"), AppIcon::libraryBooks), &QAbstractButton::clicked, this,
            &TutorSideMenu::questionBankChosen);
    connect(addRow(QStringLiteral("Assessments"), AppIcon::assessment), &QAbstractButton::clicked, this,
            &TutorSideMenu::assessmentsChosen);
    addPage(QStringLiteral("Assignments"), AppIcon::assignment, TutorDashboard::assignments);
    // The stretch sits between Assignments and Messages, so Messages and Sign Out stay at the
    // bottom of the menu.
    layout->addStretch();
    addPage(QStringLiteral("Messages"), AppIcon::chat, TutorDashboard::messages);
    // Sign Out is a plain row with a fixed error colour; it is not in m_pages, so it is never
    // drawn selected.
    MenuRow* signOut = addRow(QStringLiteral("Sign Out"), AppIcon::logout);
    signOut->setObjectName(QStringLiteral("signOutRow"));
    signOut->setFixedColor(AppColors::error);
    connect(signOut, &QAbstractButton::clicked, this, &TutorSideMenu::signOutChosen);
}

void TutorSideMenu::setSelectedIndex(int index)
{
    // Each page row is set or cleared explicitly, so an index without a row, such as 2, clears all
    // of them.
    for (const auto& [page, row] : m_pages)
        row->setSelected(page == index);
}

MenuRow* TutorSideMenu::row(const QString& label) const
{
    // A linear search by visible text; the first row whose label matches is returned.
    for (MenuRow* row : m_rows) {
        if (row->text() == label)
            return row;
    }
    return nullptr;
}

void TutorSideMenu::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    // The menu paints in two passes: the glass colour over the whole widget, then a one-pixel
    // column in the border colour along the right edge.
    painter.fillRect(rect(), theme.glassBg());
    painter.fillRect(QRect(width() - 1, 0, 1, height()), theme.glassBorder());
}
