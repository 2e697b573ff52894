// Builds the band painter over four-pixel SSE2 lanes and draws each ordered line into the band.
#define INK_BAND_LANES INK_BAND_SSE2
#include "widgets/writing_pad/ink_band_painter.h"

void InkBand::paintSse2(const Target& target, const QRect& band, const quint32* order, size_t count)
{
    BandPainter painter(target);
    for (size_t i = 0; i < count; ++i)
        painter.paint(target.lines[order[i]], band);
}
