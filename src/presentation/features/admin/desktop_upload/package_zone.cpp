/*
 * Draws the package pick area as a hand-painted button: a rounded frame, a centred icon and two
 * lines of text. All of it is in the success colour once a package is named and in the primary
 * colour before. setPackage stores the name and size text and repaints. Enter and leave events
 * track hover, which deepens the fill, as keyboard focus does.
 */
#include "presentation/features/admin/desktop_upload/package_zone.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>
#include <QPainterPath>

PackageZone::PackageZone(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("packageZone"));
    setCursor(Qt::PointingHandCursor);
    // Tab focus only, so a click does not take focus but keyboard users can still reach and press
    // the zone.
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(150);
    setAccessibleName(QStringLiteral("Select Desktop Package File"));
}

void PackageZone::setPackage(const QString& name, const QString& sizeText)
{
    m_name = name;
    m_size = sizeText;
    // The screen-reader description names the file and its size, and is cleared when no package is
    // shown.
    setAccessibleDescription(name.isEmpty() ? QString() : name + QStringLiteral(", ") + sizeText);
    update();
}

QStringList PackageZone::shownTexts() const
{
    // An empty name means nothing is picked, so the prompt and the supported kinds are shown.
    if (m_name.isEmpty())
        return {QStringLiteral("Select Desktop Package File"), QStringLiteral("Supports .exe, .msi, .msix, .zip, .dmg, .appx")};
    return {m_name, m_size};
}

void PackageZone::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PackageZone::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PackageZone::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    const bool picked = !m_name.isEmpty();
    const QColor accent = picked ? AppColors::success : AppColors::primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // Inset by one pixel on each side so the edge pen, up to 2 pixels wide, is not clipped at the
    // widget's border.
    frame.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), Radius::lg, Radius::lg);
    painter.fillPath(frame, withOpacity(accent, m_hovered || hasFocus() ? 0.1 : 0.05));
    // A picked package gets a solid 2-pixel edge at 0.8 opacity; before a pick the edge is a
    // dashed 1.5-pixel line at 0.5.
    QPen edge(withOpacity(accent, picked ? 0.8 : 0.5), picked ? 2 : 1.5);
    if (!picked)
        edge.setDashPattern({6, 4});
    painter.setPen(edge);
    painter.drawPath(frame);

    const QStringList texts = shownTexts();
    const QFont first = picked ? AppFonts::font(FontTokens::cardTitle) : AppFonts::font(TextRole::label);
    const QFont second = AppFonts::font(TextRole::caption);
    const int iconSize = 40;
    // The height of the icon, both text lines and the gaps between them, used to centre the whole
    // stack vertically.
    const qreal total = iconSize + Spacing::sm + QFontMetricsF(first).height() + Spacing::xxs + QFontMetricsF(second).height();
    qreal y = (height() - total) / 2;
    Icons::paint(painter, picked ? AppIcon::checkCircle : AppIcon::cloudUpload,
                 QRectF((width() - iconSize) / 2.0, y, iconSize, iconSize), accent);
    y += iconSize + Spacing::sm;
    const int textWidth = width() - 2 * Spacing::md;
    painter.setFont(first);
    painter.setPen(theme.textColor());
    // The name is elided in the middle so both its start and its extension stay visible.
    painter.drawText(QRectF(Spacing::md, y, textWidth, QFontMetricsF(first).height()), Qt::AlignCenter,
                     QFontMetrics(first).elidedText(texts[0], Qt::ElideMiddle, textWidth));
    y += QFontMetricsF(first).height() + Spacing::xxs;
    painter.setFont(second);
    painter.setPen(theme.textColor60());
    painter.drawText(QRectF(Spacing::md, y, textWidth, QFontMetricsF(second).height()), Qt::AlignCenter,
                     QFontMetrics(second).elidedText(texts[1], Qt::ElideRight, textWidth));
}
