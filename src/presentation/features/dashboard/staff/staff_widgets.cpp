/*
 * Paints the staff dashboards' shared pieces by hand: a wrapping cloud of chips, a glass panel
 * with an optional accent edge and shadow, the welcome card built on it, the quick-action tile and
 * the batch action button. ChipCloud measures every chip once when it is built and lays the chips
 * out again from the width whenever it is asked, so its height follows its width. The two buttons
 * work out their icon and elided label positions in paintEvent from their current size.
 */
#include "presentation/features/dashboard/staff/staff_widgets.h"

#include "widgets/info_chip.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/tinted_icon.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The gap between chips within a row and between rows.
constexpr int chipGap = 6;

} // namespace

ChipCloud::ChipCloud(const QStringList& texts, const QColor& color, std::optional<AppIcon> icon, QWidget* parent)
    : QWidget(parent), m_texts(texts), m_color(color), m_icon(icon)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets layouts ask heightForWidth for the chips' height at a given width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const QFontMetrics metrics(InfoChip::tintedFont());
    m_widths.reserve(m_texts.size());
    // Each chip's width is measured once here, in order, so arrange only has to place them.
    for (const QString& text : m_texts)
        m_widths.append(InfoChip::tintedWidth(metrics, text, m_icon.has_value()));
}

// Places chips left to right and wraps when the next one would pass width. A chip wider than the
// row is narrowed to it, widths below 1 count as 1, and a row's first chip never wraps. Example at
// width 200 with chips 120, 90 and 60: 120 goes at x 0; 126 + 90 passes 200, so 90 starts row two
// at x 0; 60 then fits at x 96.
QList<QRect> ChipCloud::arrange(int width) const
{
    QList<QRect> boxes;
    boxes.reserve(m_widths.size());
    int x = 0;
    int y = 0;
    for (int chip : m_widths) {
        const int shown = std::min(chip, std::max(width, 1));
        if (x > 0 && x + shown > width) {
            x = 0;
            y += InfoChip::tintedHeight + chipGap;
        }
        boxes.append(QRect(x, y, shown, InfoChip::tintedHeight));
        x += shown + chipGap;
    }
    return boxes;
}

int ChipCloud::heightForWidth(int width) const
{
    const QList<QRect> boxes = arrange(width);
    // QRect::bottom is inclusive, hence the + 1; no chips give height 0.
    return boxes.isEmpty() ? 0 : boxes.last().bottom() + 1;
}

QSize ChipCloud::sizeHint() const { return {320, heightForWidth(320)}; }

QSize ChipCloud::minimumSizeHint() const { return {0, InfoChip::tintedHeight}; }

void ChipCloud::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // When the new width needs a different height, updateGeometry makes the layout ask
    // heightForWidth again.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

void ChipCloud::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(InfoChip::tintedFont());
    const QColor text = ThemeContextExtension(this).textColor();
    const QList<QRect> boxes = arrange(width());
    // arrange makes one box per measured text, so boxes and m_texts line up index by index.
    for (int i = 0; i < boxes.size(); ++i)
        InfoChip::paintTinted(painter, QRectF(boxes[i]), m_texts[i], m_color, m_icon, text);
}

GlassPanel::GlassPanel(QWidget* parent) : QWidget(parent) {}

void GlassPanel::setAccentEdge(const QColor& accent, bool withShadow)
{
    m_accent = accent;
    m_shadow = withShadow;
    update();
}

WelcomeCard::WelcomeCard(const QColor& accent, ThemedLabel* name, QWidget* parent) : GlassPanel(parent), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("welcomeCard"));
    // The welcome card shows the accent edge without the shadow.
    setAccentEdge(accent, false);
    m_row->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    m_row->setSpacing(Spacing::md);
    m_row->addWidget(new TintedIcon(AppIcon::school, accent, 56, TintedIcon::Shape::circle, TintedIcon::Tint::strong));
    auto* greeting = new QVBoxLayout;
    greeting->setSpacing(Spacing::xxs);
    auto* hello = new ThemedLabel(QStringLiteral("Welcome back,"), TextTone::text70);
    hello->setFont(AppFonts::font(TextRole::bodyLarge));
    greeting->addWidget(hello);
    // The caller makes the label and keeps it to set the text later; here it only gets its name,
    // font and wrapping.
    name->setObjectName(QStringLiteral("greetingName"));
    name->setFont(AppFonts::font(TextRole::display));
    name->setWordWrap(true);
    greeting->addWidget(name);
    // Stretch 1 gives the greeting all the width left after the icon.
    m_row->addLayout(greeting, 1);
}

void GlassPanel::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset 2.5 pixels on three sides and 4.5 at the bottom, room for the shadow rings, which
    // reach at most 1.5 pixels sideways and 3 down.
    const QRectF box = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -4.5);
    if (m_shadow && m_accent.isValid()) {
        // A soft shadow of the accent: a few widening rings, fainter outwards.
        for (int ring = 1; ring <= 3; ++ring) {
            QPainterPath shadow;
            // Each ring widens by half its number on both sides and by its number below, with a
            // radius that grows to match; the overlapping 5% fills grow darker toward the box.
            shadow.addRoundedRect(box.adjusted(-ring / 2.0, 0, ring / 2.0, ring), Radius::xl + ring, Radius::xl + ring);
            painter.fillPath(shadow, withOpacity(m_accent, 0.05));
        }
    }
    QPainterPath shape;
    shape.addRoundedRect(box, Radius::xl, Radius::xl);
    painter.fillPath(shape, ThemeTokens::cardGlass(theme));
    // The border is the accent at 30% when an accent is set, else the theme's glass border.
    painter.setPen(QPen(m_accent.isValid() ? withOpacity(m_accent, 0.3) : theme.glassBorder(), 1));
    painter.drawPath(shape);
}

StaffActionTile::StaffActionTile(const QString& label, AppIcon icon, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_color(color)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The height is the width over 1.5: 180 wide gives 120, the same as sizeHint.
int StaffActionTile::heightForWidth(int width) const { return int(width / 1.5); }

QSize StaffActionTile::sizeHint() const { return {180, 120}; }

void StaffActionTile::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, Radius::xl, Radius::xl);
    // The fill is 24% of the colour while pressed, 18% when hovered or focused, and 12% otherwise.
    painter.fillPath(shape, withOpacity(m_color, isDown() ? 0.24 : underMouse() || hasFocus() ? 0.18 : 0.12));
    painter.setPen(QPen(withOpacity(m_color, 0.3), 1));
    painter.drawPath(shape);

    const QFont font = AppFonts::font(FontTokens::strongText);
    const int lineHeight = QFontMetrics(font).height();
    // The circle is 42% of the height, held between 28 and 52 pixels; a height of 120 gives 50.4.
    const qreal circle = std::clamp(height() * 0.42, 28.0, 52.0);
    // Centres the circle, the xs gap and one line of text together vertically.
    const qreal top = (height() - circle - Spacing::xs - lineHeight) / 2;
    const QRectF disc((width() - circle) / 2, top, circle, circle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(m_color, 0.2));
    painter.drawEllipse(disc);
    const qreal icon = circle * 0.55;
    Icons::paint(painter, m_icon, QRectF(disc.center().x() - icon / 2, disc.center().y() - icon / 2, icon, icon), m_color);
    painter.setFont(font);
    painter.setPen(theme.textColor());
    const QRectF label(Spacing::xs, disc.bottom() + Spacing::xs, width() - Spacing::xs * 2, lineHeight);
    painter.drawText(label, Qt::AlignCenter, QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(label.width())));
}

BatchActionButton::BatchActionButton(const QString& label, AppIcon icon, const QColor& color, Style style, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_color(color), m_style(style)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Fixed vertically, so the button keeps the 40-pixel height of its size hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BatchActionButton::sizeHint() const
{
    const QFontMetrics metrics(AppFonts::font(FontTokens::compactLabel));
    // Padding md on each side, the 18-pixel icon, the xs gap and the label's advance give the
    // width.
    return {Spacing::md * 2 + 18 + Spacing::xs + metrics.horizontalAdvance(text()), 40};
}

QSize BatchActionButton::minimumSizeHint() const { return {40, 40}; }

void BatchActionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, Radius::md, Radius::md);
    const bool active = isDown() || underMouse() || hasFocus();
    QColor content = m_color;
    if (m_style == Style::filled) {
        // Filled buttons are solid, darkened with darker(115) while pressed, and draw their icon
        // and text in onAccent.
        painter.fillPath(shape, isDown() ? m_color.darker(115) : m_color);
        content = AppColors::onAccent;
    } else {
        painter.fillPath(shape, withOpacity(m_color, active ? 0.2 : 0.1));
        painter.setPen(QPen(withOpacity(m_color, 0.3), 1));
        painter.drawPath(shape);
    }
    const QFont font = AppFonts::font(FontTokens::compactLabel);
    const QFontMetrics metrics(font);
    const int iconSize = 18;
    const int room = width() - Spacing::xs * 2;
    // The label gets the width less xs on each side, the icon and the gap; the room is clamped at
    // 0 for very narrow buttons.
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, room - iconSize - Spacing::xs));
    // An empty label adds no gap, so the icon alone is centred.
    const int used = iconSize + (label.isEmpty() ? 0 : Spacing::xs + metrics.horizontalAdvance(label));
    // Icon and label are centred as one group: left is half the width they leave unused.
    const qreal left = (width() - used) / 2.0;
    Icons::paint(painter, m_icon, QRectF(left, (height() - iconSize) / 2.0, iconSize, iconSize), content);
    painter.setFont(font);
    painter.setPen(content);
    painter.drawText(QRectF(left + iconSize + Spacing::xs, 0, used - iconSize, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}
