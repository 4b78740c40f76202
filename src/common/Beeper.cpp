/*
 * Builds the beep tone once, when the Beeper is made, and replays that same buffer through its own
 * output at every beep.
 */
#include "Beeper.h"

#include <QtMath>

namespace {
constexpr int Rate = 22050;

// 110 ms at 880 Hz with soft edges.
QByteArray makeTone()
{
    const int frames = Rate * 110 / 1000;
    // The tone lasts 2425 frames (22050 × 110 / 1000) and rises from silence over its first 176
    // frames (22050 × 8 / 1000), then falls back over its last 176.
    const int edge = Rate * 8 / 1000;
    QByteArray pcm(frames * int(sizeof(qint16)), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < frames; ++i) {
        double env = 1.0;
        if (i < edge)
            env = double(i) / edge;
        else if (i > frames - edge)
            env = double(frames - i) / edge;
        out[i] = qint16(qRound(0.35 * 32767 * env * qSin(2 * M_PI * 880.0 * i / Rate)));
    }
    return pcm;
}
} // namespace

Beeper::Beeper(QObject *parent) : QObject(parent), tone_(makeTone()) {}

void Beeper::beep()
{
    output_.play(tone_, Rate, 1);
}
