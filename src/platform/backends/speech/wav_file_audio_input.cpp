/*
 * Reads a sound file through libsndfile and emits its audio in chunks of chunkMs, driven by a
 * QTimer whose interval sets the pace. start() opens the file and builds a PcmConverter for its
 * rate and channel count. Each timeout then delivers one chunk, and the first short read stops the
 * input and emits ended.
 */
#include "platform/backends/speech/wav_file_audio_input.h"

#include "platform/speech/pcm_converter.h"

#include <QFileInfo>

#include <sndfile.h>

#include <algorithm>
#include <vector>

struct WavFileAudioInput::File {
    SNDFILE* handle = nullptr;
    SF_INFO info{};

    ~File()
    {
        if (handle)
            sf_close(handle);
    }
};

WavFileAudioInput::WavFileAudioInput(QString path, Pace pace, QObject* parent)
    : AudioInput(parent), m_path(std::move(path)), m_pace(pace)
{
    m_timer.setInterval(m_pace == Pace::RealTime ? chunkMs : 0);
    connect(&m_timer, &QTimer::timeout, this, &WavFileAudioInput::deliverChunk);
}

WavFileAudioInput::~WavFileAudioInput() = default;

QString WavFileAudioInput::unavailableReason() const
{
    const QFileInfo info(m_path);
    if (!info.isFile() || !info.isReadable())
        return QStringLiteral("Cannot read %1").arg(m_path);
    return {};
}

QString WavFileAudioInput::start()
{
    // Any file already open is closed first, so a second start() plays the current path from its
    // beginning.
    stop();
    auto file = std::make_unique<File>();
    file->handle = sf_open(QFile::encodeName(m_path).constData(), SFM_READ, &file->info);
    if (!file->handle)
        return QStringLiteral("Cannot read %1: %2").arg(m_path, QString::fromUtf8(sf_strerror(nullptr)));
    if (file->info.channels < 1 || file->info.samplerate < 1)
        return QStringLiteral("Cannot read %1: no audio").arg(m_path);
    m_converter = std::make_unique<PcmConverter>(file->info.samplerate, file->info.channels);
    m_file = std::move(file);
    m_deliveredSamples = 0;
    m_timer.start();
    return {};
}

void WavFileAudioInput::stop()
{
    m_timer.stop();
    m_file.reset();
    m_converter.reset();
}

void WavFileAudioInput::deliverChunk()
{
    if (!m_file)
        return;
    const int channels = m_file->info.channels;
    // Frames per chunk: a 44100 Hz file gives 44100 * 100 / 1000 = 4410 frames, each holding one
    // sample per channel.
    const sf_count_t frames = sf_count_t(m_file->info.samplerate) * chunkMs / 1000;
    QByteArray samples;
    sf_count_t read = 0;
    if (m_converter->isPassThrough()) {
        // Already the recogniser's format: the samples unchanged.
        samples.resize(qsizetype(frames) * qsizetype(sizeof(qint16)));
        read = std::max<sf_count_t>(0, sf_readf_short(m_file->handle, reinterpret_cast<short*>(samples.data()), frames));
        samples.truncate(qsizetype(read) * qsizetype(sizeof(qint16)));
    } else {
        std::vector<float> values(size_t(frames * channels));
        read = sf_readf_float(m_file->handle, values.data(), frames);
        if (read > 0)
            m_converter->convert(values.data(), read, samples);
    }
    // A read shorter than a chunk means the file is exhausted. The last partial chunk is still
    // emitted, and ended follows it.
    const bool atEnd = read < frames;
    if (atEnd)
        stop();
    if (!samples.isEmpty()) {
        // Counts 16-bit output samples, which deliveredMs() turns into milliseconds.
        m_deliveredSamples += samples.size() / qsizetype(sizeof(qint16));
        Q_EMIT audio(samples);
    }
    if (atEnd)
        Q_EMIT ended();
}
