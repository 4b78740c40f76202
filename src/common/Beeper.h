#pragma once
// The system beep as a short tone of our own, played apart from the sound player so that it never
// cuts a signal sound. A computer without a sound device stays silent.
#include "common/PcmOutput.h"

#include <QObject>

class Beeper : public QObject {
    Q_OBJECT
public:
    explicit Beeper(QObject *parent = nullptr);
    void beep();

private:
    QByteArray tone_;
    PcmOutput output_;
};
