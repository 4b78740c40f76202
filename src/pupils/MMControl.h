#pragma once
// The program's one sound player. It takes its orders as the old multimedia control took them,
// one property at a time: "close" stops and closes what it has, FileName and "Open" read a WAV
// file, "Play" starts it. It never reports a failure: a missing or broken file, or a computer
// without a sound device, gives silence.
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <memory>

#include "common/PcmOutput.h"

class MMControl : public QObject {
    Q_OBJECT
public:
    explicit MMControl(QObject *parent = nullptr);
    ~MMControl() override;

    void setCommand(const QString &command);
    void setNotify(bool on);
    void setWait(bool on);
    void setShareable(bool on);
    void setDeviceType(const QString &type);
    void setFileName(const QString &path);

    // What the player holds now, for the program's own checks.
    QString openedFile() const { return opened_; }
    qint64 openedFrames() const { return frames_; }
    bool playing() const;
    // How long the sound being played has still to go, in milliseconds; 0 when nothing plays.
    qint64 remainingMs() const;
    // The last orders received, oldest first, as "Property=value".
    QStringList orders() const { return orders_; }
    void forgetOrders() { orders_.clear(); }

private:
    void close();
    void open();
    void play();
    void note(const QString &order);

    QString fileName_;
    QString deviceType_;
    QString opened_;
    QByteArray pcm_;
    int sampleRate_ = 0;
    int channels_ = 0;
    qint64 frames_ = 0;
    PcmOutput output_;
    QStringList orders_;
};
