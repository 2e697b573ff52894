/*
 * Builds the administration's side menu as a fixed-width column of MenuRow buttons that all share
 * one Look, and turns their presses into signals. The page rows come from the given list and
 * report their position through pageChosen. The theme, Messages and Sign Out rows sit under a
 * stretch at the bottom, each with a signal of its own. The theme row's text and icon follow the
 * current palette: they are set at construction and again on every palette change. The widget
 * paints its own glass background and a one-pixel border on its right.
 */
#include "presentation/features/admin/home/admin_side_menu.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The administration's rows: indigo when selected, the glass colour under the
// pointer and with the keyboard focus, the label's face at a bold or a medium
// weight; a row in a fixed colour ("Sign Out") is bold.
MenuRow::Look rowLook()
{
    MenuRow::Look look;
    look.accent = AppColors::primary;
    look.font = AppFonts::font(TextRole::label);
    look.font.setWeight(QFont::Medium);
    look.selectedFont = AppFonts::font(TextRole::label);
    look.selectedFont.setWeight(QFont::Bold);
    look.strongFixed = true;
    return look;
}

} // namespace

AdminSideMenu::AdminSideMenu(const QList<std::pair<QString, AppIcon>>& pages, QWidget* parent)
    : QWidget(parent), m_look(rowLook()), m_theme(new MenuRow(QString(), AppIcon::darkMode, m_look))
{
    setObjectName(QStringLiteral("adminSideMenu"));
    setFixedWidth(width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::xl, Spacing::md, Spacing::xl);
    layout->setSpacing(Spacing::xxs);

    // Header: the administrator's icon in a circle and the title.
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(Spacing::xs, 0, 0, Spacing::xl);
    headerRow->setSpacing(Spacing::sm);
    // The administrator's icon in an indigo circle, in the accent's text colour.
    auto* badge = new TintedIcon(AppIcon::adminPanel, AppColors::primary, 44, TintedIcon::Shape::circle, TintedIcon::Tint::deep, header);
    // The icon takes half of the 44-pixel circle.
    badge->setIconShare(0.5);
    badge->setIconTone(TextTone::primary);
    headerRow->addWidget(badge);
    auto* title = new ThemedLabel(QStringLiteral("Korvani Admin"));
    title->setObjectName(QStringLiteral("menuTitle"));
    title->setFont(AppFonts::font(FontTokens::menuTitle));
    headerRow->addWidget(title, 1);
    layout->addWidget(header);

    for (int i = 0; i < pages.size(); ++i) {
        auto* row = new MenuRow(pages[i].first, pages[i].second, m_look);
        row->setObjectName(QStringLiteral("menuPage%1").arg(i));
        // `i` is captured by value, so each row emits its own position, which is its index in
        // `pages`.
        connect(row, &QAbstractButton::clicked, this, [this, i] { Q_EMIT pageChosen(i); });
        m_pages.append(row);
        layout->addWidget(row);
    }
    layout->addStretch();

    m_theme->setObjectName(QStringLiteral("themeRow"));
    connect(m_theme, &QAbstractButton::clicked, this, &AdminSideMenu::themeToggled);
    layout->addWidget(m_theme);
    auto* messages = new MenuRow(QStringLiteral("Messages"), AppIcon::chat, m_look);
    messages->setObjectName(QStringLiteral("messagesRow"));
    connect(messages, &QAbstractButton::clicked, this, &AdminSideMenu::messagesChosen);
    layout->addWidget(messages);
    auto* signOut = new MenuRow(QStringLiteral("Sign Out"), AppIcon::logout, m_look);
    signOut->setObjectName(QStringLiteral("signOutRow"));
    // The fixed error colour also makes this row bold, through the Look's strongFixed.
    signOut->setFixedColor(AppColors::error);
    connect(signOut, &QAbstractButton::clicked, this, &AdminSideMenu::signOutChosen);
    layout->addWidget(signOut);
    // Called last, once m_theme has a parent in this widget, so it reads the theme this menu is
    // shown in.
    updateThemeRow();
}

void AdminSideMenu::setSelectedIndex(int index)
{
    // An index outside the rows, such as -1, leaves every page row unselected.
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setSelected(i == index);
}

void AdminSideMenu::updateThemeRow()
{
    // The row names the theme a press would switch to: a dark theme shows "Light Theme" with the
    // light-mode icon.
    const bool dark = ThemeContextExtension(this).isDark();
    m_theme->setText(dark ? QStringLiteral("Light Theme") : QStringLiteral("Dark Theme"));
    m_theme->setIcon(dark ? AppIcon::lightMode : AppIcon::darkMode);
}

void AdminSideMenu::changeEvent(QEvent* event)
{
    // Keeps the row's label in step with the palette, so a theme switch relabels it.
    if (event->type() == QEvent::PaletteChange)
        updateThemeRow();
    QWidget::changeEvent(event);
}

void AdminSideMenu::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.glassBg());
    // Uses the fixed `width` constant, which equals width() because the constructor fixes the
    // width to it.
    painter.fillRect(QRect(width - 1, 0, 1, height()), theme.glassBorder());
}
