#pragma once

#include "platform/speech/audio_input.h"

#include <QTimer>

#include <memory>

class PcmConverter;

// Plays a sound file (WAV and the other formats libsndfile reads) into the
// recogniser as if it came from a microphone: the tests and the benchmark
// listen through it. Any rate and channel count is converted to 16 kHz mono.
class WavFileAudioInput : public AudioInput {
    Q_OBJECT

public:
    enum class Pace {
        AsFastAsRead,  // one chunk each turn of the event loop
        RealTime,      // one chunk every chunk's duration, like a microphone
    };

    explicit WavFileAudioInput(QString path, Pace pace = Pace::AsFastAsRead, QObject* parent = nullptr);
    ~WavFileAudioInput() override;

    // The file the next start() plays.
    void setPath(const QString& path) { m_path = path; }

    QString unavailableReason() const override;
    QString start() override;
    void stop() override;

    // Length of the audio delivered since the last start, in milliseconds.
    qint64 deliveredMs() const { return m_deliveredSamples * 1000 / AudioInput::sampleRate; }

    static constexpr int chunkMs = 100;

private:
    void deliverChunk();

    QString m_path;
    Pace m_pace;
    QTimer m_timer;
    struct File;
    std::unique_ptr<File> m_file;
    std::unique_ptr<PcmConverter> m_converter;
    qint64 m_deliveredSamples = 0;
};
