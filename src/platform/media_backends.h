#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>

class SoundPlayer;
class SpeechRecognizer;
class TextToSpeechEngine;

// The sound, speech and voice back-ends (Qt Multimedia, Qt TextToSpeech,
// pocketsphinx, libsndfile) live in a library of their own, "korvani_media",
// loaded the first time one of them is made: start-up loads none of those
// libraries. Where the library cannot be loaded, each one made here says so
// where it is used (a sound logs it, speech and reading aloud answer it as
// their reason) and the program carries on.
class MediaBackends {
public:
    virtual ~MediaBackends() = default;

    virtual std::unique_ptr<SoundPlayer> createSoundPlayer() = 0;
    virtual std::unique_ptr<TextToSpeechEngine> createTextToSpeech() = 0;
    // The process's one recogniser, listening to the default microphone.
    virtual SpeechRecognizer& sharedSpeechRecognizer() = 0;

    // Through the loaded library, or stand-ins that answer why it is missing.
    static std::unique_ptr<SoundPlayer> soundPlayer();
    static std::unique_ptr<TextToSpeechEngine> textToSpeech();
    static SpeechRecognizer& speechRecognizer();
};

#define KorvaniMediaBackends_iid "app.korvani.MediaBackends/1"
Q_DECLARE_INTERFACE(MediaBackends, KorvaniMediaBackends_iid)
