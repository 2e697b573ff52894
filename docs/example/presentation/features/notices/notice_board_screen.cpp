/*
 * Builds the notice board page. The model's notices are copied into a row model that the card list
 * draws, and the list's body shows the loading, error or empty state. Every `changed` from the
 * model leads to render, and every model message goes to the message bar. The first load starts
 * only at the end of construction, after those connections exist, so its reply always reaches the
 * screen.
 */
#include "presentation/features/notices/notice_board_screen.h"

#include "presentation/features/notices/notice_board_model.h"
#include "presentation/features/notices/notice_cards.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/navigation/message_bar.h"

NoticeBoardScreen::NoticeBoardScreen(bool isEmbedded, std::function<void()> onBack, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Notices"), .isEmbedded = isEmbedded, .onBack = std::move(onBack),
                    .strip = ScreenTitleBar::Strip::glass},
                   parent),
      m_model(new NoticeBoardModel(this)), m_rows(new NoticeListModel(this)), m_list(new CardListView),
      m_body(new CardListBody(m_list, QStringLiteral("No notices yet")))
{
    setObjectName(QStringLiteral("noticeBoardScreen"));
    m_list->setObjectName(QStringLiteral("noticeList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new NoticeCardDelegate(m_list));
    m_list->setUniformItemSizes(true);
    // A cross on a card asks the model to dismiss that row's notice; the row stays until the
    // server's answer comes back.
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        if (action == NoticeCardDelegate::dismiss)
            m_model->dismiss(m_rows->noticeAt(index.row()).id());
    });
    // Retry from the error state runs the same load, which first clears the error and sets
    // loading.
    m_body->setOnRetry([this] { m_model->load(); });
    setBody(m_body);

    connect(m_model, &NoticeBoardModel::changed, this, &NoticeBoardScreen::render);
    connect(m_model, &NoticeBoardModel::message, this, [this](const QString& text, bool isSuccess) {
        isSuccess ? MessageBar::showSuccess(this, text) : MessageBar::showError(this, text);
    });
    m_model->load();
}

void NoticeBoardScreen::render()
{
    // setNotices does nothing when the list is equal, so a render caused only by the loading flag
    // leaves the rows as they are.
    m_rows->setNotices(m_model->notices());
    m_body->showState(m_model->isLoading(), m_model->error());
}
