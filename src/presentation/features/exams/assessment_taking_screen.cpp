/*
 * Builds a screen holding only a back button beside a title, with empty stretch below; the back
 * button pops the top screen of this widget's Navigator.
 */
#include "presentation/features/exams/assessment_taking_screen.h"

#include "core/navigation/navigator.h"
#include "core/theme/app_fonts.h"
#include "widgets/icon_button.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AssessmentTakingScreen::AssessmentTakingScreen(QWidget* parent) : QWidget(parent)
{
    // The widget fills its own background from the palette, so a pushed screen covers whatever
    // lies beneath it.
    setAutoFillBackground(true);

    auto* back = new IconButton(AppIcon::arrowBack);
    back->setObjectName(QStringLiteral("back"));
    back->setToolTip(QStringLiteral("Back"));
    connect(back, &IconButton::clicked, this, [this] { Navigator::of(this).pop(); });

    auto* title = new ThemedLabel(QStringLiteral("Placement test"));
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFonts::spaceGrotesk(22, QFont::Bold));

    auto* bar = new QHBoxLayout;
    bar->setSpacing(8);
    bar->addWidget(back);
    bar->addWidget(title, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(bar);
    layout->addStretch(1);
}
