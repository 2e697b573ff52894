/*
 * Builds a static page for one question. A title bar's back action pops this page off the
 * Navigator, and a quiz icon and the question's text sit centred between two stretches.
 */
#include "presentation/features/exams/question_management/question_preview_page.h"

#include "core/navigation/navigator.h"
#include "core/theme/app_fonts.h"
#include "core/theme/colors.h"
#include "widgets/icon_view.h"
#include "widgets/screen_title_bar.h"
#include "widgets/themed_label.h"

#include <QVBoxLayout>

QuestionPreviewPage::QuestionPreviewPage(const AssessmentQuestion& question, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("questionPreviewPage"));
    setAutoFillBackground(true);
    auto* bar = new ScreenTitleBar(QStringLiteral("Try Question"));
    bar->setBack([this] { Navigator::of(this).pop(); });

    auto* icon = new IconView(AppIcon::quiz, 64);
    icon->setIconColor(withOpacity(AppColors::primary, 0.7));
    auto* text = new ThemedLabel(question.questionText());
    text->setObjectName(QStringLiteral("questionText"));
    // PlainText shows markup or TeX in the question exactly as typed instead of interpreting it.
    text->setTextFormat(Qt::PlainText);
    text->setFont(AppFonts::outfit(20, QFont::DemiBold));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setMaximumWidth(760);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    // Stretches of 1 above and 2 below place the icon and text somewhat above the vertical middle.
    layout->addStretch(2);
}
