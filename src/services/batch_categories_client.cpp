/*
 * Lists, creates, updates and deletes batch categories, each through one ApiService request and an
 * ApiClient reader with its success status. Creation and update send the same three-field body
 * from categoryBody.
 */
#include "services/batch_categories_client.h"

namespace {

// Sizes and fees go out as JSON numbers: ("Morning", 20, 1500) gives
// {"name":"Morning","maxMembers":20,"fees":1500}.
JsonObject categoryBody(const QString& name, qint64 maxMembers, qint64 fees)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("maxMembers"), maxMembers}, {QStringLiteral("fees"), fees}};
}

} // namespace

Task<ApiResult<QList<BatchCategoryRecord>>> BatchCategoriesClient::categories()
{
    return readList<BatchCategoryRecord>(ApiService::get(QStringLiteral("/batch-categories")), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> BatchCategoriesClient::create(const QString& name, qint64 maxMembers, qint64 fees)
{
    return readDone(ApiService::post(QStringLiteral("/batch-categories"), categoryBody(name, maxMembers, fees)),
                    ReplyRules::expecting({201}).decodingFirst());
}

Task<ApiResult<Done>> BatchCategoriesClient::update(const QString& id, const QString& name, qint64 maxMembers, qint64 fees)
{
    return readDone(ApiService::put(QStringLiteral("/batch-categories/") + ApiService::segment(id), categoryBody(name, maxMembers, fees)),
                    ReplyRules::expecting({200}).decodingFirst());
}

Task<ApiResult<Done>> BatchCategoriesClient::remove(const QString& id)
{
    // Unlike create and update, deletion is read with the plain 200 rule, without decodingFirst.
    return readDone(ApiService::deleteResource(QStringLiteral("/batch-categories/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}));
}
