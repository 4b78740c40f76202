#pragma once
// Utterances played on the default sound output (16-bit mono at espeak-ng's rate), through one
// stream kept open for the engine's whole life. Without a sound device the speech goes nowhere
// and the engine works on.
#include "SpeechOutput.h"
#include "common/PcmOutput.h"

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
    // The device holds this much speech ahead of what is heard; a stop drops it at once.
    static constexpr int BufferMs = 100;
    PcmOutput output_{BufferMs};
};
