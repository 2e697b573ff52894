#pragma once

#include <QObject>
#include <QString>

// Plays the program's sound assets ("sound/right-answer-1.mp3") one at a
// time: a new sound cuts the one still playing. Playing never blocks and
// never reports to the user; a sound that cannot play is logged and carried
// on from.
class SoundPlayer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void play(const QString& soundName) = 0;

Q_SIGNALS:
    // After the failure was logged, with its reason.
    void failed(const QString& error);
    // A sound played to its end.
    void finished();
};
