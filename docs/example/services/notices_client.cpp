#include "services/notices_client.h"

Task<Result<QList<Notice>>> NoticesClient::notices()
{
    return readList<Notice>(ApiService::get(QStringLiteral("/example/notices")),
                            ReplyRules::expecting({200}, QStringLiteral("Failed to load notices")));
}

Task<Result<Done>> NoticesClient::dismiss(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/example/notices/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}, QStringLiteral("Failed to dismiss the notice")));
}
