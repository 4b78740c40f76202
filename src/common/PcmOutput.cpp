#include "PcmOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

PcmOutput::PcmOutput() = default;

PcmOutput::~PcmOutput()
{
    stop();
}

void PcmOutput::stop()
{
    if (sink_) {
        sink_->stop();
        sink_.reset();
    }
    buffer_.reset();
}

void PcmOutput::play(const QByteArray &pcm, int sampleRate, int channels)
{
    stop();
    if (pcm.isEmpty())
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return;
    buffer_ = std::make_unique<QBuffer>();
    buffer_->setData(pcm);
    buffer_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->start(buffer_.get());
}

bool PcmOutput::playing() const
{
    return sink_ && sink_->state() == QAudio::ActiveState;
}

qint64 PcmOutput::playedUSecs() const
{
    return sink_ ? sink_->processedUSecs() : 0;
}
