/*
 * Shows the assistant conversation as a bottom sheet and keeps it in step with an AskZubblyModel
 * it owns. The constructor builds the header, the banner, a three-page stack (spinner, empty
 * state, message list), the listening panel and the input area. It then connects the model's
 * changed, refused, suspended and scrollToEnd signals before calling start. Each changed runs
 * rebuild, which reads the whole model state into the widgets. syncMessages reuses bubbles whose
 * message still matches and builds only the newest slice, while scrolling near the top adds
 * earlier slices, keeping the view where it was.
 */
#include "presentation/features/assistant/ask_zubbly_dialog.h"

#include "core/app_scope.h"
#include "presentation/features/assistant/assistant_bubbles.h"
#include "presentation/features/assistant/assistant_controls.h"
#include "providers/auth_provider.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"
#include "widgets/zubbly_avatar.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Also used to extend the painted rectangle below the widget, so only the top corners look round.
constexpr int cornerRadius = 28;
constexpr int sideMargin = 20;

// Indices into m_body; the pages are inserted in this order so each index names its page.
enum BodyPage { loadingPage, emptyPage, listPage };

IconButton* headerButton(AppIcon icon, const QString& name, const QString& toolTip)
{
    auto* button = new IconButton(icon, IconButton::regular, toolTip);
    button->setObjectName(name);
    return button;
}

} // namespace

// The model is built from the context's auth provider and handed to the dialog, which reparents
// it; the returned task drops the sheet's result value.
Task<void> AskZubblyDialog::show(const QWidget* context, AssistantVoice voice, ZubblyService service)
{
    const auto& auth = AppScope::read<AuthProvider>(context);
    auto* state = new AskZubblyModel(AskZubblyModel::userIdOf(auth), AskZubblyModel::studentSourceOf(auth), std::move(voice),
                                     std::move(service));
    BottomSheet::Options options;
    options.transparentBackground = true;   // the sheet draws its own rounded surface
    options.maxWidth = 760;
    return BottomSheet::show(context, new AskZubblyDialog(state), options).then(context, [](const QVariant&) {});
}

AskZubblyDialog::AskZubblyDialog(AskZubblyModel* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("askZubblyDialog"));
    // The model is deleted with the dialog, but only after the destructor has disconnected and
    // closed it.
    m_state->setParent(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sideMargin, 22, sideMargin, 16);
    layout->setSpacing(Spacing::sm);
    layout->addWidget(buildHeader());
    m_banner = new NoticeBox;
    m_banner->setObjectName(QStringLiteral("suspensionBanner"));
    layout->addWidget(m_banner);

    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("body"));
    auto* loading = new QWidget;
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = new Spinner(32);
    spinner->setColor(AppColors::primary);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_body->insertWidget(loadingPage, loading);
    m_body->insertWidget(emptyPage, buildEmptyState());
    m_body->insertWidget(listPage, buildMessageList());
    layout->addWidget(m_body, 1);

    layout->addWidget(buildListeningPanel());
    layout->addWidget(buildInputArea());

    // Connected before rebuild and start, so every changed that start emits, including the later
    // voice result, reaches rebuild.
    connect(m_state, &AskZubblyModel::changed, this, &AskZubblyDialog::rebuild);
    connect(m_state, &AskZubblyModel::refused, this,
            [this](const QString& message) {
                // The refusals carry emoji: in colour there too.
                MessageBar* bar = MessageBar::show(this, message, AppColors::error);
                // The bar's labels are found after it is shown, and each is given the colour-emoji
                // font.
                for (QLabel* label : bar->findChildren<QLabel*>())
                    label->setFont(withColourEmoji(label->font()));
            });
    connect(m_state, &AskZubblyModel::suspended, this, &AskZubblyDialog::showBanWarningDialog);
    connect(m_state, &AskZubblyModel::scrollToEnd, this, &AskZubblyDialog::scrollToBottom);
    // Shows the model's state before start loads the history.
    rebuild();
    m_state->start();
}

AskZubblyDialog::~AskZubblyDialog()
{
    // Disconnected first, so nothing the model emits while closing reaches rebuild on a widget
    // being destroyed.
    m_state->disconnect(this);
    m_state->close();
}

QSize AskZubblyDialog::sizeHint() const
{
    const QWidget* host = window();
    // In an 800-pixel-high window the sheet asks for 680; with no separate window it asks for 640.
    const int height = host && host != this ? qRound(host->height() * heightShare) : 640;
    return {QWidget::sizeHint().width(), height};
}

void AskZubblyDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeContextExtension theme(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeTokens::sheetFill(theme));
    // The rectangle reaches cornerRadius below the widget, so the bottom corners are cut off: e.g.
    // a 400-high sheet paints 428 high.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, cornerRadius), cornerRadius, cornerRadius);
    // The drag handle.
    painter.setBrush(theme.textColor54());
    // A 40 by 4 bar, centred, 9 pixels from the top.
    painter.drawRoundedRect(QRectF(width() / 2.0 - 20, 9, 40, 4), 2, 2);
}

// Building

QWidget* AskZubblyDialog::buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::sm);
    // Kept so rebuild can mark the face as suspended.
    m_avatar = new ZubblyAvatar(52);
    m_avatar->setObjectName(QStringLiteral("avatar"));
    row->addWidget(m_avatar);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* title = new ThemedLabel(QStringLiteral("Ask Zubbly"));
    title->setFont(AppFonts::font(FontTokens::sheetTitle));
    titleRow->addWidget(title);
    m_quota = new QuotaBadge;
    m_quota->setObjectName(QStringLiteral("quotaBadge"));
    titleRow->addWidget(m_quota, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    // Read once here; rebuild does not update the greeting.
    auto* greeting = new ThemedLabel(m_state->headerGreeting(), TextTone::text60);
    greeting->setObjectName(QStringLiteral("headerGreeting"));
    greeting->setFont(AppFonts::font(FontTokens::detail));
    titles->addWidget(greeting);
    row->addLayout(titles, 1);

    m_mute = headerButton(AppIcon::volumeDown, QStringLiteral("mute"), m_state->muteToolTip());
    connect(m_mute, &QAbstractButton::clicked, this, [this] { m_state->toggleMute(); });
    row->addWidget(m_mute);

    auto* menuButton = headerButton(AppIcon::moreVert, QStringLiteral("menu"), QStringLiteral("More"));
    // Parented to the button, so it is deleted with it.
    auto* menu = new QMenu(menuButton);
    menu->setObjectName(QStringLiteral("assistantMenu"));
    QAction* clear = menu->addAction(QStringLiteral("Clear History Memory"));
    clear->setObjectName(QStringLiteral("clearHistoryMemory"));
    clear->setData(QStringLiteral("clear"));
    connect(clear, &QAction::triggered, this, [this] { m_state->clearMemory(); });
    connect(menuButton, &QAbstractButton::clicked, this,
            [menuButton, menu] { menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    row->addWidget(menuButton);

    auto* close = headerButton(AppIcon::cross, QStringLiteral("close"), QStringLiteral("Close"));
    connect(close, &QAbstractButton::clicked, this, [this] { BottomSheet::close(this); });
    row->addWidget(close);
    return header;
}

QWidget* AskZubblyDialog::buildEmptyState()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("emptyState"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(96, 12, 96, 12);
    column->setSpacing(Spacing::sm);
    column->addStretch(1);
    column->addWidget(new ZubblyAvatar(104), 0, Qt::AlignHCenter);
    // Like the header greeting, read once at build time.
    auto* greeting = new ThemedLabel(m_state->emptyGreeting());
    greeting->setObjectName(QStringLiteral("emptyGreeting"));
    greeting->setFont(withColourEmoji(AppFonts::font(TextRole::title)));
    greeting->setAlignment(Qt::AlignCenter);
    column->addWidget(greeting);
    auto* intro = new ThemedLabel(QStringLiteral("Ask up to 10 math doubts per day! Non-math questions will result in a "
                                                 "7-day chat suspension. Hold to speak or type below."),
                                  TextTone::text60);
    intro->setFont(AppFonts::font(TextRole::body));
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignCenter);
    column->addWidget(intro);
    column->addSpacing(6);
    for (const QString& label : AskZubblyModel::quickChips) {
        auto* chip = new QuickChip(label);
        chip->setObjectName(QStringLiteral("quickChip"));
        // The whole label, emoji included, is passed to the model.
        connect(chip, &QAbstractButton::clicked, this, [this, label] { m_state->sendChip(label); });
        column->addWidget(chip, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return page;
}

QWidget* AskZubblyDialog::buildMessageList()
{
    m_list = new QScrollArea;
    m_list->setObjectName(QStringLiteral("messageList"));
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The sheet's surface shows through the list.
    Look::setSurface(m_list, Surface::clear);
    auto* content = new QWidget;
    // Bubbles go above m_thinking, which stays the last row, and the stretch below keeps short
    // lists at the top.
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 4, 6, 4);
    m_rows->setSpacing(Spacing::xxs);
    m_thinking = new ThinkingBubble;
    m_rows->addWidget(m_thinking);
    m_rows->addStretch(1);
    m_list->setWidget(content);
    QScrollBar* bar = m_list->verticalScrollBar();
    // After earlier bubbles were added, m_keepFromEnd pins the view: kept 1900 from the end, a new
    // maximum of 2300 sets the value to 400.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        // The view stays on the messages it showed while earlier ones were added above them.
        if (m_keepFromEnd >= 0)
            bar->setValue(maximum - m_keepFromEnd);
        // A list that fits takes earlier messages until it fills the view.
        if (maximum == 0)
            QTimer::singleShot(0, this, &AskZubblyDialog::addEarlierNearTop);
    });
    // Scrolled by the student (wheel, keys, drag): the slider's place is set, its value not yet.
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] {
        // The student has taken over, so the view is no longer pinned.
        m_keepFromEnd = -1;
        addEarlierNearTop();
    });
    return m_list;
}

QWidget* AskZubblyDialog::buildListeningPanel()
{
    m_listening = new QWidget;
    m_listening->setObjectName(QStringLiteral("listeningPanel"));
    auto* row = new QHBoxLayout(m_listening);
    row->setContentsMargins(Spacing::xxs, Spacing::xxs, Spacing::xxs, Spacing::xxs);
    row->setSpacing(14);
    row->addWidget(new PulsingMicrophone(52));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* heading = new ThemedLabel(QStringLiteral("Listening to your doubt..."));
    heading->setFont(AppFonts::font(TextRole::label));
    column->addWidget(heading);
    m_spoken = new ClampedText(2, TextTone::text70);
    m_spoken->setObjectName(QStringLiteral("spokenText"));
    m_spoken->setFont(withColourEmoji(AppFonts::font(TextRole::body)));
    // At most two lines of the spoken words are visible.
    m_spoken->setMaximumHeight(QFontMetrics(m_spoken->font()).lineSpacing() * 2);
    column->addWidget(m_spoken);
    row->addLayout(column, 1);
    return m_listening;
}

QWidget* AskZubblyDialog::buildInputArea()
{
    auto* area = new QWidget;
    auto* stack = new QVBoxLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    m_lockNotice = new NoticeBox;
    m_lockNotice->setObjectName(QStringLiteral("lockNotice"));
    m_lockNotice->setAlignment(Qt::AlignCenter);
    stack->addWidget(m_lockNotice);

    m_inputRow = new QWidget;
    m_inputRow->setObjectName(QStringLiteral("inputRow"));
    auto* row = new QHBoxLayout(m_inputRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::xs);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("questionField"));
    m_field->setPlaceholderText(QStringLiteral("Type your math doubt here..."));
    m_field->setFont(withColourEmoji(AppFonts::font(TextRole::bodyLarge)));
    m_field->setMinimumHeight(46);
    // textEdited, unlike textChanged, does not fire for the setText in rebuild, so the draft is
    // not echoed back to the model.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { m_state->setDraft(text); });
    // Sends the draft the model holds, which textEdited keeps equal to the field.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { m_state->sendDraft(); });
    row->addWidget(m_field, 1);

    m_holdSpeak = new HoldSpeakButton;
    m_holdSpeak->setObjectName(QStringLiteral("holdSpeak"));
    // A long press starts listening; its release stops it and sends what was heard.
    connect(m_holdSpeak, &HoldSpeakButton::longPressStarted, this, [this] { m_state->pressHoldStart(); });
    connect(m_holdSpeak, &HoldSpeakButton::longPressEnded, this, [this] { m_state->pressHoldEnd(); });
    row->addWidget(m_holdSpeak);

    auto* send = new IconButton(AppIcon::send, IconButton::Look{46, 22, IconButton::Shape::circle, TextTone::primary,
                                                                Qt::TabFocus},
                                QStringLiteral("Send"));
    send->setObjectName(QStringLiteral("send"));
    connect(send, &QAbstractButton::clicked, this, [this] { m_state->sendDraft(); });
    row->addWidget(send);
    stack->addWidget(m_inputRow);
    return area;
}

// Showing the state

void AskZubblyDialog::rebuild()
{
    const AskZubblyModel& state = *m_state;
    const bool suspended = state.isSuspended();
    m_avatar->setSuspended(suspended);
    m_quota->setQuota(state.quotaText(), state.isLimitReached());
    // Muted wins over speaking when choosing the icon.
    m_mute->setIcon(state.isMuted() ? AppIcon::volumeOff : state.isSpeaking() ? AppIcon::volumeUp : AppIcon::volumeDown);
    m_mute->setToolTip(state.muteToolTip());

    m_banner->setVisible(suspended);
    if (suspended)
        m_banner->setNotice(state.suspensionBanner(), AppColors::danger);

    syncMessages();
    m_thinking->setVisible(state.isSending());
    // Loading wins, then an empty conversation shows the suggestions, else the list.
    m_body->setCurrentIndex(state.isLoadingHistory() ? loadingPage : state.messages().isEmpty() ? emptyPage : listPage);

    m_listening->setVisible(state.isListening());
    m_spoken->setText(state.listeningText());
    m_holdSpeak->setListening(state.isListening());

    const QString notice = state.lockNotice();
    m_lockNotice->setVisible(!notice.isEmpty());
    // The lock notice takes the input row's place: exactly one of them is visible.
    m_inputRow->setVisible(notice.isEmpty());
    if (!notice.isEmpty())
        m_lockNotice->setNotice(notice, suspended ? AppColors::danger : AppColors::warningDeep);
    // Only when they differ, so rebuilds caused by typing leave the cursor where it is.
    if (m_field->text() != state.draft())
        m_field->setText(state.draft());
}

void AskZubblyDialog::syncMessages()
{
    const QList<AssistantMessage>& messages = m_state->messages();
    // Keep the bubbles that still match the conversation; the conversation
    // only grows at its end, or is emptied or replaced.
    qsizetype kept = 0;
    // Skipped when the conversation shrank below the first shown index, which forces a fresh
    // start.
    if (m_firstShown < messages.size()) {
        while (kept < m_bubbles.size() && m_firstShown + kept < messages.size()
               && m_bubbles[kept]->message() == messages[m_firstShown + kept])
            ++kept;
    }
    // Also the case on the first sync, or after clearing: with 75 messages and slices of 30,
    // bubbles are built for messages 45 to 74.
    if (kept == 0) {
        qDeleteAll(m_bubbles);
        m_bubbles.clear();
        // A conversation shown afresh shows its newest messages.
        m_firstShown = qMax<qsizetype>(0, messages.size() - bubblesPerSlice);
    }
    // Drops the bubbles after the first one that no longer matches, so they are built again below.
    while (m_bubbles.size() > kept)
        delete m_bubbles.takeLast();
    // With m_firstShown 45, 30 bubbles and 77 messages, this builds messages 75 and 76.
    for (qsizetype i = m_firstShown + m_bubbles.size(); i < messages.size(); ++i) {
        auto* bubble = new AssistantMessageBubble(messages[i], *m_state);
        // Kept above the thinking row, in message order.
        m_rows->insertWidget(m_rows->indexOf(m_thinking), bubble);
        m_bubbles.append(bubble);
    }
    // Kept bubbles are refreshed too, so a bubble's look can follow model state such as what is
    // being spoken.
    for (AssistantMessageBubble* bubble : std::as_const(m_bubbles))
        bubble->refresh();
}

void AskZubblyDialog::addEarlierBubbles()
{
    const QList<AssistantMessage>& messages = m_state->messages();
    // From m_firstShown 45 this builds messages 15 to 44; from 15 it builds 0 to 14.
    const qsizetype first = qMax<qsizetype>(0, m_firstShown - bubblesPerSlice);
    // Nothing before the first message, or the conversation shrank since the last sync.
    if (first >= m_firstShown || m_firstShown > messages.size())
        return;
    // The view stays on the messages it shows while the list grows above them.
    const QScrollBar* bar = m_list->verticalScrollBar();
    // With a maximum of 2000 and the slider at 100, the view is kept 1900 from the end;
    // rangeChanged restores that once the new rows are laid out.
    m_keepFromEnd = bar->maximum() - bar->sliderPosition();
    for (qsizetype i = first; i < m_firstShown; ++i) {
        auto* bubble = new AssistantMessageBubble(messages[i], *m_state);
        // The earlier messages are inserted at the top of the rows and at the front of m_bubbles,
        // oldest first.
        m_rows->insertWidget(int(i - first), bubble);
        m_bubbles.insert(i - first, bubble);
    }
    m_firstShown = first;
}

void AskZubblyDialog::addEarlierNearTop()
{
    // Only when earlier messages remain, the list is visible and the slider is within
    // sliceDistance pixels of the top.
    if (m_firstShown <= 0 || !m_list->isVisible() || m_list->verticalScrollBar()->sliderPosition() > sliceDistance)
        return;
    addEarlierBubbles();
}

void AskZubblyDialog::scrollToBottom()
{
    // After the next frame, once the new rows are laid out.
    m_keepFromEnd = -1;
    QTimer::singleShot(0, this, [this] {
        QScrollBar* bar = m_list->verticalScrollBar();
        if (!m_list->isVisible())
            return;
        // Parented to the scroll bar and deleted when stopped.
        auto* slide = new QPropertyAnimation(bar, "value", bar);
        slide->setDuration(300);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        slide->setStartValue(bar->value());
        // The maximum is read when the timer fires, after the new rows are laid out.
        slide->setEndValue(bar->maximum());
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void AskZubblyDialog::showBanWarningDialog(const QDateTime& end)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("banWarningDialog"));
    dialog->setWindowTitle(QStringLiteral("7-Day Chat Suspension"));
    dialog->setMinimumWidth(380);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* icon = new IconButton(AppIcon::warning, IconButton::Look{28, 26, IconButton::Shape::circle, TextTone::error, Qt::NoFocus});
    icon->setIconColor(AppColors::danger);
    // The button is only a warning sign here: clicks pass through it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    titleRow->addWidget(icon);
    auto* title = new ThemedLabel(QStringLiteral("7-Day Chat Suspension"));
    title->setFont(AppFonts::font(FontTokens::dialogTitleSemiBold));
    titleRow->addWidget(title, 1);

    auto* message = new ThemedLabel(
        QStringLiteral("Warning: Zubbly is strictly for Mathematics and study doubts!\n\nYour question was flagged as "
                       "non-mathematical. Access to Zubbly AI chat has been suspended for 7 days until ")
            + ZubblyService::noticeDate(end.date()) + QLatin1Char('.'),
        TextTone::text70);
    message->setObjectName(QStringLiteral("banWarningText"));
    message->setWordWrap(true);
    message->setFont(AppFonts::font(TextRole::bodyLarge));

    auto* understood = new QPushButton(QStringLiteral("I Understand"));
    understood->setObjectName(QStringLiteral("iUnderstand"));
    understood->setDefault(true);
    // Accepting closes the dialog; it is the default button, so Enter does the same.
    connect(understood, &QPushButton::clicked, dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addLayout(titleRow);
    layout->addWidget(message);
    layout->addWidget(understood, 0, Qt::AlignRight);
    Dialogs::show(this, dialog);
}
