/*
 * Builds the student's settings page and keeps its controls in step with a StudentSettingsModel,
 * the ThemeProvider and two blocs. The constructor creates the switches, slider and value label
 * and wires user edits into the model, while the dark-mode switch goes straight to ThemeProvider.
 * The page body is built only on the first showEvent, because the providers and blocs are read
 * through AppScope from the window. After that, render() is connected to every source's change
 * signal and copies their values back into the controls and the two header figures. Confirmation
 * and legal dialogs finish through then() callbacks bound to this screen.
 */
#include "presentation/features/dashboard/student/student_settings_screen.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/student/legal_texts.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student/student_settings_model.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "presentation/features/dashboard/student_performance_bloc.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider.h"
#include "widgets/card.h"
#include "widgets/elided_text.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/sign_out_confirmation.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"
#include "widgets/toggle_switch.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The dash shown for any header figure without data: attendance or average score before their
// blocs are loaded, and rank in every case.
const QString noFigure = QStringLiteral("—");
// Shown when the signed-in user has no e-mail address.
const QString exampleEmail = QStringLiteral("student@korvani.example");

} // namespace

// The controls are created here without a parent and are wired to the model at once. They only
// reach the page when showEvent places them into cards.
StudentSettingsScreen::StudentSettingsScreen(bool isEmbedded, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Settings"), .isEmbedded = isEmbedded, .maxWidth = 760, .sideMargin = 16,
                    .scrolls = true},
                   parent),
      m_model(new StudentSettingsModel(this)), m_notifications(new ToggleSwitch(ToggleSwitch::Style::compact)), m_darkMode(new ToggleSwitch(ToggleSwitch::Style::compact)),
      m_biometric(new ToggleSwitch(ToggleSwitch::Style::compact)), m_fontSize(new QSlider(Qt::Horizontal)), m_fontSizeValue(new QLabel)
{
    setObjectName(QStringLiteral("studentSettingsScreen"));
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    // Embedded, the title bar is hidden, and with it the reset action. Only the standalone page
    // offers reset.
    if (isEmbedded) {
        titleBar()->hide();
    } else {
        auto* reset = new IconButton(AppIcon::restore, IconButton::regular, QStringLiteral("Reset to defaults"));
        reset->setObjectName(QStringLiteral("resetSettings"));
        connect(reset, &QAbstractButton::clicked, this, &StudentSettingsScreen::resetToDefaults);
        titleBar()->addAction(reset);
    }

    m_notifications->setObjectName(QStringLiteral("notificationsSwitch"));
    m_darkMode->setObjectName(QStringLiteral("darkModeSwitch"));
    m_biometric->setObjectName(QStringLiteral("biometricSwitch"));
    m_fontSize->setObjectName(QStringLiteral("fontSizeSlider"));
    // The slider stops match the model's steps 0 to 7, with one stop per page key. Each stop is
    // 0.1 of font scale: stop 2 is 0.8 + 0.2 = 1.0, and stop 7 is 1.5.
    m_fontSize->setRange(0, StudentSettingsModel::fontScaleSteps);
    m_fontSize->setPageStep(1);
    m_fontSize->setMinimumWidth(120);
    m_fontSizeValue->setObjectName(QStringLiteral("fontSizeValue"));
    m_fontSizeValue->setFont(AppFonts::font(FontTokens::strongText));
    Look::setTextColor(m_fontSizeValue, AppColors::secondary);
    // User edits flow one way, into the model. The model's changed signal, connected in showEvent,
    // drives render, which writes the values back.
    connect(m_notifications, &QAbstractButton::toggled, m_model, &StudentSettingsModel::setNotificationsEnabled);
    connect(m_biometric, &QAbstractButton::toggled, m_model, &StudentSettingsModel::setBiometricEnabled);
    connect(m_fontSize, &QSlider::valueChanged, m_model, &StudentSettingsModel::setFontScaleStep);
    // Dark mode reacts to clicked rather than toggled, so only a user's click reaches
    // ThemeProvider, and setChecked in render does not. Its state lives in ThemeProvider, not in
    // the model.
    connect(m_darkMode, &QAbstractButton::clicked, this,
            [this](bool on) { AppScope::read<ThemeProvider>(this).toggleTheme(on); });
}

// The signed-in user, the theme and the stores are reached through the window, so once on screen.
void StudentSettingsScreen::showEvent(QShowEvent* event)
{
    // The base handling runs first. The body is then built once, guarded by m_attached, so later
    // shows reuse it.
    PageScaffold::showEvent(event);
    if (m_attached)
        return;
    m_attached = true;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, Spacing::md, 0, Spacing::xxl);
    column->setSpacing(Spacing::sm);
    // buildProfileHeader reads AuthProvider and both blocs through AppScope, so it can only run
    // once the screen is in the window.
    column->addWidget(buildProfileHeader());

    // Makes a fresh chevron for each row, since a widget can sit in only one layout.
    const auto chevron = [] {
        auto* icon = new IconView(AppIcon::chevronRight, 22);
        icon->setTone(TextTone::text54);
        return icon;
    };
    // soon returns a closure that shows the given text in a message bar. Each closure keeps its
    // own copy of the text.
    const auto soon = [this](const QString& text) { return [this, text] { showMessage(text); }; };

    column->addWidget(sectionHeader(QStringLiteral("App Preferences")));
    column->addWidget(settingCard(AppIcon::notifications, AppColors::primary, QStringLiteral("Notifications"), m_notifications));
    column->addWidget(settingCard(AppIcon::darkMode, AppColors::violet, QStringLiteral("Dark Mode"), m_darkMode));
    // The slider and its value label share one widget, so the card gets a single trailing item.
    auto* slider = new QWidget;
    auto* sliderRow = new QHBoxLayout(slider);
    sliderRow->setContentsMargins(0, 0, 0, 0);
    sliderRow->addWidget(m_fontSize, 1);
    sliderRow->addWidget(m_fontSizeValue);
    column->addWidget(settingCard(AppIcon::textFields, AppColors::blue, QStringLiteral("Font Size"), slider));

    column->addWidget(sectionHeader(QStringLiteral("Security")));
    // No onTap is passed, so settingCard gives this row an arrow cursor and no click handler. The
    // switch itself takes the input.
    column->addWidget(settingCard(AppIcon::lock, AppColors::emerald, QStringLiteral("Biometric Authentication"), m_biometric));
    column->addWidget(settingCard(AppIcon::lockReset, AppColors::amber, QStringLiteral("Change Password"), chevron(),
                                  soon(QStringLiteral("Change Password coming soon!"))));

    column->addWidget(sectionHeader(QStringLiteral("Support")));
    column->addWidget(settingCard(AppIcon::helpOutline, AppColors::blue, QStringLiteral("Help Center"), chevron(),
                                  soon(QStringLiteral("Help Center coming soon!"))));
    column->addWidget(settingCard(AppIcon::feedback, AppColors::violet, QStringLiteral("Send Feedback"), chevron(),
                                  soon(QStringLiteral("Feedback form coming soon!"))));
    column->addWidget(settingCard(AppIcon::star, AppColors::amber, QStringLiteral("Rate the App"), chevron(),
                                  soon(QStringLiteral("Redirecting to app store..."))));

    column->addWidget(sectionHeader(QStringLiteral("Legal")));
    column->addWidget(settingCard(AppIcon::privacyTip, AppColors::emerald, QStringLiteral("Privacy Policy"), chevron(),
                                  [this] { showLegalDialog(QStringLiteral("Privacy Policy")); }));
    column->addWidget(settingCard(AppIcon::description, AppColors::secondary, QStringLiteral("Terms of Service"), chevron(),
                                  [this] { showLegalDialog(QStringLiteral("Terms of Service")); }));

    column->addWidget(sectionHeader(QStringLiteral("Account")));
    column->addWidget(actionCard(AppColors::error, AppIcon::logout, QStringLiteral("Sign Out"), [this] { signOut(); }));
    column->addWidget(actionCard(AppColors::darkRed, AppIcon::deleteForever, QStringLiteral("Delete Account"),
                                 [this] { confirmAccountDeletion(); }));
    setBody(body);

    // Connected only after the body exists. The first render then fills the dark-mode switch from
    // ThemeProvider and the header figures from the blocs' current states.
    connect(m_model, &StudentSettingsModel::changed, this, &StudentSettingsScreen::render);
    connect(&AppScope::read<ThemeProvider>(this), &ChangeNotifier::changed, this, &StudentSettingsScreen::render);
    connect(&AppScope::read<StudentDashboardBloc>(this), &BlocBase::stateChanged, this, &StudentSettingsScreen::render);
    connect(&AppScope::read<StudentPerformanceBloc>(this), &BlocBase::stateChanged, this, &StudentSettingsScreen::render);
    render();
}

// The blockers stop setChecked and setValue from re-emitting toggled or valueChanged into the
// model while its own values are written back. They release at the end of the function.
void StudentSettingsScreen::render()
{
    const QSignalBlocker blockNotifications(m_notifications), blockBiometric(m_biometric), blockSlider(m_fontSize),
        blockDark(m_darkMode);
    m_notifications->setChecked(m_model->notificationsEnabled());
    m_biometric->setChecked(m_model->biometricEnabled());
    m_darkMode->setChecked(AppScope::read<ThemeProvider>(this).isDarkMode());
    m_fontSize->setValue(m_model->fontScaleStep());
    m_fontSizeValue->setText(m_model->fontScaleText());
    // Each switch is asked to repaint after its state was set with its signals blocked.
    m_notifications->update();
    m_biometric->update();
    m_darkMode->update();
    // The figure labels are null until the header has been built, and a null label is skipped.
    if (m_attendance)
        m_attendance->setText(attendanceFigure(this));
    if (m_averageScore)
        m_averageScore->setText(averageScoreFigure(this));
}

// Only a loaded dashboard state whose summary has a "percentage" key gives a figure, with one
// decimal, so 92.456 shows as "92.5%". Any other state, or a missing key, gives the dash.
QString StudentSettingsScreen::attendanceFigure(const QWidget* context)
{
    const auto* loaded = std::get_if<StudentDashboardLoaded>(&AppScope::read<StudentDashboardBloc>(context).state());
    if (!loaded || !loaded->summary.contains(QLatin1String("percentage")))
        return noFigure;
    return QString::number(loaded->summary.percentage(), 'f', 1) + u'%';
}

// Only a loaded performance report gives a figure, so an average of 78 shows as "78.0%". Any other
// bloc state gives the dash.
QString StudentSettingsScreen::averageScoreFigure(const QWidget* context)
{
    const auto* loaded = std::get_if<StudentPerformanceLoaded>(&AppScope::read<StudentPerformanceBloc>(context).state());
    if (!loaded)
        return noFigure;
    return QString::number(loaded->report.averageScore(), 'f', 1) + u'%';
}

// When the profile has an "id" key, its first five characters are used; otherwise the literal id
// in the code is kept. An id "a1b2c3d4" gives "ID: a1b2c | " followed by the e-mail, which falls
// back to exampleEmail and is cut to the line length.
QString StudentSettingsScreen::idLine(const QWidget* context)
{
    const auto& auth = AppScope::read<AuthProvider>(context);
    QString id = QStringLiteral("88291");
    if (auth.profile() && auth.profile()->contains(QLatin1String("id")))
        id = auth.profile()->id().left(5);
    const QString email = auth.userEmail().value_or(exampleEmail);
    return QStringLiteral("ID: ") + id + QStringLiteral(" | ") + OutsideText::cut(email, OutsideText::lineChars);
}

// Builds a glass card with the avatar, name, id line and Edit chip over a row of three stats.
// glassCard hands back its inner column through the out parameter. The name and id line are read
// once here; later, render refreshes only the two stat figures.
QWidget* StudentSettingsScreen::buildProfileHeader()
{
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::md);
    card->setObjectName(QStringLiteral("profileHeader"));
    auto* top = new QHBoxLayout;
    top->setSpacing(Spacing::md);
    top->addWidget(new TintedIcon(AppIcon::person, AppColors::primary, 64));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::xxs);
    const auto& auth = AppScope::read<AuthProvider>(this);
    // The user's name falls back to "Student" and is cut to the line length before the label
    // elides it.
    auto* name = RecordWidgets::elidedLine(OutsideText::cut(auth.userName().value_or(QStringLiteral("Student")), OutsideText::lineChars),
                                           fontStyleOf(TextRole::title));
    name->setObjectName(QStringLiteral("profileName"));
    texts->addWidget(name);
    auto* id = RecordWidgets::elidedLine(idLine(this), FontTokens::detail, TextTone::text60);
    id->setObjectName(QStringLiteral("profileIdLine"));
    texts->addWidget(id);
    top->addLayout(texts, 1);
    auto* edit = new QPushButton(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("editProfile"));
    Look::setButton(edit, ButtonVariant::tonal, ButtonShape::chip);
    connect(edit, &QPushButton::clicked, this, [this] { showMessage(QStringLiteral("Edit Profile coming soon!")); });
    top->addWidget(edit);
    column->addLayout(top);
    auto* divider = new QWidget;
    divider->setFixedHeight(1);
    Look::setSurface(divider, Surface::divider);
    column->addWidget(divider);

    // The three stats get equal stretch, with 1-pixel dividers between them. Rank always shows the
    // dash.
    auto* stats = new QHBoxLayout;
    stats->addWidget(statItem(AppColors::success, AppIcon::calendar, QStringLiteral("Attendance"), attendanceFigure(this)), 1);
    auto* separator = new QWidget;
    separator->setFixedWidth(1);
    Look::setSurface(separator, Surface::divider);
    stats->addWidget(separator);
    stats->addWidget(statItem(AppColors::blue, AppIcon::barChart, QStringLiteral("Avg. Score"), averageScoreFigure(this)), 1);
    auto* separator2 = new QWidget;
    separator2->setFixedWidth(1);
    Look::setSurface(separator2, Surface::divider);
    stats->addWidget(separator2);
    stats->addWidget(statItem(AppColors::amber, AppIcon::leaderboard, QStringLiteral("Rank"), noFigure), 1);
    column->addLayout(stats);
    return card;
}

// The caption text also decides which member keeps the value label: "Attendance" goes to
// m_attendance and "Avg. Score" goes to m_averageScore. Renaming either caption stops render from
// refreshing that figure.
QWidget* StudentSettingsScreen::statItem(const QColor& color, AppIcon icon, const QString& label, const QString& value)
{
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("stat ") + label);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::xxs);
    auto* iconView = new IconView(icon, 22);
    iconView->setIconColor(color);
    column->addWidget(iconView, 0, Qt::AlignHCenter);
    auto* valueLabel = RecordWidgets::text(value, FontTokens::cardScore);
    valueLabel->setObjectName(QStringLiteral("statValue"));
    valueLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(valueLabel);
    auto* caption = new ThemedLabel(label, TextTone::text60);
    caption->setFont(AppFonts::font(FontTokens::smallPrint));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    if (label == QLatin1String("Attendance"))
        m_attendance = valueLabel;
    else if (label == QLatin1String("Avg. Score"))
        m_averageScore = valueLabel;
    return item;
}

QWidget* StudentSettingsScreen::sectionHeader(const QString& title)
{
    auto* label = new ThemedLabel(title, TextTone::text60);
    label->setFont(AppFonts::font(FontTokens::compactLabel));
    label->setContentsMargins(Spacing::xxs, Spacing::md, 0, Spacing::xxs);
    return label;
}

// The trailing widget (switch, slider row or chevron) becomes part of the card at the row's end. A
// row without onTap gets an arrow cursor, and its handler is connected only when onTap is set,
// moved into the lambda.
QWidget* StudentSettingsScreen::settingCard(AppIcon icon, const QColor& color, const QString& title, QWidget* trailing,
                                            std::function<void()> onTap)
{
    auto* card = new TapCard(TapCard::Fill::glass);
    card->setObjectName(QStringLiteral("setting ") + title);
    if (!onTap)
        card->setCursor(Qt::ArrowCursor);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::md, Spacing::sm, Spacing::md, Spacing::sm);
    row->setSpacing(Spacing::md);
    row->addWidget(new TintedIcon(icon, color, 40, TintedIcon::Shape::roundedSquare));
    row->addWidget(RecordWidgets::text(title, FontTokens::compactLabel), 1);
    row->addWidget(trailing);
    if (onTap)
        connect(card, &TapCard::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    return card;
}

// Centres a tinted icon and title between two stretches. Unlike settingCard, it always connects
// onTap, so callers must pass a callable one.
QWidget* StudentSettingsScreen::actionCard(const QColor& color, AppIcon icon, const QString& title, std::function<void()> onTap)
{
    auto* card = new TapCard(TapCard::Fill::glass);
    card->setObjectName(QStringLiteral("action ") + title);
    card->setTint(color);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    row->setSpacing(Spacing::sm);
    row->addStretch();
    auto* iconView = new IconView(icon, 22);
    iconView->setIconColor(color);
    row->addWidget(iconView);
    row->addWidget(RecordWidgets::coloredText(title, FontTokens::strongText, color));
    row->addStretch();
    connect(card, &TapCard::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    return card;
}

void StudentSettingsScreen::showMessage(const QString& text) { MessageBar::show(this, text, AppColors::slate800); }

// Builds a new dialog on each call. The title both heads the dialog and picks the text from
// LegalTexts. The word-wrapped text sits in a resizable, frameless scroll area, so long texts
// scroll inside the 520 by 480 window, and Close accepts the dialog.
void StudentSettingsScreen::showLegalDialog(const QString& title)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("legalDialog"));
    dialog->setWindowTitle(title);
    dialog->resize(520, 480);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    auto* heading = new ThemedLabel(title);
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));
    layout->addWidget(heading);
    auto* text = new ThemedLabel(LegalTexts::forTitle(title), TextTone::text70);
    text->setObjectName(QStringLiteral("legalText"));
    text->setFont(AppFonts::font(TextRole::body));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* scroll = new QScrollArea;
    Look::setSurface(scroll, Surface::clear);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(text);
    layout->addWidget(scroll, 1);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeLegal"));
    Look::setButton(close, ButtonVariant::text, ButtonShape::pill);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    Dialogs::show(this, dialog);
}

// Asks before resetting, and the callback acts only on a true answer. The model's resetToDefaults
// emits one changed signal, so render runs once before the message bar confirms the reset.
void StudentSettingsScreen::resetToDefaults()
{
    Dialogs::confirm(this, {.title = QStringLiteral("Reset Settings"),
                            .message = QStringLiteral("Reset all settings to default values?"),
                            .confirmLabel = QStringLiteral("Reset"), .filled = true})
        .then(this, [this](bool reset) {
            if (!reset)
                return;
            m_model->resetToDefaults();
            MessageBar::show(this, QStringLiteral("Settings reset to defaults"), AppColors::primary);
        });
}

void StudentSettingsScreen::confirmAccountDeletion()
{
    // A destructive, filled confirmation. Declining does nothing.
    Dialogs::confirm(this, {.title = QStringLiteral("Delete Account"),
                            .message = QStringLiteral(
                                "Are you sure you want to permanently delete your account? This action cannot be undone."),
                            .confirmLabel = QStringLiteral("Delete"), .destructive = true, .filled = true})
        .then(this, [this](bool confirmed) {
            // No request exists for it: say so rather than report a request that was never sent.
            if (confirmed)
                MessageBar::show(this,
                                 QStringLiteral("Account deletion is not available in the app: please ask the academy's administrator."),
                                 AppColors::orange);
        });
}

// The answer is an optional, and an empty one counts as no. The navigator is looked up before
// logout is called, and is popped to its first page afterwards only if one was found.
void StudentSettingsScreen::signOut()
{
    SignOutConfirmation::ask(this).then(this, [this](const std::optional<bool>& confirmed) {
        if (!confirmed.value_or(false))
            return;
        AuthProvider& auth = AppScope::read<AuthProvider>(this);
        Navigator* navigator = Navigator::find(this);
        auth.logout();
        if (navigator)
            navigator->popToFirst();
    });
}
