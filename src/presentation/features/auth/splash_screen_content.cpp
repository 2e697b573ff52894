#include "presentation/features/auth/splash_screen_content.h"

#include "core/theme/app_fonts.h"
#include "widgets/app_logo.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

SplashScreenContent::SplashScreenContent(QWidget* parent) : QWidget(parent)
{
    auto* brand = new QLabel(QStringLiteral("KORVANI"));
    brand->setFont(AppFonts::spaceGrotesk(40, QFont::Bold));
    brand->setStyleSheet(QStringLiteral("color: white; letter-spacing: 8px; background: transparent;"));
    brand->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(new AppLogo(140), 0, Qt::AlignHCenter);
    layout->addSpacing(28);
    layout->addWidget(brand);
    layout->addStretch();
}

void SplashScreenContent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor::fromRgba(0xFF0F172A));
    background.setColorAt(1, QColor::fromRgba(0xFF1E1B4B));
    painter.fillRect(rect(), background);
}
