#pragma once

#include "platform/speech/text_to_speech_engine.h"

#include <QTextToSpeech>

#include <functional>

// Text to speech through Qt TextToSpeech (speech-dispatcher on Linux, the
// platform's own engine elsewhere), run by the shared QtSpeechHost on its own
// thread. Only where an audio output exists: without one speech-dispatcher
// would stay "speaking" for ever and outlive the program, so the engine then
// reports itself unavailable and never starts it. Settings and utterances are
// handed to the engine's thread in order; a failure there arrives as
// `failed`.
class QtTextToSpeechEngine : public TextToSpeechEngine {
    Q_OBJECT

public:
    explicit QtTextToSpeechEngine(QObject* parent = nullptr);
    ~QtTextToSpeechEngine() override;

    // Our scales to Qt's, where 0 is normal and -1 to 1 the range.
    static double qtRate(double rate) { return qBound(-1.0, (rate - 0.5) * 2.0, 1.0); }
    static double qtPitch(double pitch) { return qBound(-1.0, pitch - 1.0, 1.0); }

    std::optional<QString> setLanguage(const QString& tag) override;
    std::optional<QString> setSpeechRate(double rate) override;
    std::optional<QString> setPitch(double pitch) override;
    std::optional<QString> setVolume(double volume) override;
    std::optional<QString> speak(const QString& text) override;
    std::optional<QString> stop() override;

private:
    // Whether the engine can be used; connects to it the first time.
    bool usable();
    // Hands `call` to the engine's thread; answers why not when it cannot be used.
    std::optional<QString> run(std::function<void(QTextToSpeech&)> call);
    void engineStateChanged(QTextToSpeech::State state);
    void engineFailed(const QString& message);

    bool m_connected = false;
    QString m_unavailable;
    bool m_uttering = false;       // the latest utterance has not ended yet
    bool m_heardStart = false;     // and the engine said it is speaking it
};
