#pragma once
// Plays 16-bit PCM on the default sound device. Starting again stops what was playing; with no
// device, or a format it cannot take, nothing is heard and nothing is reported.
#include <QByteArray>
#include <memory>

class QAudioSink;
class QBuffer;

class PcmOutput {
public:
    PcmOutput();
    ~PcmOutput();
    PcmOutput(const PcmOutput &) = delete;
    PcmOutput &operator=(const PcmOutput &) = delete;

    void play(const QByteArray &pcm, int sampleRate, int channels);
    void stop();
    bool playing() const;
    // Microseconds of sound already handed to the device.
    qint64 playedUSecs() const;

private:
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};
