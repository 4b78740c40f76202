#include "SoundCardOutput.h"

#include <limits>

SoundCardOutput::SoundCardOutput(int sampleRate, QObject *parent) : SpeechOutput(sampleRate, parent)
{
    // The stream is ready before the first text comes.
    output_.open(sampleRate, 1);
}

SoundCardOutput::~SoundCardOutput()
{
    cutNow();
}

qint64 SoundCardOutput::room()
{
    // A device that cannot be used hears nothing, so nothing is held back either.
    if (!output_.open(sampleRate(), 1))
        return std::numeric_limits<qint64>::max();
    return output_.room();
}

void SoundCardOutput::play(const char *data, qint64 bytes)
{
    output_.write(data, bytes);
}

void SoundCardOutput::cutNow()
{
    output_.stop();
}
