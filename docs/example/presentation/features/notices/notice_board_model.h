#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/notice.h"
#include "services/notices_client.h"

#include <QObject>

#include <optional>

// The notice board without widgets: the notices, whether they are loading,
// why the last load failed, and dismissing a notice. The screen renders what
// it reads here on `changed` and shows `message` in the message bar.
class NoticeBoardModel : public QObject {
    Q_OBJECT

public:
    explicit NoticeBoardModel(QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    // The failure of the last load; none once a load has succeeded.
    const std::optional<QString>& error() const { return m_error; }
    const QList<Notice>& notices() const { return m_notices; }

    // Loads the notices; a load still on its way is given up.
    void load();
    // Dismisses the notice `id`; once the server agrees it leaves the list.
    void dismiss(const QString& id);

Q_SIGNALS:
    // Something above changed.
    void changed();
    // A short text for the message bar: green when `isSuccess`, red otherwise.
    void message(const QString& text, bool isSuccess);

private:
    NoticesClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    QList<Notice> m_notices;
};
