#pragma once

#include "core/json/json_record.h"
#include "core/json/shown_number.h"
#include "domain/records/assessment_question.h"

#include <optional>

// A video of a syllabus node: a title and its YouTube link.
class SyllabusVideo : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // A video as the resource editor writes it: `title`, then `url`.
    static SyllabusVideo make(const QString& title, const QString& url)
    {
        return SyllabusVideo(JsonObject{{QStringLiteral("title"), title}, {QStringLiteral("url"), url}});
    }

    QString title() const { return text(QLatin1String("title")); }
    QString url() const { return text(QLatin1String("url")); }
};

// A slide of a syllabus node: a title, its text and a picture (a stored
// relative path; empty when the slide has none).
class SyllabusSlide : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // A slide as the resource editor writes it: `title`, `content`, `image`.
    static SyllabusSlide make(const QString& title, const QString& content, const QString& image)
    {
        return SyllabusSlide(JsonObject{{QStringLiteral("title"), title}, {QStringLiteral("content"), content},
                                        {QStringLiteral("image"), image}});
    }

    QString title() const { return text(QLatin1String("title")); }
    QString content() const { return text(QLatin1String("content")); }
    QString image() const { return text(QLatin1String("image")); }
};

// A chapter of a course's syllabus, a topic of a chapter or a sub-topic of a
// topic. Nodes carry no identifier: they are named, and matched, by their
// title. Every level may hold videos, slides and practice questions; an
// absent list reads as empty.
class SyllabusNode : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString title() const { return text(QLatin1String("title")); }
    // A chapter's topics, in display order; empty when it has none.
    QList<SyllabusNode> topics() const { return records<SyllabusNode>(QLatin1String("topics")); }
    // A topic's sub-topics, in display order.
    QList<SyllabusNode> subTopics() const { return records<SyllabusNode>(QLatin1String("subTopics")); }
    QList<SyllabusVideo> videos() const { return records<SyllabusVideo>(QLatin1String("videos")); }
    QList<SyllabusSlide> slides() const { return records<SyllabusSlide>(QLatin1String("slides")); }
    QList<AssessmentQuestion> practiceQuestions() const
    {
        return records<AssessmentQuestion>(QLatin1String("practiceQuestions"));
    }
    // How many of each the node holds, without reading them.
    qsizetype videoCount() const { return arraySize(QLatin1String("videos")); }
    qsizetype slideCount() const { return arraySize(QLatin1String("slides")); }
    qsizetype practiceQuestionCount() const { return arraySize(QLatin1String("practiceQuestions")); }
    bool hasVideos() const { return videoCount() > 0; }
    bool hasSlides() const { return slideCount() > 0; }
    bool hasPracticeQuestions() const { return practiceQuestionCount() > 0; }
    // Whether the node carries the list at all (a sub-topic never has `subTopics`).
    bool hasTopics() const { return contains(QLatin1String("topics")); }
    bool hasSubTopics() const { return contains(QLatin1String("subTopics")); }

    // New nodes as the syllabus editor makes them: a chapter `title` and an
    // empty `topics`, a topic `title` and an empty `subTopics`, a sub-topic
    // its `title` alone.
    static SyllabusNode chapter(const QString& title)
    {
        return SyllabusNode(JsonObject{{QStringLiteral("title"), title}, {QStringLiteral("topics"), JsonArray{}}});
    }
    static SyllabusNode topic(const QString& title)
    {
        return SyllabusNode(JsonObject{{QStringLiteral("title"), title}, {QStringLiteral("subTopics"), JsonArray{}}});
    }
    static SyllabusNode subTopic(const QString& title) { return SyllabusNode(JsonObject{{QStringLiteral("title"), title}}); }

    void setTitle(const QString& title) { set(QLatin1String("title"), title); }
    void setTopics(const QList<SyllabusNode>& topics) { setRecords(QLatin1String("topics"), topics); }
    void setSubTopics(const QList<SyllabusNode>& subTopics) { setRecords(QLatin1String("subTopics"), subTopics); }
    // The three resource lists, written whole (present from then on, even when empty).
    void setResources(const QList<SyllabusVideo>& videos, const QList<SyllabusSlide>& slides,
                      const QList<AssessmentQuestion>& practiceQuestions)
    {
        setRecords(QLatin1String("videos"), videos);
        setRecords(QLatin1String("slides"), slides);
        setRecords(QLatin1String("practiceQuestions"), practiceQuestions);
    }
};

// A course, as GET "/courses" lists it.
class CourseRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `id`, else `_id`: the identifier questions are filed under.
    QString id() const
    {
        return identifier(Json::IdFirst::id).value_or(QString());
    }
    QString name() const { return text(QLatin1String("name")); }
    // Free text; none when the key is absent (the card then says "No description").
    std::optional<QString> description() const { return optionalText(QLatin1String("description")); }
    // Free text such as "Class 10"; empty when absent.
    QString grade() const { return text(QLatin1String("grade")); }
    QString subject() const { return text(QLatin1String("subject")); }
    // How many batches use the course, held to ShownNumber::count; 0 when absent.
    qint64 batchCount() const { return ShownNumber::countOf(value(QLatin1String("batchCount"))); }
    bool hasSyllabus() const { return isList(QLatin1String("syllabus")); }
    // The chapters, in display order; empty when the course has no syllabus yet.
    QList<SyllabusNode> syllabus() const { return records<SyllabusNode>(QLatin1String("syllabus")); }

    // The first chapter titled `title`; none when there is none.
    std::optional<SyllabusNode> chapterTitled(const QString& title) const
    {
        for (const SyllabusNode& chapter : syllabus()) {
            if (chapter.title() == title)
                return chapter;
        }
        return std::nullopt;
    }
    // The topics of the first chapter titled `title`; empty without one.
    QList<SyllabusNode> topicsOf(const std::optional<QString>& chapter) const
    {
        if (!chapter)
            return {};
        const std::optional<SyllabusNode> node = chapterTitled(*chapter);
        return node ? node->topics() : QList<SyllabusNode>{};
    }

    // The first course of `courses` whose identifier is `id`.
    static std::optional<CourseRecord> find(const QList<CourseRecord>& courses, const std::optional<QString>& id)
    {
        if (!id)
            return std::nullopt;
        for (const CourseRecord& course : courses) {
            if (course.id() == *id)
                return course;
        }
        return std::nullopt;
    }
};

// The titles of syllabus nodes, in order.
inline QStringList titlesOf(const QList<SyllabusNode>& nodes)
{
    QStringList titles;
    titles.reserve(nodes.size());
    for (const SyllabusNode& node : nodes)
        titles.append(node.title());
    return titles;
}
