#include "presentation/features/chat/screens/chat_list_screen.h"

#include "core/app_scope.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/list/chat_list_model.h"
#include "presentation/features/chat/list/chat_row_delegate.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "providers/auth_provider.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/typography.h"
#include "widgets/themed_label.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVariantAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int maxContentWidth = 880;
constexpr int entranceMs = 300;
constexpr int entranceStaggerMs = 40;
constexpr int titleEntranceMs = 400;
constexpr int titleRise = 12;   // how far below its place the title starts

enum Page { loadingPage, messagePage, listPage };

} // namespace

ChatListScreen::ChatListScreen(bool isEmbedded, QWidget* parent)
    : QWidget(parent), m_isEmbedded(isEmbedded), m_body(new QStackedWidget), m_message(new ThemedLabel(QString())),
      m_list(new CardListView), m_model(new ChatListModel(this)), m_delegate(new ChatRowDelegate(this))
{
    setObjectName(QStringLiteral("chatListScreen"));

    auto* loading = new QWidget;
    auto* spinner = new Spinner(32);
    spinner->setObjectName(QStringLiteral("loading"));
    spinner->setColor(AppColors::primary);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);

    m_message->setObjectName(QStringLiteral("chatListMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setFont(AppFonts::font(FontTokens::emptyText));

    m_list->setObjectName(QStringLiteral("chatList"));
    m_list->setModel(m_model);
    m_list->setCardDelegate(m_delegate);
    m_list->setUniformItemSizes(true);
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) { openChat(index.row()); });

    m_body->addWidget(loading);
    m_body->addWidget(m_message);
    m_body->addWidget(m_list);
    m_body->setContentsMargins(0, Spacing::xs, 0, 0);

    if (isEmbedded) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(Spacing::md, 0, Spacing::md, 0);
        layout->addWidget(m_body);
    } else {
        m_titleBar = new ScreenTitleBar(QStringLiteral("Communications"));
        m_titleBar->setTitleAlignment(Qt::AlignCenter);
        m_titleBar->setBackOf(this, false, {});
        if (auto* title = m_titleBar->findChild<QWidget*>(QStringLiteral("screenTitle"))) {
            QFont spaced = title->font();
            spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
            title->setFont(spaced);
        }
        ScreenTitleBar::layOutPage(this, m_titleBar, m_body, maxContentWidth, Spacing::md);
    }
}

void ChatListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_attached)
        attach();
}

// The store and the user are reached through the window, so once on screen.
void ChatListScreen::attach()
{
    m_attached = true;
    playTitleEntrance();
    ChatBloc& chat = AppScope::read<ChatBloc>(this);
    connect(&chat, &BlocBase::stateChanged, this, &ChatListScreen::render);
    if (const std::optional<QString> userId = AppScope::read<AuthProvider>(this).userId()) {
        m_userId = *userId;
        chat.add(ConnectSocket{*userId});
        chat.add(LoadChats{});
    }
    render();
}

void ChatListScreen::render()
{
    const ChatState& state = AppScope::read<ChatBloc>(this).state();
    m_model->setChats(state.chats, m_userId);
    if (state.isLoading && state.chats.isEmpty()) {
        m_body->setCurrentIndex(loadingPage);
    } else if (state.error && state.chats.isEmpty()) {
        m_message->setTone(TextTone::error);
        m_message->setText(*state.error);
        m_body->setCurrentIndex(messagePage);
    } else if (state.chats.isEmpty()) {
        m_message->setTone(TextTone::text60);
        m_message->setText(QStringLiteral("No conversations yet."));
        m_body->setCurrentIndex(messagePage);
    } else {
        m_body->setCurrentIndex(listPage);
        if (!m_entrancePlayed) {
            m_entrancePlayed = true;
            m_list->playEntrance(entranceStaggerMs, entranceMs);
        }
    }
}

// The title fades in while it rises into its place.
void ChatListScreen::playTitleEntrance()
{
    QWidget* title = m_titleBar ? m_titleBar->findChild<QWidget*>(QStringLiteral("screenTitle")) : nullptr;
    if (!title)
        return;
    auto* effect = new QGraphicsOpacityEffect(title);
    effect->setOpacity(0);
    title->setGraphicsEffect(effect);
    auto* entrance = new QVariantAnimation(title);
    entrance->setDuration(titleEntranceMs);
    entrance->setStartValue(0.0);
    entrance->setEndValue(1.0);
    entrance->setEasingCurve(QEasingCurve::OutCubic);
    connect(entrance, &QVariantAnimation::valueChanged, title, [title, effect](const QVariant& value) {
        const double progress = value.toDouble();
        effect->setOpacity(progress);
        title->setContentsMargins(0, int(std::lround(titleRise * (1 - progress))), 0, 0);
    });
    // Drawing through the effect costs: it goes once the title is in.
    connect(entrance, &QVariantAnimation::finished, title, [title] {
        title->setGraphicsEffect(nullptr);
        title->setContentsMargins(0, 0, 0, 0);
    });
    entrance->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChatListScreen::openChat(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString chatId = m_model->chatAt(row).id();
    const QString name = m_model->displayNameAt(row);
    AppScope::read<ChatBloc>(this).add(LoadMessages{chatId});
    Navigator::of(this).push(new ChatDetailScreen(chatId, name));
}

void ChatListScreen::paintEvent(QPaintEvent*)
{
    if (m_isEmbedded)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ThemeContextExtension(this).isDark() ? AppColors::slate900 : AppColors::slate100);
}
