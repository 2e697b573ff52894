#pragma once

#include <QByteArray>

#include <vector>

// Turns interleaved floating-point frames at any rate and channel count into
// the recogniser's 16 kHz mono signed 16-bit samples: the channels are
// averaged, a higher rate is smoothed over one output period and both are
// resampled by linear interpolation. It keeps its place between chunks, so a
// stream converts the same in chunks of any size.
class PcmConverter {
public:
    PcmConverter(int inputRate, int channels);

    bool isPassThrough() const { return m_inputRate == outputRate && m_channels == 1; }

    // Appends the converted samples of `frames` frames to `out`.
    void convert(const float* interleaved, qsizetype frames, QByteArray& out);

    static constexpr int outputRate = 16000;

private:
    static qint16 toSample(float value);

    int m_inputRate;
    int m_channels;
    double m_step;          // input frames per output sample
    double m_position = 0;  // of the next output sample, in input frames from m_history's start
    std::vector<float> m_history;  // mono input frames not yet passed for good
    int m_smoothing;        // frames averaged before interpolation (1: none)
};
