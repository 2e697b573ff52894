#include "presentation/features/notices/notice_board_model.h"

namespace {

// How the board words what went wrong: the server's `message` when it gave
// one, these texts otherwise.
const FailureWording loading{.refusal = QStringLiteral("Failed to load notices"),
                             .errorPrefix = QStringLiteral("Could not load the notices: ")};
const FailureWording dismissing{.refusal = QStringLiteral("Failed to dismiss the notice"),
                                .errorPrefix = QStringLiteral("Network error: ")};

} // namespace

NoticeBoardModel::NoticeBoardModel(QObject* parent) : QObject(parent) {}

void NoticeBoardModel::load()
{
    m_isLoading = true;
    m_error.reset();
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("notices"), m_client.notices(), [this](const ApiResult<QList<Notice>>& result) {
        m_isLoading = false;
        if (result.ok())
            m_notices = result.value();
        else
            m_error = loading.of(result.error());
        Q_EMIT changed();
    });
}

void NoticeBoardModel::dismiss(const QString& id)
{
    m_requests.latest(QStringLiteral("dismiss ") + id, m_client.dismiss(id), [this, id](const ApiResult<Done>& result) {
        if (!result.ok()) {
            Q_EMIT message(dismissing.of(result.error()), false);
            return;
        }
        // The list as the server now has it, without asking for it again.
        m_notices.removeIf([&id](const Notice& notice) { return notice.id() == id; });
        Q_EMIT changed();
        Q_EMIT message(QStringLiteral("Notice dismissed"), true);
    });
}
