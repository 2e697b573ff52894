#pragma once

#include "platform/speech/speech_recognizer.h"

#include <QPointer>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

class AudioInput;
class DecoderWorker;

// Speech recognition with pocketsphinx over an audio input. Decoding runs on a
// thread of its own; results come back to the recogniser's thread. A
// listening ends at its time limit or after a pause (no speech heard by the
// decoder's voice-activity detection, and no new words), both counted in
// audio, with a wall-clock guard in case the audio stops coming; at the end of
// the input; when the input fails; or by stop().
class PocketsphinxRecognizer : public SpeechRecognizer {
    Q_OBJECT

public:
    enum class EndReason { Stopped, Pause, TimeLimit, EndOfAudio, Failure };

    // What the last finished listening heard and cost.
    struct Statistics {
        EndReason reason = EndReason::Stopped;
        qint64 audioMs = 0;        // audio decoded
        qint64 processingMs = 0;   // decoder time spent on it
    };

    explicit PocketsphinxRecognizer(std::unique_ptr<AudioInput> input, QObject* parent = nullptr);
    ~PocketsphinxRecognizer() override;

    Task<Availability> initialize(const QObject* context, MessageCallback onError, MessageCallback onStatus) override;
    std::optional<QString> systemLocale() const override;
    std::optional<QString> listen(const ListenRequest& request, ResultCallback onResult) override;
    std::optional<QString> stop() override;
    bool isListening() const override { return m_takingAudio; }

    std::optional<Statistics> lastListening() const { return m_lastListening; }

    // Ends the decoding thread (a listening under way ends as stop() ends
    // it); the next initialize() or listen() starts it again.
    void endThread();

    // Slack of the wall-clock guard over the listening's time limit.
    static constexpr int guardSlackMs = 2000;

private:
    enum class LoadState { NotLoaded, Loading, Loaded, Failed };

    void startWorker();
    // Starts the decoding thread again after endThread().
    void resumeThread();
    void finishLoading(const QString& error);
    void endListening(EndReason reason, const QString& error = {});
    void listeningEnded(quint64 session, Statistics statistics, const QString& finalWords, const QString& error);
    void deliver(const QString& words);
    void reportStatus(const char* status);
    void reportError(const QString& message);

    std::unique_ptr<AudioInput> m_input;
    QThread m_thread;
    DecoderWorker* m_worker = nullptr;

    LoadState m_loadState = LoadState::NotLoaded;
    QString m_loadError;
    std::vector<Promise<Availability>> m_waiting;

    QPointer<const QObject> m_callbackContext;
    MessageCallback m_onError;
    MessageCallback m_onStatus;

    quint64 m_session = 0;
    bool m_takingAudio = false;
    ResultCallback m_onResult;
    QString m_deliveredWords;
    QTimer m_guard;
    std::optional<Statistics> m_lastListening;
};
