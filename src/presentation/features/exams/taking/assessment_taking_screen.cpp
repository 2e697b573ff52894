/*
 * Builds and swaps the page for the run's current phase, places it over a painted gradient, and
 * turns the run's messages and graded answers into message bars and sounds. The run model holds
 * all state, and its stateChanged signal drives showPhase, which replaces the page only when the
 * phase differs from the one shown. placePage sizes the page on every resize. Escape, the Back key
 * and the mouse back button all go through requestBack, which asks the run whether leaving is
 * allowed.
 */
#include "presentation/features/exams/taking/assessment_taking_screen.h"

#include "platform/environment.h"
#include "platform/media/sound_player.h"
#include "platform/media_backends.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/breakpoints.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "presentation/features/exams/taking/pages/question_page.h"
#include "presentation/features/exams/taking/pages/registration_page.h"
#include "presentation/features/exams/taking/pages/results_page.h"
#include "widgets/icon_view.h"
#include "widgets/spinner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// The run model is a child of the screen, so it is deleted with it; it keeps its progress in the
// environment's key-value store.
AssessmentTakingScreen::AssessmentTakingScreen(AssessmentRunOptions options, QWidget* parent)
    : QWidget(parent), m_run(new AssessmentRunModel(std::move(options), Environment::instance().keyValueStore(), this))
{
    setObjectName(QStringLiteral("assessmentTakingScreen"));
    // Strong focus lets the screen receive the Escape and Back key presses that keyPressEvent
    // turns into requestBack.
    setFocusPolicy(Qt::StrongFocus);
    connect(m_run, &AssessmentRunModel::stateChanged, this, &AssessmentTakingScreen::showPhase);
    connect(m_run, &AssessmentRunModel::messageRequested, this, &AssessmentTakingScreen::showMessage);
    connect(m_run, &AssessmentRunModel::answerGraded, this,
            [this](bool, const QString& sound) {
                // The sound library loads with the first answer, not with the screen.
                if (!m_sound)
                    m_sound = MediaBackends::soundPlayer();
                m_sound->play(sound);
            });
    // m_shownPhase starts at 0, which is none of the three phases, so this first call always
    // builds a page.
    showPhase();
}

AssessmentTakingScreen::~AssessmentTakingScreen() = default;

void AssessmentTakingScreen::showPhase()
{
    const int phase = m_run->phase();
    // Repeated state changes within one phase keep the same page, and with it whatever is being
    // typed into it.
    if (phase == m_shownPhase)
        return;
    m_shownPhase = phase;
    // Later: the phase may change inside a click on the page being replaced.
    if (m_page) {
        // Hidden at once so the old page is never shown beside the new one before its deferred
        // deletion.
        m_page->hide();
        m_page->deleteLater();
    }
    switch (phase) {
    case AssessmentRunModel::registration: m_page = new RegistrationPage(*m_run, this); break;
    case AssessmentRunModel::test: m_page = new QuestionPage(*m_run, this); break;
    case AssessmentRunModel::results: m_page = new ResultsPage(*m_run, this); break;
    // Any other phase value shows a spinner, which placePage centres at its own size.
    default: {
        auto* spinner = new Spinner(36, this);
        spinner->setColor(AppColors::primary);
        m_page = spinner;
    }
    }
    // Placed before show so the new page first appears at its final geometry.
    placePage();
    m_page->show();
}

void AssessmentTakingScreen::placePage()
{
    if (!m_page)
        return;
    const bool wide = Breakpoints::isWide(width());
    int maxWidth = 500;
    if (m_shownPhase == AssessmentRunModel::test)
        maxWidth = wide ? 1450 : 700;
    else if (m_shownPhase == AssessmentRunModel::results)
        maxWidth = 650;
    const QRect area = rect().adjusted(16, 16, -16, -16);
    // Outside the three phases (the spinner) the page keeps its own size and is centred on the
    // screen.
    if (m_shownPhase < AssessmentRunModel::registration || m_shownPhase > AssessmentRunModel::results) {
        m_page->move(rect().center() - QPoint(m_page->width() / 2, m_page->height() / 2));
        return;
    }
    // Registration and results centre their own cards; they take the whole area.
    const int pageWidth = m_shownPhase == AssessmentRunModel::test ? qMin(area.width(), maxWidth) : area.width();
    // Example: a 1000-wide window that is not wide gives an area 968 wide, so a test page is 700
    // wide at x = 16 + (968 − 700) / 2 = 150.
    m_page->setGeometry(area.x() + (area.width() - pageWidth) / 2, area.y(), pageWidth, area.height());
}

void AssessmentTakingScreen::requestBack()
{
    if (m_run->canLeaveRefusedTest()) {
        Dialogs::confirm(this, {AssessmentRunModel::leaveRefusedTitle, AssessmentRunModel::leaveRefusedText,
                                QStringLiteral("Leave Test"), QStringLiteral("Stay"), true})
            .then(this, [this](bool leave) {
                // The state is checked again because it may have changed while the dialog was
                // open; declining does nothing.
                if (!leave || !m_run->canLeaveRefusedTest())
                    return;
                // Leaving clears the stored run before the screen is popped.
                m_run->leaveRefusedTest();
                Navigator::of(this).pop();
            });
        return;
    }
    if (!m_run->canGoBack()) {
        // Shown for 2 seconds instead of the message's default duration.
        showMessage({RunMessage::Kind::error, AssessmentRunModel::backRefusedText, 2000});
        return;
    }
    Navigator::of(this).pop();
}

void AssessmentTakingScreen::showMessage(const RunMessage& message)
{
    // Errors and warnings keep the message's own duration; every other kind is shown as the
    // simplify hint.
    if (message.kind == RunMessage::Kind::error) {
        MessageBar::show(this, message.text, MessageBar::errorColor(), message.durationMs);
        return;
    }
    if (message.kind == RunMessage::Kind::warning) {
        MessageBar::show(this, message.text, MessageBar::warningColor(), message.durationMs);
        return;
    }
    // The simplify hint stays until its "OK" or the next message.
    constexpr int untilClosedMs = 24 * 60 * 60 * 1000;
    // The hint ignores durationMs and is given one day in milliseconds, with a lightbulb icon and
    // an "OK" action.
    MessageBar::show(this, message.text, AppColors::primary, untilClosedMs,
                     {.icon = AppIcon::lightbulb, .font = AppFonts::font(FontTokens::strongText), .actionText = QStringLiteral("OK")});
}

void AssessmentTakingScreen::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The backdrop runs diagonally from the top-left to the bottom-right corner through the
    // theme's three stops, the middle one at 60 %.
    QLinearGradient background(rect().topLeft(), rect().bottomRight());
    const std::array<QColor, 3> stops = ThemeTokens::accentBackdrop(theme);
    background.setColorAt(0, stops[0]);
    background.setColorAt(0.6, stops[1]);
    background.setColorAt(1, stops[2]);
    painter.fillRect(rect(), background);
    // Two soft circles of light.
    auto glow = [&painter](QPointF centre, qreal radius, const QColor& color) {
        QRadialGradient gradient(centre, radius);
        gradient.setColorAt(0, color);
        // Each glow fades from its full colour at the centre to fully transparent at the radius.
        gradient.setColorAt(1, withOpacity(color, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, radius, radius);
    };
    // Radii follow the longer side: in an 800 × 600 window the upper glow is centred at (96, 108)
    // with radius 224 and the lower at (704, 510) with radius 256.
    const qreal size = qMax(width(), height());
    glow(QPointF(width() * 0.12, height() * 0.18), size * 0.28, ThemeTokens::runGlowUpper(theme));
    glow(QPointF(width() * 0.88, height() * 0.85), size * 0.32, ThemeTokens::runGlowLower(theme));
}

void AssessmentTakingScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The page is placed again on every resize, since the test page's width limit depends on the
    // breakpoint.
    placePage();
}

void AssessmentTakingScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape and the platform Back key are consumed here; every other key goes to the base class.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        requestBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AssessmentTakingScreen::mousePressEvent(QMouseEvent* event)
{
    // The mouse back button is consumed like the Back key; other buttons go to the base class.
    if (event->button() == Qt::BackButton) {
        requestBack();
        return;
    }
    QWidget::mousePressEvent(event);
}
