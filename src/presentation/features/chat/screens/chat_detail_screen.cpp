#include "presentation/features/chat/screens/chat_detail_screen.h"

#include "core/app_scope.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/conversation/message_input_bar.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "presentation/features/chat/conversation/message_list_view.h"
#include "providers/auth_provider.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int laterScrollMs = 100;

} // namespace

ChatDetailScreen::ChatDetailScreen(const QString& chatId, const QString& chatName, QWidget* parent)
    : QWidget(parent), m_chatId(chatId), m_chatName(chatName),
      m_titleBar(new ScreenTitleBar(chatName, ScreenTitleBar::Strip::glass)), m_body(new QStackedWidget),
      m_model(new MessageListModel(this)), m_list(new MessageListView(m_model)), m_input(new MessageInputBar)
{
    setObjectName(QStringLiteral("chatDetailScreen"));
    m_titleBar->setTitleAlignment(Qt::AlignCenter);
    m_titleBar->setBackOf(this, false, {});

    auto* loading = new QWidget;
    auto* spinner = new Spinner(32);
    spinner->setObjectName(QStringLiteral("loading"));
    spinner->setColor(AppColors::primary);
    auto* loadingLayout = new QVBoxLayout(loading);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("messageList"));
    m_body->addWidget(loading);
    m_body->addWidget(m_list);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_input);

    connect(m_input, &MessageInputBar::send, this, &ChatDetailScreen::sendMessage);
    m_frameScroll.setSingleShot(true);
    m_frameScroll.setInterval(0);
    connect(&m_frameScroll, &QTimer::timeout, this, &ChatDetailScreen::scrollToBottom);
    m_laterScroll.setSingleShot(true);
    m_laterScroll.setInterval(laterScrollMs);
    connect(&m_laterScroll, &QTimer::timeout, this, &ChatDetailScreen::scrollToBottom);
}

void ChatDetailScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_attached)
        attach();
}

// The store and the user are reached through the window, so once on screen.
void ChatDetailScreen::attach()
{
    m_attached = true;
    m_model->setUserId(AppScope::read<AuthProvider>(this).userId().value_or(QString()));
    ChatBloc& chat = AppScope::read<ChatBloc>(this);
    connect(&chat, &BlocBase::stateChanged, this, &ChatDetailScreen::render);
    render();
    m_input->field()->setFocus();
}

void ChatDetailScreen::render()
{
    const ChatState& state = AppScope::read<ChatBloc>(this).state();
    const MessageListModel::Change change = m_model->setMessages(state.activeMessages);
    const bool spinning = state.isLoading && state.activeMessages.isEmpty();
    m_body->setCurrentIndex(spinning ? 0 : 1);
    if (spinning)
        return;
    // A conversation shown anew opens at its end; new messages glide into view.
    if (change == MessageListModel::Change::replaced)
        m_list->jumpToEnd();
    // Once the frame is drawn, and again a moment later (a burst of states scrolls once).
    if (!m_frameScroll.isActive())
        m_frameScroll.start();
    m_laterScroll.start();
}

void ChatDetailScreen::sendMessage()
{
    const QString text = m_input->field()->text().trimmed();
    if (text.isEmpty())
        return;
    AppScope::read<ChatBloc>(this).add(SendMessage{m_chatId, text});
    m_input->field()->clear();
    scrollToBottom();
}

void ChatDetailScreen::scrollToBottom()
{
    if (m_body->currentWidget() == m_list && m_list->isVisible())
        m_list->scrollToEnd();
}

void ChatDetailScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ThemeContextExtension(this).isDark() ? AppColors::slate900 : AppColors::slate100);
}
