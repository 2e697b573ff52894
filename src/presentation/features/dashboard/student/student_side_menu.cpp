/*
 * Draws the student dashboard's fixed-width side menu: a titled header, then one MenuRow per
 * dashboard page in StudentDashboard index order, and after a stretch the Messages row and a red
 * Sign Out row. Page rows emit indexChosen with their page index, and Sign Out emits
 * signOutRequested instead. m_rows pairs each page index with its row, so setSelectedIndex and
 * row() find rows by index, and row(-1) returns Sign Out.
 */
#include "presentation/features/dashboard/student/student_side_menu.h"

#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/student/student_layout.h"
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

// The student's rows: indigo when selected, a wash of the text under the
// pointer, no look for the keyboard focus.
MenuRow::Look rowLook()
{
    MenuRow::Look look;
    look.accent = AppColors::primary;
    look.tint = 0.16;
    look.frame = 0.45;
    look.hover = MenuRow::Look::Hover::textWash;
    look.showsFocus = false;
    // Rows still take keyboard focus through tab and click, even though no focus look is drawn.
    look.focus = Qt::StrongFocus;
    look.font = AppFonts::font(FontTokens::detailMedium);
    look.selectedFont = AppFonts::font(FontTokens::strongText);
    return look;
}

MenuRow* menuRow(const QString& label, AppIcon icon, const MenuRow::Look& look)
{
    auto* row = new MenuRow(label, icon, look);
    row->setObjectName(QStringLiteral("menu ") + label);
    row->setAccessibleName(label);
    return row;
}

} // namespace

StudentSideMenu::StudentSideMenu(QWidget* parent)
    : QWidget(parent)
{
    const MenuRow::Look look = rowLook();
    // Sign Out uses the same look with a fixed error color. It is kept out of m_rows, so
    // setSelectedIndex never touches it and only row(-1) returns it.
    m_signOut = menuRow(QStringLiteral("Sign Out"), AppIcon::logout, look);
    m_signOut->setObjectName(QStringLiteral("signOut"));
    m_signOut->setFixedColor(AppColors::error);
    setObjectName(QStringLiteral("studentSideMenu"));
    setFixedWidth(StudentLayout::sideMenuWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::xl, Spacing::md, Spacing::lg);
    layout->setSpacing(Spacing::xxs);

    auto* header = new QHBoxLayout;
    header->setSpacing(Spacing::sm);
    header->addWidget(new TintedIcon(AppIcon::school, AppColors::primary, 44));
    auto* title = new ThemedLabel(QStringLiteral("Korvani Student"));
    title->setFont(AppFonts::font(FontTokens::studentMenuTitle));
    header->addWidget(title, 1);
    layout->addLayout(header);
    layout->addSpacing(Spacing::xl);

    // Captures look by reference, which holds only while the constructor runs; addRow is used
    // nowhere else.
    const auto addRow = [this, layout, &look](int index, const QString& label, AppIcon icon) {
        MenuRow* row = menuRow(label, icon, look);
        connect(row, &MenuRow::clicked, this, [this, index] { Q_EMIT indexChosen(index); });
        m_rows.append({index, row});
        layout->addWidget(row);
    };
    addRow(StudentDashboard::overview, QStringLiteral("Overview"), AppIcon::dashboard);
    addRow(StudentDashboard::schedules, QStringLiteral("Schedules"), AppIcon::calendar);
    addRow(StudentDashboard::learningPath, QStringLiteral("Learning Path"), AppIcon::openBook);
    addRow(StudentDashboard::assignments, QStringLiteral("Assignments"), AppIcon::assignment);
    addRow(StudentDashboard::performance, QStringLiteral("Performance"), AppIcon::barChart);
    addRow(StudentDashboard::payments, QStringLiteral("Payments"), AppIcon::payment);
    addRow(StudentDashboard::settings, QStringLiteral("Settings"), AppIcon::settings);
    // The stretch pushes Messages and Sign Out to the bottom of the menu.
    layout->addStretch();
    addRow(StudentDashboard::messages, QStringLiteral("Messages"), AppIcon::chatBubble);
    connect(m_signOut, &MenuRow::clicked, this, &StudentSideMenu::signOutRequested);
    layout->addWidget(m_signOut);
}

// Selects the row with the matching index and deselects every other row. An unknown index leaves
// all rows deselected.
void StudentSideMenu::setSelectedIndex(int index)
{
    for (const auto& [rowIndex, row] : m_rows)
        row->setSelected(rowIndex == index);
}

// -1 returns Sign Out; any other index with no row returns null.
MenuRow* StudentSideMenu::row(int index) const
{
    if (index == -1)
        return m_signOut;
    for (const auto& [rowIndex, row] : m_rows) {
        if (rowIndex == index)
            return row;
    }
    return nullptr;
}

// Paints the glass background and a 1-pixel border down the right edge, both read from the current
// theme on each paint.
void StudentSideMenu::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.glassBg());
    painter.fillRect(QRect(width() - 1, 0, 1, height()), theme.glassBorder());
}
