/*
 * Finds video identifiers with two fixed patterns, each compiled once on first use and reused by
 * later calls, and builds a thumbnail address from an identifier without checking it.
 */
#include "domain/youtube_links.h"

#include <QRegularExpression>

namespace YoutubeLinks {

std::optional<QString> tutorialVideoId(const QString& address)
{
    static const QRegularExpression rule(
        QStringLiteral(R"((?:youtube\.com/(?:[^/]+/.+/|(?:v|e(?:mbed)?)/|.*[?&]v=)|youtu\.be/)([^"&?/\s]{11}))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = rule.match(address);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> syllabusVideoId(const QString& link)
{
    static const QRegularExpression rule(QStringLiteral(R"(^.*(youtu.be\/|v\/|u\/\w\/|embed\/|watch\?v=|\&v=)([^#\&\?]*).*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = rule.match(link);
    // The length is checked after matching because the pattern itself takes any run up to a stop
    // character: a 12-character run gives no identifier rather than a shortened one.
    if (!match.hasMatch() || match.capturedLength(2) != 11)
        return std::nullopt;
    return match.captured(2);
}

QString thumbnailAddress(const QString& videoId)
{
    return QStringLiteral("https://img.youtube.com/vi/") + videoId + QStringLiteral("/mqdefault.jpg");
}

} // namespace YoutubeLinks
