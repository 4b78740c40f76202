#pragma once
// Utterances played on the default sound output (16-bit mono at espeak-ng's rate). Without a
// sound device the speech goes nowhere and the engine works on.
#include "SpeechOutput.h"

#include <QAudioFormat>
#include <memory>

class QAudioSink;
class QIODevice;

class SoundCardOutput : public SpeechOutput {
    Q_OBJECT
public:
    explicit SoundCardOutput(int sampleRate, QObject *parent = nullptr);
    ~SoundCardOutput() override;

protected:
    qint64 room() override;
    void startUtterance() override {}
    void play(const char *data, qint64 bytes) override;
    void endUtterance(bool) override {}
    void cutNow() override;

private:
    std::unique_ptr<QAudioSink> sink_;
    QIODevice *stream_ = nullptr;
};
