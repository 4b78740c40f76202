#include "SoundCardOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <limits>

SoundCardOutput::SoundCardOutput(int sampleRate, QObject *parent) : SpeechOutput(sampleRate, parent)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isNull() && device.isFormatSupported(format))
        sink_ = std::make_unique<QAudioSink>(device, format);
}

SoundCardOutput::~SoundCardOutput()
{
    cutNow();
}

qint64 SoundCardOutput::room()
{
    if (!sink_)
        return std::numeric_limits<qint64>::max();
    if (!stream_)
        stream_ = sink_->start();
    if (!stream_ || sink_->error() == QAudio::OpenError || sink_->error() == QAudio::FatalError) {
        // The device cannot be used: nothing can be heard, so nothing is held back either.
        stream_ = nullptr;
        sink_.reset();
        return std::numeric_limits<qint64>::max();
    }
    return sink_->bytesFree();
}

void SoundCardOutput::play(const char *data, qint64 bytes)
{
    if (stream_)
        stream_->write(data, bytes);
}

void SoundCardOutput::cutNow()
{
    if (sink_ && stream_) {
        sink_->reset();
        sink_->stop();
    }
    stream_ = nullptr;
}
