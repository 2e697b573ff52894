/*
 * Shows the outcome of a finished run in a centred card. The band for the run's percentage chooses
 * the badge icon, the colour, the title and the message. ResultCircle draws the score as a ring
 * filled to the score's share, with "score/total" and a rounded percentage inside. The page offers
 * a WhatsApp report built from the model's name, grade, score and number. It also offers a close
 * button that pops the screen with true.
 */
#include "presentation/features/exams/taking/pages/results_page.h"

#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "platform/url_launcher.h"
#include "presentation/features/exams/taking/assessment_results.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "presentation/features/exams/taking/pages/page_effects.h"
#include "widgets/card.h"
#include "widgets/entry_effect.h"
#include "widgets/primary_button.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The circle 140 pixels across, filled to the score's share of the questions.
class ResultCircle : public QWidget {
public:
    ResultCircle(int score, int total, const QColor& color, QWidget* parent = nullptr)
        : QWidget(parent), m_score(score), m_total(total), m_color(color)
    {
        setObjectName(QStringLiteral("resultCircle"));
        setFixedSize(140, 140);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The ring is inset by 5 pixels, half the 10-pixel pen, so the stroke stays inside the
        // 140-pixel widget.
        const QRectF ring = QRectF(rect()).adjusted(5, 5, -5, -5);
        painter.setPen(QPen(withOpacity(m_color, 0.15), 10));
        painter.drawEllipse(ring);
        // A total of zero gives an empty arc instead of dividing by zero, and a score above the
        // total is capped at a full ring.
        const qreal share = m_total == 0 ? 0 : qMin<qreal>(1, qreal(m_score) / m_total);
        painter.setPen(QPen(m_color, 10, Qt::SolidLine, Qt::RoundCap));
        // Qt measures angles in sixteenths of a degree. The arc starts at 90° (twelve o'clock),
        // and a negative span runs clockwise. For example, 7 of 10 gives a share of 0.7 and a span
        // of −4032.
        painter.drawArc(ring, 90 * 16, -int(share * 360 * 16));
        const ThemeContextExtension theme(this);
        painter.setPen(theme.textColor());
        painter.setFont(AppFonts::font(FontTokens::largeFigure));
        // This value is not capped. It is printed with no decimals, so 7 of 10 reads "70%" and 2
        // of 3 reads "67%".
        const double percentage = m_total == 0 ? 0 : double(m_score) / m_total * 100;
        painter.drawText(QRectF(0, 30, width(), 44), Qt::AlignCenter, QStringLiteral("%1/%2").arg(m_score).arg(m_total));
        painter.setPen(theme.textColor70());
        painter.setFont(AppFonts::font(FontTokens::resultScoreCaption));
        painter.drawText(QRectF(0, 76, width(), 26), Qt::AlignCenter, QStringLiteral("%1%").arg(percentage, 0, 'f', 0));
    }

private:
    int m_score;
    int m_total;
    QColor m_color;
};

} // namespace

ResultsPage::ResultsPage(AssessmentRunModel& run, QWidget* parent) : QWidget(parent), m_run(run)
{
    setObjectName(QStringLiteral("resultsPage"));
    // The band depends only on the run's percentage. Its icon kind maps to an app icon, with any
    // kind other than trophy or thumbsUp drawn as a half star.
    const AssessmentResults::Band band = AssessmentResults::bandFor(run.percentage());
    const AppIcon icon = band.icon == AssessmentResults::Band::Icon::trophy     ? AppIcon::trophy
                         : band.icon == AssessmentResults::Band::Icon::thumbsUp ? AppIcon::thumbUp
                                                                                 : AppIcon::starHalf;

    auto* card = new Card(Card::Fill::glass);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(Spacing::md);
    auto* badge = new TintedIcon(icon, band.color, 80);
    badge->setIconShare(0.5);
    column->addWidget(badge, 0, Qt::AlignHCenter);
    column->addWidget(new ResultCircle(run.score(), run.questionCount(), band.color), 0, Qt::AlignHCenter);
    auto* title = new ThemedLabel(band.title);
    title->setObjectName(QStringLiteral("bandTitle"));
    title->setFont(AppFonts::font(TextRole::display));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* message = new ThemedLabel(band.message, TextTone::text70);
    message->setObjectName(QStringLiteral("bandMessage"));
    message->setFont(AppFonts::font(FontTokens::pageMessage));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    column->addSpacing(Spacing::xs);
    // A preview run gets no WhatsApp button.
    if (!run.isPreview()) {
        auto* whatsapp = new PrimaryButton(QStringLiteral("Send to WhatsApp"));
        whatsapp->setObjectName(QStringLiteral("sendWhatsApp"));
        makeGreen(whatsapp);
        whatsapp->setIcon(tintedIcon(AppIcon::share, AppColors::onAccent));
        connect(whatsapp, &QPushButton::clicked, this, &ResultsPage::sendWhatsAppMessage);
        column->addWidget(whatsapp);
    }
    // "&&" shows one ampersand.
    auto* close = new PrimaryButton(QStringLiteral("Close && Continue"));
    close->setObjectName(QStringLiteral("closeAndContinue"));
    // Popping with true gives the closing screen a result value of true.
    connect(close, &QPushButton::clicked, this, [this] { Navigator::of(this).pop(true); });
    column->addWidget(close);
    showCentredCard(this, card, 650);
    EntryEffect::play(card, {.ms = 500, .scaleFrom = 0.95, .ease = QEasingCurve::OutBack});
}

void ResultsPage::sendWhatsAppMessage()
{
    // The report text is built from the stored name, grade, score and question count. The URL
    // joins the WhatsApp base, the number as normalised by whatsAppNumber, and that text.
    const QString text =
        AssessmentResults::whatsAppText(m_run.name(), m_run.selectedGrade(), m_run.score(), m_run.questionCount());
    const QUrl url = AssessmentResults::whatsAppUrl(AssessmentResults::whatsAppBase,
                                                    AssessmentResults::whatsAppNumber(m_run.whatsapp()), text);
    // An invalid URL and a failed launch each show their own message bar error, and both leave the
    // page as it is.
    if (!url.isValid()) {
        MessageBar::showError(this, QStringLiteral("Failed to open WhatsApp URL."));
        return;
    }
    if (!UrlLauncher::launch(url))
        MessageBar::showError(this, QStringLiteral("Could not open WhatsApp app."));
}
