#pragma once

#include "platform/speech/audio_input.h"
#include "platform/speech/pcm_converter.h"

#include <QAudioFormat>

#include <memory>

class QAudioSource;
class QIODevice;

// The system's default microphone through Qt Multimedia. It records 16 kHz
// mono 16-bit where the device offers that, and otherwise the device's own
// format, converted.
class MicrophoneAudioInput : public AudioInput {
    Q_OBJECT

public:
    explicit MicrophoneAudioInput(QObject* parent = nullptr);
    ~MicrophoneAudioInput() override;

    QString unavailableReason() const override;
    QString start() override;
    void stop() override;

private:
    void readAvailable();

    QAudioSource* m_source = nullptr;
    QIODevice* m_device = nullptr;
    QAudioFormat m_format;
    QByteArray m_partialFrame;
    std::unique_ptr<PcmConverter> m_converter;
};
