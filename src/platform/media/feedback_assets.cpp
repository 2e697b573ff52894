/*
 * Fixed lists of the feedback sounds and celebration animations, and the two functions that turn
 * their names into Qt resource paths. Each list is built on its first call and then handed out by
 * reference, so callers share one QStringList for the run. Sound names leave out the asset folder
 * and animation names start from the program's folder, which is why the two path functions add
 * different prefixes.
 */
#include "platform/media/feedback_assets.h"

namespace FeedbackAssets {

const QStringList& rightAnswerSounds()
{
    static const QStringList names = {QStringLiteral("sound/right-answer-1.mp3"),
                                      QStringLiteral("sound/right-answer-3.wav"),
                                      QStringLiteral("sound/right-answer-4.wav")};
    return names;
}

const QStringList& wrongAnswerSounds()
{
    static const QStringList names = {QStringLiteral("sound/wrong-answer-1.mp3"),
                                      QStringLiteral("sound/wrong-answer-2.mp3")};
    return names;
}

const QStringList& celebrationAnimations()
{
    static const QStringList names = {QStringLiteral("assets/image/celebration.json"),
                                      QStringLiteral("assets/image/Fireworks.json"),
                                      QStringLiteral("assets/image/Red White & Blue Fireworks.json"),
                                      QStringLiteral("assets/image/Fireworks Teal and Red.json"),
                                      QStringLiteral("assets/image/Right Answer.json"),
                                      QStringLiteral("assets/image/Right Answer.json"),
                                      QStringLiteral("assets/image/Thumb Up Party.json")};
    return names;
}

QString soundPath(const QString& soundName)
{
    return QStringLiteral(":/assets/") + soundName;
}

QString animationPath(const QString& animationName)
{
    return QStringLiteral(":/") + animationName;
}

} // namespace FeedbackAssets
