/*
 * Builds the sign-in page inside a scroll area: a title header, then a card centred by stretches
 * that holds the brand column, a one-pixel divider and the form column. applyWidth switches that
 * card between side by side and stacked when the width crosses the Breakpoints threshold, and
 * showEvent plays a staggered fade-in once. Submitting validates both fields and calls
 * AuthProvider::login, and only failures come back to this screen; the provider's change signal
 * drives the sign-in button's loading state. The placement-test button and its divider show until
 * the key-value store holds true under assessmentCompletedKey.
 */
#include "presentation/features/auth/login_screen.h"

#include "core/app_scope.h"
#include "platform/environment.h"
#include "widgets/entry_effect.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/breakpoints.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "platform/key_value_store.h"
#include "presentation/features/auth/email_rule.h"
#include "presentation/features/auth/forgot_password_screen.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "providers/auth_provider.h"
#include "widgets/card.h"
#include "widgets/circle_logo.h"
#include "widgets/error_box.h"
#include "widgets/icon_button.h"
#include "widgets/primary_button.h"
#include "widgets/rotating_particles.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// These are passed to RotatingParticles as its count, radius and period, together with the logo it
// surrounds.
constexpr int particleCount = 8;
constexpr qreal particleRadius = 68;
constexpr int particlePeriodMs = 7000;

// Entrance timing: the page fades over 350 ms, and the five form parts start at half that, 175 ms,
// each 80 ms after the last. The fifth starts at 175 + 4 × 80 = 495 ms and ends at 895 ms.
constexpr int pageFadeMs = 350;
constexpr int partFadeMs = 400;
constexpr int partStaggerMs = 80;

// A thin line between the brand and the form.
class ColumnDivider : public QWidget {
public:
    ColumnDivider() { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect().adjusted(0, 32, 0, -32), ThemeContextExtension(this).glassBorder());
    }
};

// A horizontal line with a short text in its middle.
class LabelledDivider : public QWidget {
public:
    explicit LabelledDivider(const QString& text) : m_text(text)
    {
        setFont(AppFonts::font(FontTokens::detailMedium));
        // The height is one text line plus 4 px and stays fixed, while the width expands with the
        // column.
        setFixedHeight(QFontMetrics(font()).height() + 4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeContextExtension theme(this);
        QPainter painter(this);
        const QFontMetrics metrics(font());
        // The line stops 16 px short of each side of the text. With a width of 300 and text 80
        // wide, left = 110 − 16 = 94 and right = 190 + 16 = 206, so both segments are 94 px long.
        // qMax gives a zero length when the text is wider than the widget.
        const int textWidth = metrics.horizontalAdvance(m_text);
        const int gap = 16;
        const int middle = height() / 2;
        QColor line = theme.textColor54();
        // The line uses the label's colour at 40% of that colour's own alpha, so it is fainter
        // than the text.
        line = withOpacity(line, line.alphaF() * 0.4);
        const int left = (width() - textWidth) / 2 - gap;
        const int right = (width() + textWidth) / 2 + gap;
        painter.fillRect(QRect(0, middle, qMax(0, left), 1), line);
        painter.fillRect(QRect(right, middle, qMax(0, width() - right), 1), line);
        painter.setPen(theme.textColor54());
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
};

// The rounded "Powered by AI" mark under the title.
class PoweredByMark : public QWidget {
public:
    PoweredByMark()
    {
        setFont(AppFonts::font(FontTokens::smallLabel));
        const QFontMetrics metrics(font());
        // The size fits the text with 16 px on each side and 6 px above and below. paintEvent
        // rounds by half the height, so the ends are full semicircles.
        setFixedSize(metrics.horizontalAdvance(text()) + 32, metrics.height() + 12);
    }

    static QString text() { return QStringLiteral("Powered by AI"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor tint = ThemedLabel::colorOf(TextTone::primary, this);
        painter.setPen(QPen(withOpacity(tint, 0.3), 1));
        painter.setBrush(withOpacity(tint, 0.12));
        // The half-pixel inset keeps the 1 px antialiased border inside the widget, so its edges
        // are not clipped.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(tint);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// Makes a centred, wrapping label in the given tone. The object name is set only when one is
// passed.
ThemedLabel* label(const QString& text, const QFont& font, TextTone tone, const QString& objectName = {})
{
    auto* label = new ThemedLabel(text, tone);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

} // namespace

LoginScreen::LoginScreen(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(m_scroll, Surface::clear);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("loginContent"));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xxl);
    page->setSpacing(0);
    page->addStretch(1);
    m_header = buildHeader();
    page->addWidget(m_header);

    m_card = new Card(Card::Fill::surface);
    m_card->setObjectName(QStringLiteral("loginCard"));
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The card starts out left to right, and applyWidth later changes the direction and stretches.
    // It relies on index 0 being the brand column, 1 the divider and 2 the form column.
    m_cardLayout = new QBoxLayout(QBoxLayout::LeftToRight, m_card);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    m_brandColumn = buildBrandColumn();
    m_columnDivider = new ColumnDivider;
    m_formColumn = buildFormColumn();
    // A 5:6 split gives the form column slightly more width than the brand column in the wide
    // layout.
    m_cardLayout->addWidget(m_brandColumn, 5);
    m_cardLayout->addWidget(m_columnDivider);
    m_cardLayout->addWidget(m_formColumn, 6);

    // The card takes the width up to its maximum; the stretches keep it centred.
    auto* cardRow = new QHBoxLayout;
    cardRow->addStretch(1);
    cardRow->addWidget(m_card, 1000);
    cardRow->addStretch(1);
    page->addLayout(cardRow);
    page->addStretch(1);

    m_scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    // The connection is made before the first updateLoading, so a sign-in that is already running
    // shows at once. applyWidth runs with m_widthApplied false, so the layout is set even if no
    // resize arrives. checkAssessmentStatus must come after buildFormColumn, because it changes
    // the divider and the test button.
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &LoginScreen::updateLoading);
    updateLoading();
    applyWidth();
    checkAssessmentStatus();
}

QWidget* LoginScreen::buildHeader()
{
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("brandHeader"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, Spacing::xxl);
    column->setSpacing(Spacing::xs);
    QFont titleFont = AppFonts::font(FontTokens::brandTitle);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    column->addWidget(label(QStringLiteral("KORVANI MATH LEARNING"), titleFont, TextTone::text, QStringLiteral("title")));
    column->addWidget(label(QStringLiteral("Your intelligent platform for mathematical excellence"), AppFonts::font(FontTokens::brandTagline),
                            TextTone::text70, QStringLiteral("tagline")));
    column->addSpacing(Spacing::xxs);
    column->addWidget(new PoweredByMark, 0, Qt::AlignHCenter);
    return header;
}

QWidget* LoginScreen::buildBrandColumn()
{
    auto* brand = new QWidget;
    brand->setObjectName(QStringLiteral("brandColumn"));
    auto* column = new QVBoxLayout(brand);
    column->setSpacing(0);
    column->addStretch(1);
    m_logo = new CircleLogo(logoSize);
    m_logo->setObjectName(QStringLiteral("appLogo"));
    // Tags the logo with SharedLogoHost's tag. sharedLogoRect and setSharedLogoConcealed at the
    // end of this file report its place and hide it on request.
    m_logo->setProperty("sharedElementTag", QString::fromLatin1(SharedLogoHost::tag));
    // The column holds the particle widget, which is given the logo, rather than the logo itself.
    m_particles = new RotatingParticles(m_logo, particleCount, particleRadius, particlePeriodMs);
    column->addWidget(m_particles, 0, Qt::AlignHCenter);
    column->addSpacing(Spacing::sm);
    column->addWidget(label(QStringLiteral("Welcome Back"), AppFonts::font(TextRole::display), TextTone::text,
                            QStringLiteral("welcomeTitle")));
    column->addSpacing(Spacing::xs);
    column->addWidget(label(QStringLiteral("Sign in to access your dashboard"), AppFonts::font(TextRole::bodyLarge),
                            TextTone::text60, QStringLiteral("welcomeSubtitle")));
    column->addStretch(1);
    return brand;
}

QWidget* LoginScreen::buildFormColumn()
{
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("formColumn"));
    auto* column = new QVBoxLayout(form);
    column->setSpacing(18);

    m_errorBox = new ErrorBox;
    m_errorBox->setObjectName(QStringLiteral("errorBox"));
    column->addWidget(m_errorBox);

    m_email = new TextField(QStringLiteral("Email Address"));
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->setLeadingIcon(AppIcon::email);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    m_email->setValidator(&LoginScreen::emailError);
    column->addWidget(m_email);

    m_password = new TextField(QStringLiteral("Password"));
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setLeadingIcon(AppIcon::lock);
    m_password->lineEdit()->setEchoMode(QLineEdit::Password);
    m_password->setValidator(&LoginScreen::passwordError);
    // The eye starts as eyeOff with "Show password", which matches m_obscurePassword starting
    // true. togglePasswordVisibility keeps the echo mode, icon and tooltip in step.
    m_passwordVisibility = new IconButton(AppIcon::eyeOff);
    m_passwordVisibility->setObjectName(QStringLiteral("passwordVisibility"));
    m_passwordVisibility->setToolTip(QStringLiteral("Show password"));
    connect(m_passwordVisibility, &IconButton::clicked, this, &LoginScreen::togglePasswordVisibility);
    m_password->setTrailingWidget(m_passwordVisibility);

    // The password and the link under it sit closer together than the rest.
    auto* passwordBlock = new QVBoxLayout;
    passwordBlock->setSpacing(2);
    passwordBlock->addWidget(m_password);
    auto* forgot = new QPushButton(QStringLiteral("Forgot Password?"));
    forgot->setObjectName(QStringLiteral("forgotPassword"));
    forgot->setCursor(Qt::PointingHandCursor);
    forgot->setFont(AppFonts::font(FontTokens::compactLabel));
    Look::setButton(forgot, ButtonVariant::text, ButtonShape::link);
    connect(forgot, &QPushButton::clicked, this, &LoginScreen::openForgotPassword);
    passwordBlock->addWidget(forgot, 0, Qt::AlignRight);
    column->addLayout(passwordBlock);

    m_signIn = new PrimaryButton(QStringLiteral("Sign In"));
    m_signIn->setObjectName(QStringLiteral("signIn"));
    m_signIn->setFont(AppFonts::font(FontTokens::signIn));
    connect(m_signIn, &QPushButton::clicked, this, &LoginScreen::submit);
    column->addWidget(m_signIn);

    m_newStudentDivider = new LabelledDivider(QStringLiteral("New Student?"));
    m_newStudentDivider->setObjectName(QStringLiteral("newStudentDivider"));
    column->addWidget(m_newStudentDivider);
    m_startAssessment = new QPushButton(QStringLiteral("Start Assessment Test"));
    m_startAssessment->setObjectName(QStringLiteral("startAssessment"));
    m_startAssessment->setCursor(Qt::PointingHandCursor);
    m_startAssessment->setFont(AppFonts::font(FontTokens::secondaryAction));
    m_startAssessment->setMinimumHeight(52);
    Look::setButton(m_startAssessment, ButtonVariant::outlined, ButtonShape::form);
    connect(m_startAssessment, &QPushButton::clicked, this, &LoginScreen::startAssessment);
    column->addWidget(m_startAssessment);
    return form;
}

// This delegates to the same rule the forgot-password field uses, so both forms accept exactly the
// same addresses.
std::optional<QString> LoginScreen::emailError(const QString& text) { return EmailRule::check(text); }

// Only emptiness is checked, so any non-empty password passes, even one made only of blanks, and
// submit sends it untrimmed.
std::optional<QString> LoginScreen::passwordError(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your password");
    return std::nullopt;
}

// Returns none whenever the box is hidden, whatever text the box may still hold.
std::optional<QString> LoginScreen::errorMessage() const
{
    if (m_errorBox->isHidden())
        return std::nullopt;
    return m_errorBox->message();
}

void LoginScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// The arrangement changes only on the first call or when the wide flag flips, so resizes within
// one band do nothing. Wide gives a visible header, a card up to 850 px, side-by-side columns at
// 5:6 and the divider. Narrow gives a card up to 400 px with stacked, unstretched columns and
// hides the header and divider.
void LoginScreen::applyWidth()
{
    const bool wide = Breakpoints::isWide(width());
    if (m_widthApplied && wide == m_wide)
        return;
    m_widthApplied = true;
    m_wide = wide;
    m_header->setVisible(wide);
    m_card->setMaximumWidth(wide ? wideCardWidth : narrowCardWidth);
    m_cardLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Index 1 is the divider, so only the brand column (0) and the form column (2) get stretches.
    m_cardLayout->setStretch(0, wide ? 5 : 0);
    m_cardLayout->setStretch(2, wide ? 6 : 0);
    m_columnDivider->setVisible(wide);
    m_brandColumn->layout()->setContentsMargins(wide ? QMargins(Spacing::xxl, Spacing::xxxl, Spacing::xxl, Spacing::xxxl)
                                                     : QMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xs));
    m_formColumn->layout()->setContentsMargins(wide ? QMargins(40, 44, 40, 44) : QMargins(24, 16, 24, 28));
}

void LoginScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The entrance plays only on the first show of this object; later show events do not replay
    // it.
    if (!m_entered) {
        m_entered = true;
        playEntrance();
    }
}

void LoginScreen::playEntrance()
{
    // The page fades in, and the parts of the form follow one after another.
    EntryEffect::play(m_scroll->widget(), {.ms = pageFadeMs, .fadeEases = true});
    int delay = pageFadeMs / 2;
    // Only these five form parts are staggered. The error box and the forgot-password link appear
    // with the page fade alone.
    for (QWidget* part : {static_cast<QWidget*>(m_email), static_cast<QWidget*>(m_password),
                          static_cast<QWidget*>(m_signIn), m_newStudentDivider,
                          static_cast<QWidget*>(m_startAssessment)}) {
        EntryEffect::play(part, {.ms = partFadeMs, .delayMs = delay, .fadeEases = true});
        delay += partStaggerMs;
    }
}

void LoginScreen::submit()
{
    auto& auth = AppScope::read<AuthProvider>(this);
    // Presses while a sign-in runs are ignored.
    if (auth.isLoading())
        return;
    // Both fields are validated as a group, and any failure stops the attempt before a request is
    // made.
    if (!TextField::validateAll({m_email, m_password}))
        return;
    // The previous attempt's message is cleared before the new request, so a stale error never
    // sits beside a running sign-in.
    m_errorBox->clear();
    // The e-mail is trimmed but the password is sent exactly as typed.
    auth.login(m_email->text().trimmed(), m_password->text()).then(this, [this](const std::optional<QString>& error) {
        // On success the root has already put the home screen in place of this one.
        if (error)
            m_errorBox->showMessage(*error);
    });
}

// Runs on every AuthProvider change, so the button follows the loading flag both ways.
void LoginScreen::updateLoading()
{
    m_signIn->setLoading(AppScope::read<AuthProvider>(this).isLoading());
}

void LoginScreen::togglePasswordVisibility()
{
    m_obscurePassword = !m_obscurePassword;
    m_password->lineEdit()->setEchoMode(m_obscurePassword ? QLineEdit::Password : QLineEdit::Normal);
    // The crossed-out eye while the password is hidden.
    m_passwordVisibility->setIcon(m_obscurePassword ? AppIcon::eyeOff : AppIcon::eye);
    m_passwordVisibility->setToolTip(m_obscurePassword ? QStringLiteral("Show password")
                                                       : QStringLiteral("Hide password"));
}

// A missing key counts as not completed. A stored true hides the divider and the test button. A
// present value that is not a boolean is logged and returns early, leaving the flag and both
// widgets' visibility as they were.
void LoginScreen::checkAssessmentStatus()
{
    const QString key = QString::fromLatin1(assessmentCompletedKey);
    const KeyValueStore& store = Environment::instance().keyValueStore();
    if (store.contains(key)) {
        const std::optional<bool> completed = store.getBool(key);
        if (!completed) {
            qDebug().noquote() << QStringLiteral("Error reading assessment status: the stored value is not a boolean");
            return;
        }
        m_isAssessmentCompleted = *completed;
    } else {
        m_isAssessmentCompleted = false;
    }
    m_newStudentDivider->setVisible(!m_isAssessmentCompleted);
    m_startAssessment->setVisible(!m_isAssessmentCompleted);
}

void LoginScreen::startAssessment()
{
    // The test is pushed on top of this screen, so it returns here.
    Navigator::of(this).push(new AssessmentTakingScreen).then(this, [this](const QVariant& result) {
        // True only when the test was finished; any other way out changes nothing.
        if (result.toBool())
            checkAssessmentStatus();
    });
}

// Pushed rather than replaced, so the back arrow returns to this screen.
void LoginScreen::openForgotPassword() { Navigator::of(this).push(new ForgotPasswordScreen); }

QRect LoginScreen::sharedLogoRect() const
{
    // Returns an empty rect while the logo is not visible, which includes while this screen itself
    // is hidden. Otherwise the logo's top-left is mapped into this screen's coordinates, and its
    // size is unchanged.
    if (!m_logo->isVisible())
        return {};
    return QRect(m_logo->mapTo(this, QPoint(0, 0)), m_logo->size());
}

void LoginScreen::setSharedLogoConcealed(bool concealed) { m_logo->setConcealed(concealed); }
