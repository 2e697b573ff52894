/*
 * Builds a page from a title bar, whose back arrow pops the navigator, then a large quiz icon and
 * the title as a centred, wrapping heading. The stretches, 1 above and 2 below, place the icon and
 * heading a third of the way down the free space.
 */
#include "presentation/features/exams/exam_management/exam_placeholder_page.h"

#include "core/navigation/navigator.h"
#include "core/theme/app_fonts.h"
#include "core/theme/colors.h"
#include "widgets/icon_view.h"
#include "widgets/screen_title_bar.h"
#include "widgets/themed_label.h"

#include <QVBoxLayout>

ExamPlaceholderPage::ExamPlaceholderPage(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("examPlaceholderPage"));
    // The page fills its own background from the palette.
    setAutoFillBackground(true);
    auto* bar = new ScreenTitleBar(title);
    // The back arrow pops whichever navigator holds this page.
    bar->setBack([this] { Navigator::of(this).pop(); });

    auto* icon = new IconView(AppIcon::quiz, 64);
    icon->setIconColor(withOpacity(AppColors::primary, 0.7));
    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("examTitle"));
    heading->setFont(AppFonts::spaceGrotesk(24, QFont::Bold));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    // Stretch factors 1 and 2 split the spare height 1:2 around the icon and heading.
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(heading);
    layout->addStretch(2);
}
