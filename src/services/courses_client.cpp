#include "services/courses_client.h"

Task<Result<QList<CourseRecord>>> CoursesClient::courses()
{
    return readList<CourseRecord>(ApiService::get(QStringLiteral("/courses")),
                                  ReplyRules::expecting({200}, QStringLiteral("Failed to load courses")));
}
