#include "presentation/features/admin/home/admin_side_menu.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The administrator's icon in an indigo circle.
class IconBadge : public QWidget {
public:
    IconBadge(AppIcon icon, QWidget* parent) : QWidget(parent), m_icon(icon) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppColors::primary, 0.2));
        painter.drawEllipse(rect());
        Icons::paint(painter, m_icon, QRectF(11, 11, 22, 22), ThemeContextExtension(this).accentText());
    }

private:
    AppIcon m_icon;
};

} // namespace

AdminMenuRow::AdminMenuRow(const QString& label, AppIcon icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(48);
}

void AdminMenuRow::setIcon(AppIcon icon)
{
    m_icon = icon;
    update();
}

void AdminMenuRow::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void AdminMenuRow::setAccent(const QColor& accent)
{
    m_accent = accent;
    update();
}

void AdminMenuRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void AdminMenuRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void AdminMenuRow::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, Radius::md, Radius::md);
    if (m_selected) {
        painter.fillPath(shape, withOpacity(AppColors::primary, 0.15));
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.5), 1));
        painter.drawPath(shape);
    } else if (m_hovered || hasFocus()) {
        painter.fillPath(shape, theme.glassBg());
    }

    const QColor iconColor = m_accent.isValid() ? m_accent : m_selected ? theme.accentText() : theme.textColor60();
    const int iconSize = 22;
    Icons::paint(painter, m_icon, QRectF(Spacing::md, (height() - iconSize) / 2.0, iconSize, iconSize), iconColor);
    QFont font = AppFonts::font(TextRole::label);
    font.setWeight(m_selected || m_accent.isValid() ? QFont::Bold : QFont::Medium);
    painter.setFont(font);
    painter.setPen(m_selected ? theme.textColor() : m_accent.isValid() ? m_accent : theme.textColor70());
    const QRectF text(Spacing::md + iconSize + Spacing::sm, 0, width() - Spacing::md - iconSize - Spacing::sm - Spacing::xs, height());
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font).elidedText(this->text(), Qt::ElideRight, int(text.width())));
}

AdminSideMenu::AdminSideMenu(const QList<std::pair<QString, AppIcon>>& pages, QWidget* parent)
    : QWidget(parent), m_extra(new QVBoxLayout), m_theme(new AdminMenuRow(QString(), AppIcon::darkMode))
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
    auto* badge = new IconBadge(AppIcon::adminPanel, header);
    headerRow->addWidget(badge);
    auto* title = new ThemedLabel(QStringLiteral("Korvani Admin"));
    title->setObjectName(QStringLiteral("menuTitle"));
    title->setFont(AppFonts::font(FontTokens::adminMenuTitle));
    headerRow->addWidget(title, 1);
    layout->addWidget(header);

    for (int i = 0; i < pages.size(); ++i) {
        auto* row = new AdminMenuRow(pages[i].first, pages[i].second);
        row->setObjectName(QStringLiteral("menuPage%1").arg(i));
        connect(row, &QAbstractButton::clicked, this, [this, i] { Q_EMIT pageChosen(i); });
        m_pages.append(row);
        layout->addWidget(row);
    }
    m_extra->setContentsMargins(0, 0, 0, 0);
    m_extra->setSpacing(Spacing::xxs);
    layout->addLayout(m_extra);
    layout->addStretch();

    m_theme->setObjectName(QStringLiteral("themeRow"));
    connect(m_theme, &QAbstractButton::clicked, this, &AdminSideMenu::themeToggled);
    layout->addWidget(m_theme);
    auto* messages = new AdminMenuRow(QStringLiteral("Messages"), AppIcon::chat);
    messages->setObjectName(QStringLiteral("messagesRow"));
    connect(messages, &QAbstractButton::clicked, this, &AdminSideMenu::messagesChosen);
    layout->addWidget(messages);
    auto* signOut = new AdminMenuRow(QStringLiteral("Sign Out"), AppIcon::logout);
    signOut->setObjectName(QStringLiteral("signOutRow"));
    signOut->setAccent(AppColors::error);
    connect(signOut, &QAbstractButton::clicked, this, &AdminSideMenu::signOutChosen);
    layout->addWidget(signOut);
    updateThemeRow();
}

AdminMenuRow* AdminSideMenu::addExtraRow(const QString& label, AppIcon icon, const QString& objectName)
{
    auto* row = new AdminMenuRow(label, icon);
    row->setObjectName(objectName);
    m_extra->addWidget(row);
    return row;
}

void AdminSideMenu::setSelectedIndex(int index)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setSelected(i == index);
}

void AdminSideMenu::updateThemeRow()
{
    const bool dark = ThemeContextExtension(this).isDark();
    m_theme->setText(dark ? QStringLiteral("Light Theme") : QStringLiteral("Dark Theme"));
    m_theme->setIcon(dark ? AppIcon::lightMode : AppIcon::darkMode);
}

void AdminSideMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        updateThemeRow();
    QWidget::changeEvent(event);
}

void AdminSideMenu::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.fillRect(rect(), theme.glassBg());
    painter.fillRect(QRect(width - 1, 0, 1, height()), theme.glassBorder());
}
