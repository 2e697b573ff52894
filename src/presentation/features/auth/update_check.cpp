/*
 * Turns the update client's answer into an optional offer: a failed request is logged and becomes
 * no offer, so callers only ever see an offer or nothing.
 */
#include "presentation/features/auth/update_check.h"

#include "services/updates_client.h"

#include <QDebug>

namespace UpdateCheck {

Task<std::optional<UpdateOffer>> run(const QObject* context, UpdatesClient& client)
{
    return client.latestWindowsBuild().then(context, [](const ApiResult<std::optional<UpdateOffer>>& outcome) {
        if (!outcome.ok()) {
            qDebug().noquote() << QStringLiteral("Error checking for updates: ") + outcome.error().detail;
            return std::optional<UpdateOffer>();
        }
        return outcome.value();
    });
}

} // namespace UpdateCheck
