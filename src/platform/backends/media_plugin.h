#pragma once

#include "platform/media_backends.h"

#include <QObject>

// The library's entry: makes the back-ends over Qt Multimedia, Qt
// TextToSpeech and pocketsphinx.
class MediaPlugin : public QObject, public MediaBackends {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KorvaniMediaBackends_iid)
    Q_INTERFACES(MediaBackends)

public:
    std::unique_ptr<SoundPlayer> createSoundPlayer() override;
    std::unique_ptr<TextToSpeechEngine> createTextToSpeech() override;
    SpeechRecognizer& sharedSpeechRecognizer() override;
};
