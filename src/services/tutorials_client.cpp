/*
 * Calls the tutorials endpoints, each accepting a single status: 200 for listing and deleting, and
 * 201 only for creating.
 */
#include "services/tutorials_client.h"

Task<ApiResult<QList<Tutorial>>> TutorialsClient::batchTutorials(const QString& batchId)
{
    return readList<Tutorial>(ApiService::get(QStringLiteral("/tutorials/batch/") + ApiService::segment(batchId)),
                              ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> TutorialsClient::create(const Tutorial& tutorial)
{
    // A 200 reply to this POST is not treated as success.
    return readDone(ApiService::post(QStringLiteral("/tutorials"), tutorial.json()), ReplyRules::expecting({201}));
}

Task<ApiResult<Done>> TutorialsClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/tutorials/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}));
}
