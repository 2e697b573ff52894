/*
 * Gives brightness-dependent colours for one widget. The constructor resolves darkness once
 * through AppTheme::isDarkAt, and each accessor picks its dark or light value from that cached
 * flag. An existing instance does not see a later theme change.
 */
#include "core/theme/theme_context_extension.h"

#include "core/theme/app_theme.h"

#include <QWidget>

namespace {

QColor rgba(QRgb value) { return QColor::fromRgba(value); }

} // namespace

ThemeContextExtension::ThemeContextExtension(const QWidget* context) : m_isDark(AppTheme::isDarkAt(context)) {}

QColor ThemeContextExtension::textColor() const { return rgba(m_isDark ? 0xFFFFFFFF : 0xFF0F172A); }
QColor ThemeContextExtension::textColor70() const { return rgba(m_isDark ? 0xB3FFFFFF : 0xFF475569); }
QColor ThemeContextExtension::textColor60() const { return rgba(m_isDark ? 0x99FFFFFF : 0xFF64748B); }
QColor ThemeContextExtension::textColor54() const { return rgba(m_isDark ? 0x8AFFFFFF : 0xFF94A3B8); }

QColor ThemeContextExtension::glassBg() const
{
    // The alpha is rounded from a fraction: 0.05 × 255 = 12.75 becomes 13, and 0.03 × 255 = 7.65
    // becomes 8.
    return m_isDark ? QColor(255, 255, 255, qRound(0.05 * 255)) : QColor(0, 0, 0, qRound(0.03 * 255));
}

QColor ThemeContextExtension::glassBorder() const
{
    return m_isDark ? QColor(255, 255, 255, qRound(0.1 * 255)) : QColor(0, 0, 0, qRound(0.05 * 255));
}
