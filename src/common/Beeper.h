#pragma once
// The system beep as a short tone of our own, played apart from the sound player so that it never
// cuts a signal sound. A computer without a sound device stays silent.
#include <QObject>
#include <memory>

class QAudioSink;
class QBuffer;

class Beeper : public QObject {
    Q_OBJECT
public:
    explicit Beeper(QObject *parent = nullptr);
    ~Beeper() override;
    void beep();

private:
    QByteArray tone_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};
