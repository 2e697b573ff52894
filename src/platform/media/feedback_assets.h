#pragma once

#include <QString>
#include <QStringList>

// The sounds and animations that answer a graded question, compiled into the
// program under the asset folder ":/assets" (resources/sound and
// resources/image, made by tools/assets/).
namespace FeedbackAssets {

// Sounds after a right answer, in order; named inside the asset folder.
const QStringList& rightAnswerSounds();
// Sounds after a wrong answer.
const QStringList& wrongAnswerSounds();
// The celebration animations, named from the program's folder; one file
// stands twice, so a uniform pick chooses it twice as often.
const QStringList& celebrationAnimations();

// The resource path of a sound named inside the asset folder
// ("sound/right-answer-1.mp3" -> ":/assets/sound/right-answer-1.mp3").
QString soundPath(const QString& soundName);
// The resource path of an animation named from the program's folder
// ("assets/image/celebration.json" -> ":/assets/image/celebration.json").
QString animationPath(const QString& animationName);

} // namespace FeedbackAssets
