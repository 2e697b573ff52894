#include "presentation/features/dashboard/tutor/tutor_side_menu.h"

#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

TutorMenuRow::TutorMenuRow(const QString& label, AppIcon icon, std::optional<QColor> iconColor, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_iconColor(iconColor)
{
    setText(label);
    setObjectName(QStringLiteral("menuRow ") + label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(48);
}

void TutorMenuRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TutorMenuRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TutorMenuRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TutorMenuRow::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::md, Radius::md);
    if (m_selected) {
        painter.fillPath(shape, withOpacity(AppColors::amber, 0.15));
        painter.setPen(QPen(withOpacity(AppColors::amber, 0.5), 1));
        painter.drawPath(shape);
    } else if (m_hovered || hasFocus()) {
        painter.fillPath(shape, theme.glassBg());
    }
    const QColor iconColor = m_iconColor ? *m_iconColor : m_selected ? AppColors::amber : theme.textColor60();
    const int iconSize = 22;
    Icons::paint(painter, m_icon, QRectF(Spacing::md, (height() - iconSize) / 2.0, iconSize, iconSize), iconColor);
    QFont font = AppFonts::font(TextRole::label);
    font.setWeight(m_selected ? QFont::Bold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(m_selected ? theme.textColor() : m_iconColor ? *m_iconColor : theme.textColor70());
    const QRectF label(Spacing::md + iconSize + Spacing::sm, 0, width() - Spacing::md - iconSize - Spacing::sm - Spacing::xs, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(label.width())));
}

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
    header->addWidget(new IconBadge(AppIcon::school, AppColors::amber, 44));
    auto* title = new ThemedLabel(QStringLiteral("Tutor Panel"));
    title->setObjectName(QStringLiteral("menuTitle"));
    title->setFont(AppFonts::font(FontTokens::adminMenuTitle));
    header->addWidget(title, 1);
    layout->addLayout(header);

    const auto addRow = [&](const QString& label, AppIcon icon, std::optional<QColor> color = std::nullopt) {
        auto* row = new TutorMenuRow(label, icon, color);
        m_rows.append(row);
        layout->addWidget(row);
        return row;
    };
    const auto addPage = [&](const QString& label, AppIcon icon, int index) {
        TutorMenuRow* row = addRow(label, icon);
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
    layout->addStretch();
    addPage(QStringLiteral("Messages"), AppIcon::chat, TutorDashboard::messages);
    TutorMenuRow* signOut = addRow(QStringLiteral("Sign Out"), AppIcon::logout, AppColors::error);
    signOut->setObjectName(QStringLiteral("signOutRow"));
    connect(signOut, &QAbstractButton::clicked, this, &TutorSideMenu::signOutChosen);
}

void TutorSideMenu::setSelectedIndex(int index)
{
    for (const auto& [page, row] : m_pages)
        row->setSelected(page == index);
}

TutorMenuRow* TutorSideMenu::row(const QString& label) const
{
    for (TutorMenuRow* row : m_rows) {
        if (row->text() == label)
            return row;
    }
    return nullptr;
}

void TutorSideMenu::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.glassBg());
    painter.fillRect(QRect(width() - 1, 0, 1, height()), theme.glassBorder());
}
