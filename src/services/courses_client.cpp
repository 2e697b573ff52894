#include "services/courses_client.h"

Task<ApiResult<QList<CourseRecord>>> CoursesClient::courses()
{
    return readList<CourseRecord>(ApiService::get(QStringLiteral("/courses")), ReplyRules::expecting({200}));
}

Task<ApiResult<CourseRecord>> CoursesClient::course(const QString& id)
{
    return readRecord<CourseRecord>(ApiService::get(QStringLiteral("/courses/") + ApiService::segment(id)),
                                    ReplyRules::expecting({200}));
}
