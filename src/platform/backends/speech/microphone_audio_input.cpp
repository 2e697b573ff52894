/*
 * Records the default microphone and emits its audio as whole frames. start() records the wanted
 * format when the device supports it, and otherwise the device's preferred format, with a
 * PcmConverter. readAvailable() cuts each read into whole frames, keeps any partial frame for the
 * next read, and either passes the bytes on or converts them first. stop() undoes start() and does
 * nothing when nothing is recording.
 */
#include "platform/backends/speech/microphone_audio_input.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

#include <vector>

MicrophoneAudioInput::MicrophoneAudioInput(QObject* parent) : AudioInput(parent) {}

MicrophoneAudioInput::~MicrophoneAudioInput()
{
    stop();
}

QString MicrophoneAudioInput::unavailableReason() const
{
    return QMediaDevices::audioInputs().isEmpty() ? QStringLiteral("No microphone found") : QString();
}

QString MicrophoneAudioInput::start()
{
    // A second start() first tears down the running source, so at most one recording exists.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return QStringLiteral("No microphone found");

    QAudioFormat wanted;
    wanted.setSampleRate(AudioInput::sampleRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    // The converter from an earlier start() is dropped either way, and a new one is made only for
    // a format other than the wanted one, from that format's rate and channel count.
    m_format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    m_converter.reset();
    if (m_format != wanted)
        m_converter = std::make_unique<PcmConverter>(m_format.sampleRate(), m_format.channelCount());

    m_source = new QAudioSource(device, m_format, this);
    m_device = m_source->start();
    // A null device means the source did not start; its error code goes into the returned text,
    // and it is deleted at once because none of its signals is connected yet.
    if (!m_device) {
        const auto error = m_source->error();
        delete m_source;
        m_source = nullptr;
        return QStringLiteral("The microphone could not be opened (error %1)").arg(int(error));
    }
    connect(m_device, &QIODevice::readyRead, this, &MicrophoneAudioInput::readAvailable);
    connect(m_source, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        // Only a stop with an error counts as a failure; stop() disconnects this handler before
        // stopping the source, so an ordinary stop never reaches it.
        if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError) {
            const auto error = m_source->error();
            stop();
            Q_EMIT failed(QStringLiteral("The microphone stopped (error %1)").arg(int(error)));
        }
    });
    return {};
}

void MicrophoneAudioInput::stop()
{
    if (!m_source)
        return;
    // Disconnecting first keeps the stop's own state change and any last readyRead away from this
    // object; deleteLater is used because stop() can run inside the source's stateChanged handler.
    m_source->disconnect(this);
    if (m_device)
        m_device->disconnect(this);
    m_source->stop();
    m_source->deleteLater();
    m_source = nullptr;
    m_device = nullptr;
    // A leftover partial frame belongs to the old recording and would misalign the next one.
    m_partialFrame.clear();
}

void MicrophoneAudioInput::readAvailable()
{
    if (!m_device)
        return;
    // Whole frames only; a partial one waits for the rest.
    QByteArray bytes = m_partialFrame + m_device->readAll();
    const int frameBytes = m_format.bytesPerFrame();
    if (frameBytes <= 0)
        return;
    // With 4-byte frames and 10 bytes gathered: 2 frames (8 bytes) go on and 2 bytes wait in
    // m_partialFrame.
    const qsizetype frames = bytes.size() / frameBytes;
    m_partialFrame = bytes.mid(frames * frameBytes);
    bytes.truncate(frames * frameBytes);
    if (frames == 0)
        return;
    if (!m_converter) {
        Q_EMIT audio(bytes);
        return;
    }
    const int sampleBytes = m_format.bytesPerSample();
    const int channels = m_format.channelCount();
    // Samples become normalised floats, interleaved frame by frame whatever the device's sample
    // format, and the converter is given the frame count.
    std::vector<float> values(size_t(frames * channels));
    for (qsizetype f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            values[size_t(f * channels + c)] =
                m_format.normalizedSampleValue(bytes.constData() + f * frameBytes + c * sampleBytes);
    QByteArray converted;
    m_converter->convert(values.data(), frames, converted);
    if (!converted.isEmpty())
        Q_EMIT audio(converted);
}
