#include "platform/speech/pcm_converter.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

PcmConverter::PcmConverter(int inputRate, int channels)
    : m_inputRate(std::max(1, inputRate))
    , m_channels(std::max(1, channels))
    , m_step(double(m_inputRate) / outputRate)
    , m_smoothing(std::max(1, int(std::lround(m_step))))
{
}

qint16 PcmConverter::toSample(float value)
{
    return qint16(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

void PcmConverter::convert(const float* interleaved, qsizetype frames, QByteArray& out)
{
    if (frames <= 0)
        return;
    if (isPassThrough()) {
        const qsizetype start = out.size();
        out.resize(start + frames * qsizetype(sizeof(qint16)));
        auto* target = reinterpret_cast<qint16*>(out.data() + start);
        for (qsizetype i = 0; i < frames; ++i)
            target[i] = toSample(interleaved[i]);
        return;
    }

    // Mono frames, averaged over m_smoothing frames when the input is faster
    // (a plain low-pass, so higher frequencies do not fold into speech).
    for (qsizetype i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < m_channels; ++c)
            sum += interleaved[i * m_channels + c];
        m_history.push_back(sum / float(m_channels));
    }
    std::vector<float> smoothed(m_history.size());
    for (size_t i = 0; i < m_history.size(); ++i) {
        const size_t from = i + 1 >= size_t(m_smoothing) ? i + 1 - size_t(m_smoothing) : 0;
        float sum = 0;
        for (size_t j = from; j <= i; ++j)
            sum += m_history[j];
        smoothed[i] = sum / float(i - from + 1);
    }

    // Interpolate while both neighbours of the next output position are here.
    while (m_position + 1 < double(smoothed.size())) {
        const auto index = size_t(m_position);
        const double fraction = m_position - double(index);
        const double value = smoothed[index] * (1.0 - fraction) + smoothed[index + 1] * fraction;
        const qint16 sample = toSample(float(value));
        out.append(reinterpret_cast<const char*>(&sample), sizeof sample);
        m_position += m_step;
    }

    // Keep what the next chunk still needs: the frames from the one before the
    // next position (for interpolation), and enough earlier ones to smooth it.
    const auto keepFrom = size_t(std::max(0.0, std::floor(m_position) - double(m_smoothing)));
    const size_t dropped = std::min(keepFrom, m_history.size());
    m_history.erase(m_history.begin(), m_history.begin() + qsizetype(dropped));
    m_position -= double(dropped);
}
