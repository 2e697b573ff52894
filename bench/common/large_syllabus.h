#pragma once

#include "core/json/json.h"

#include <QString>

// A syllabus of 50 chapters of 10 topics of 5 sub-topics each (2,550 nodes),
// each node made by `nodeOf(title, n)`, n counting the nodes from 0 in the
// order they are made (a topic's sub-topics before the topic).
template <typename NodeOf>
JsonArray largeSyllabus(NodeOf nodeOf)
{
    JsonArray chapters;
    int n = 0;
    for (int c = 0; c < 50; ++c) {
        JsonArray topics;
        for (int t = 0; t < 10; ++t) {
            JsonArray subTopics;
            for (int s = 0; s < 5; ++s)
                subTopics.append(nodeOf(QStringLiteral("Sub-topic %1.%2.%3").arg(c + 1).arg(t + 1).arg(s + 1), n++));
            JsonObject topic = nodeOf(QStringLiteral("Topic %1.%2").arg(c + 1).arg(t + 1), n++);
            topic.insert(QStringLiteral("subTopics"), subTopics);
            topics.append(topic);
        }
        JsonObject chapter = nodeOf(QStringLiteral("Chapter %1: Equations and their graphs").arg(c + 1), n++);
        chapter.insert(QStringLiteral("topics"), topics);
        chapters.append(chapter);
    }
    return chapters;
}
