#pragma once

#include "platform/speech/text_to_speech_engine.h"

#include <QTextToSpeech>

// Text to speech through Qt TextToSpeech: speech-dispatcher on Linux, the
// platform's own engine elsewhere. The Qt engine is created on first use, and
// only where an audio output exists: without one speech-dispatcher would stay
// "speaking" for ever and outlive the program, so the engine reports itself
// unavailable instead.
class QtTextToSpeechEngine : public TextToSpeechEngine {
    Q_OBJECT

public:
    // `engineName` empty: the platform's default engine.
    explicit QtTextToSpeechEngine(QString engineName = defaultEngineName(), QObject* parent = nullptr);
    ~QtTextToSpeechEngine() override;

    static QString defaultEngineName();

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
    // The Qt engine, created now if need be; nullptr and `m_unavailable` set
    // when there is none.
    QTextToSpeech* engine();
    void stateChanged(QTextToSpeech::State state);

    QString m_engineName;
    QTextToSpeech* m_engine = nullptr;
    QString m_unavailable;
    bool m_uttering = false;   // the latest utterance has not ended yet
    bool m_heardStart = false; // and the engine said it is speaking it
};
