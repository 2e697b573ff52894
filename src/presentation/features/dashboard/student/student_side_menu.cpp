#include "presentation/features/dashboard/student/student_side_menu.h"

#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/student/student_layout.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

SideMenuRow::SideMenuRow(const QString& label, AppIcon icon, std::optional<QColor> iconColor, QWidget* parent)
    : QAbstractButton(parent), m_label(label), m_icon(icon), m_iconColor(iconColor)
{
    setObjectName(QStringLiteral("menu ") + label);
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(label);
    setText(label);
}

void SideMenuRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void SideMenuRow::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_selected) {
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.45), 1));
        painter.setBrush(withOpacity(AppColors::primary, 0.16));
        painter.drawRoundedRect(box, Radius::md, Radius::md);
    } else if (m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(theme.textColor(), 0.05));
        painter.drawRoundedRect(box, Radius::md, Radius::md);
    }
    const QColor iconColor = m_iconColor ? *m_iconColor : m_selected ? theme.accentText() : theme.textColor60();
    Icons::paint(painter, m_icon, QRectF(Spacing::md, (height() - 22) / 2.0, 22, 22), iconColor);
    painter.setFont(AppFonts::font(m_selected ? FontTokens::cardStrong : FontTokens::cardDetailMedium));
    painter.setPen(m_iconColor ? *m_iconColor : m_selected ? theme.textColor() : theme.textColor70());
    painter.drawText(QRect(Spacing::md + 22 + Spacing::sm, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

void SideMenuRow::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void SideMenuRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

StudentSideMenu::StudentSideMenu(QWidget* parent)
    : QWidget(parent), m_signOut(new SideMenuRow(QStringLiteral("Sign Out"), AppIcon::logout, AppColors::error))
{
    m_signOut->setObjectName(QStringLiteral("signOut"));
    setObjectName(QStringLiteral("studentSideMenu"));
    setFixedWidth(StudentLayout::sideMenuWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::xl, Spacing::md, Spacing::lg);
    layout->setSpacing(Spacing::xxs);

    auto* header = new QHBoxLayout;
    header->setSpacing(Spacing::sm);
    header->addWidget(new TintedIcon(AppIcon::school, AppColors::primary, 44));
    auto* title = new ThemedLabel(QStringLiteral("Korvani Student"));
    title->setFont(AppFonts::font(FontTokens::spaceGrotesk(18)));
    header->addWidget(title, 1);
    layout->addLayout(header);
    layout->addSpacing(Spacing::xl);

    const auto addRow = [this, layout](int index, const QString& label, AppIcon icon) {
        auto* row = new SideMenuRow(label, icon);
        connect(row, &SideMenuRow::clicked, this, [this, index] { Q_EMIT indexChosen(index); });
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
    layout->addStretch();
    addRow(StudentDashboard::messages, QStringLiteral("Messages"), AppIcon::chatBubble);
    connect(m_signOut, &SideMenuRow::clicked, this, &StudentSideMenu::signOutRequested);
    layout->addWidget(m_signOut);
}

void StudentSideMenu::setSelectedIndex(int index)
{
    for (const auto& [rowIndex, row] : m_rows)
        row->setSelected(rowIndex == index);
}

SideMenuRow* StudentSideMenu::row(int index) const
{
    if (index == -1)
        return m_signOut;
    for (const auto& [rowIndex, row] : m_rows) {
        if (rowIndex == index)
            return row;
    }
    return nullptr;
}

void StudentSideMenu::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.glassBg());
    painter.fillRect(QRect(width() - 1, 0, 1, height()), theme.glassBorder());
}
