/*
 * Holds pure functions over tutorial lists shared by both tutorial screens: the filter choices,
 * the filter, the count text and the choice of what a tapped tutorial opens. They touch no
 * widgets. Only openingOf consults YoutubeLinks and UrlLauncher.
 */
#include "presentation/features/academic/tutorials/tutorial_rules.h"

#include "domain/youtube_links.h"
#include "platform/url_launcher.h"

#include <QSet>

namespace {

template <typename Read>
QStringList distinctSorted(const QList<Tutorial>& tutorials, Read read)
{
    // The set keeps only the first of equal values, and empty values are skipped. The dates "B",
    // "A", "B" and "" give "A", "B".
    QSet<QString> seen;
    QStringList values;
    for (const Tutorial& tutorial : tutorials) {
        const QString value = read(tutorial);
        if (!value.isEmpty() && !seen.contains(value)) {
            seen.insert(value);
            values.append(value);
        }
    }
    // The sort is plain text order, so "Ch 10" comes before "Ch 2".
    values.sort();
    return values;
}

} // namespace

namespace TutorialRules {

QStringList sessionDatesOf(const QList<Tutorial>& tutorials)
{
    return distinctSorted(tutorials, [](const Tutorial& tutorial) { return tutorial.sessionDate(); });
}

QStringList chaptersOf(const QList<Tutorial>& tutorials)
{
    return distinctSorted(tutorials, [](const Tutorial& tutorial) { return tutorial.chapter(); });
}

QList<Tutorial> filtered(const QList<Tutorial>& tutorials, const std::optional<QString>& session,
                         const std::optional<QString>& chapter)
{
    QList<Tutorial> shown;
    for (const Tutorial& tutorial : tutorials) {
        // nullopt means no filter on that field. An empty string matches only tutorials whose
        // field is empty.
        if ((!session || tutorial.sessionDate() == *session) && (!chapter || tutorial.chapter() == *chapter))
            shown.append(tutorial);
    }
    return shown;
}

QString countLine(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" video") : QStringLiteral(" videos"));
}

Opening openingOf(const Tutorial& tutorial)
{
    const QString link = tutorial.videoUrl();
    // A YouTube link is checked first and always leads to the video page, with "Video" standing in
    // for a missing title.
    if (const std::optional<QString> id = YoutubeLinks::tutorialVideoId(link)) {
        const QString title = tutorial.title();
        return {Opening::Kind::video, *id, title.isEmpty() ? QStringLiteral("Video") : title, {}};
    }
    // A blank link gives the default Opening, which is nothing.
    if (link.trimmed().isEmpty())
        return {};
    const QUrl address(link.trimmed());
    // Any other link opens only if the launcher's rule accepts it.
    if (!UrlLauncher::isOpenableLink(address))
        return {};
    return {Opening::Kind::link, {}, {}, address};
}

} // namespace TutorialRules
