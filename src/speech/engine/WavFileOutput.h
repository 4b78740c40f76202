#pragma once
// Utterances written as numbered WAV files ("qrx-0001.wav", ...) into a folder instead of being
// played: each file takes its samples at the pace the sound card would play them, so it holds
// exactly what a listener would have heard, cut where "[stop qrx]" cut the speech. A file is
// "qrx-NNNN.wav.part" while it is being heard and gets its final name when it ends.
#include "SpeechOutput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>

class WavFileOutput : public SpeechOutput {
    Q_OBJECT
public:
    WavFileOutput(const QString &folder, int sampleRate, QObject *parent = nullptr);
    ~WavFileOutput() override;

protected:
    qint64 room() override;
    void startUtterance() override;
    void play(const char *data, qint64 bytes) override;
    void endUtterance(bool cut) override;

private:
    QString folder_;
    int next_ = 1;
    QFile file_;
    QString finalName_;
    QElapsedTimer clock_;
    qint64 written_ = 0;
};
