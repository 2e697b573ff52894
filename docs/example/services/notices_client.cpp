/*
 * Turns the two notice calls into requests: a GET of the list and a DELETE of one notice, each
 * accepted only with status 200.
 */
#include "services/notices_client.h"

Task<ApiResult<QList<Notice>>> NoticesClient::notices()
{
    return readList<Notice>(ApiService::get(QStringLiteral("/example/notices")), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> NoticesClient::dismiss(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/example/notices/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}));
}
