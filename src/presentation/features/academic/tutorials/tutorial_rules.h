#pragma once

#include "domain/records/tutorial.h"

#include <QStringList>
#include <QUrl>

#include <optional>

// What the two tutorial screens share without widgets: the filter choices,
// the filter itself, the count line and what tapping a tutorial opens.
namespace TutorialRules {

// The distinct non-empty session dates, and chapters, sorted as text.
QStringList sessionDatesOf(const QList<Tutorial>& tutorials);
QStringList chaptersOf(const QList<Tutorial>& tutorials);

// The tutorials of `session` and `chapter` (none: any), in the given order.
QList<Tutorial> filtered(const QList<Tutorial>& tutorials, const std::optional<QString>& session,
                         const std::optional<QString>& chapter);

// "1 video", "0 videos", "12 videos".
QString countLine(qsizetype count);

// The empty list's text on the student's screen: no tutorials at all, or
// none that passes the filters.
inline const QString noTutorialsText = QStringLiteral("No tutorials uploaded yet.");
inline const QString noResultsText = QStringLiteral("No results for selected filters.");
// What tapping a tutorial does.
struct Opening {
    enum class Kind {
        video,     // the video page with `videoId` and `title`
        link,      // `address` outside the application
        nothing,   // no link, or one the outside-link rule refuses (UrlLauncher::openLink)
    };
    Kind kind = Kind::nothing;
    QString videoId;
    QString title;
    QUrl address;
};
Opening openingOf(const Tutorial& tutorial);

} // namespace TutorialRules
