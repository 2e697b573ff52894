#include "services/courses_client.h"

Task<ApiResult<QList<CourseRecord>>> CoursesClient::courses()
{
    return readList<CourseRecord>(ApiService::get(QStringLiteral("/courses")), ReplyRules::expecting({200}));
}
