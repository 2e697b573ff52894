#pragma once

#include "platform/media/sound_player.h"

#include <QString>

class QAudioOutput;
class QMediaDevices;
class QMediaPlayer;

// Plays the program's sound assets ("sound/right-answer-1.mp3", WAV or MP3)
// one at a time through the default audio output: a new sound cuts the one
// still playing. Playing never blocks and never reports to the user: with no
// audio output device, an unknown asset or a sound the system cannot play,
// it logs "Audio playback error: " and the reason, and carries on.
//
// The media player is made on the first sound that can be played, and an
// audio output is attached to it only while a device exists (some media
// back-ends crash playing into an output without one).
class AssetSoundPlayer : public SoundPlayer {
    Q_OBJECT

public:
    explicit AssetSoundPlayer(QObject* parent = nullptr);
    ~AssetSoundPlayer() override;

    void play(const QString& soundName) override;

private:
    void fail(const QString& error);
    bool attachOutput();
    void detachOutput();

    QMediaDevices* m_devices;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};
