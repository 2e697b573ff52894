#pragma once

#include "core/json/json_record.h"

#include <optional>

// A chapter of a course's syllabus, or a topic of a chapter. Nodes carry no
// identifier: chapters and topics are named, and matched, by their title.
class SyllabusNode : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString title() const { return text(QLatin1String("title")); }
    // A chapter's topics, in display order; empty when it has none.
    QList<SyllabusNode> topics() const { return records<SyllabusNode>(QLatin1String("topics")); }
};

// A course, as GET "/courses" lists it.
class CourseRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `id`, else `_id`: the identifier questions are filed under.
    QString id() const
    {
        if (auto id = optionalText(QLatin1String("id")))
            return *id;
        return text(QLatin1String("_id"));
    }
    QString name() const { return text(QLatin1String("name")); }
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
