#include "core/theme/app_theme.h"

#include <QApplication>
#include <QWidget>

namespace {

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(opacity);
    return color;
}

constexpr QRgb indigo = 0xFF6366F1;
constexpr QRgb indigoLight = 0xFF818CF8;
constexpr QRgb redAccent = 0xFFFF5252;

} // namespace

ThemeData AppTheme::lightTheme()
{
    return ThemeData{
        Brightness::Light,
        QColor::fromRgba(indigo),
        QColor::fromRgba(0xFFF1F5F9),
        QColor(Qt::white),
        ColorScheme{
            QColor::fromRgba(indigo), QColor(Qt::white),
            QColor::fromRgba(indigoLight), QColor(Qt::black),
            QColor::fromRgba(redAccent), QColor(Qt::white),
            QColor(Qt::white), QColor(Qt::black),
        },
        InputDecorationTheme{
            withOpacity(Qt::black, 0.02),
            withOpacity(Qt::black, 0.6),
            withOpacity(Qt::black, 0.1),
            QColor::fromRgba(indigoLight),
        },
    };
}

ThemeData AppTheme::darkTheme()
{
    return ThemeData{
        Brightness::Dark,
        QColor::fromRgba(indigo),
        QColor::fromRgba(0xFF0F172A),
        QColor::fromRgba(0xFF1E293B),
        ColorScheme{
            QColor::fromRgba(indigo), QColor(Qt::black),
            QColor::fromRgba(indigoLight), QColor(Qt::black),
            QColor::fromRgba(redAccent), QColor(Qt::black),
            QColor::fromRgba(0xFF1E293B), QColor(Qt::white),
        },
        InputDecorationTheme{
            withOpacity(Qt::white, 0.02),
            withOpacity(Qt::white, 0.6),
            withOpacity(Qt::white, 0.1),
            QColor::fromRgba(indigoLight),
        },
    };
}

void AppTheme::applyToApplication(const ThemeData& theme)
{
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());
}

void AppTheme::applyTo(QWidget* widget, const ThemeData& theme)
{
    widget->setPalette(theme.palette());
    widget->setStyleSheet(theme.styleSheet());
}
