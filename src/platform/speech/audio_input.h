#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// A source of audio for speech recognition: a microphone in the program, a WAV
// file in the tests and the benchmark. It delivers 16 kHz mono signed 16-bit
// samples in the machine's byte order, in chunks, on the thread it lives on.
class AudioInput : public QObject {
    Q_OBJECT

public:
    static constexpr int sampleRate = 16000;

    using QObject::QObject;

    // Why this source cannot deliver audio here (no microphone, no file), or
    // empty when it can.
    virtual QString unavailableReason() const = 0;

    // Starts delivering `audio` chunks. Answers what went wrong, or empty when
    // audio is on its way.
    virtual QString start() = 0;

    // Stops delivering; nothing more is emitted until the next start.
    virtual void stop() = 0;

Q_SIGNALS:
    // A chunk of samples (an even number of bytes).
    void audio(const QByteArray& samples);
    // The source has no more audio (the end of a file).
    void ended();
    // The source broke off (a microphone unplugged); nothing more follows.
    void failed(const QString& message);
};
