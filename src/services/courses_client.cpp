/*
 * Sends the course requests, building every single-course path with coursePath and every create or
 * update body with courseBody. The syllabus update differs: it writes its JSON body as text and
 * reads the updated course back as a record.
 */
#include "services/courses_client.h"

namespace {

QString coursePath(const QString& id) { return QStringLiteral("/courses/") + ApiService::segment(id); }

// All four fields are sent as text, the grade too, so grade "8" goes out as "8" and not as the
// number 8.
JsonObject courseBody(const QString& name, const QString& description, const QString& grade, const QString& subject)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("description"), description},
            {QStringLiteral("grade"), grade}, {QStringLiteral("subject"), subject}};
}

} // namespace

Task<ApiResult<QList<CourseRecord>>> CoursesClient::courses()
{
    return readList<CourseRecord>(ApiService::get(QStringLiteral("/courses")), ReplyRules::expecting({200}));
}

Task<ApiResult<CourseRecord>> CoursesClient::course(const QString& id)
{
    return readRecord<CourseRecord>(ApiService::get(coursePath(id)), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> CoursesClient::create(const QString& name, const QString& description, const QString& grade,
                                            const QString& subject)
{
    return readDone(ApiService::post(QStringLiteral("/courses"), courseBody(name, description, grade, subject)),
                    ReplyRules::expecting({201}).decodingFirst());
}

Task<ApiResult<Done>> CoursesClient::update(const QString& id, const QString& name, const QString& description,
                                            const QString& grade, const QString& subject)
{
    // An update sends all four fields again, not only the changed ones.
    return readDone(ApiService::put(coursePath(id), courseBody(name, description, grade, subject)),
                    ReplyRules::expecting({200}).decodingFirst());
}

Task<ApiResult<Done>> CoursesClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(coursePath(id)), ReplyRules::expecting({200}));
}

Task<ApiResult<CourseRecord>> CoursesClient::updateSyllabus(const QString& id, const QList<SyllabusNode>& syllabus)
{
    // Nodes that hold their text (the syllabus editor keeps each chapter's) are copied, not written again.
    const QByteArray body = "{\"syllabus\":" + JsonRecord::writeArrayOf(syllabus) + '}';
    return readRecord<CourseRecord>(ApiService::putJson(coursePath(id), body), ReplyRules::expecting({200}));
}
