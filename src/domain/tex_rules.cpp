/*
 * Implements the two rules shared by the views of mathematical content; the image rule reads the
 * server origin from the environment's settings anew on each call.
 */
#include "domain/tex_rules.h"

#include "platform/environment.h"

namespace TexRules {

bool isLatex(QStringView text)
{
    // The scan stops at the first marker character, so only the text up to it is read.
    for (const QChar c : text.trimmed()) {
        switch (c.unicode()) {
        case '\\':
        case '^':
        case '_':
        case '{':
        case '}':
            return true;
        default:
            break;
        }
    }
    return false;
}

QString getImageUrl(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return path;
    return Environment::instance().settings().serverOrigin() + QLatin1Char('/') + path;
}

} // namespace TexRules
