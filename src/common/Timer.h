#pragma once
// A window's timer: an interval in milliseconds and an Enabled switch that starts and stops it.
#include <QTimer>
#include <functional>

class Timer : public QTimer {
    Q_OBJECT
public:
    Timer(QObject *parent, int intervalMs, bool enabled) : QTimer(parent)
    {
        setInterval(intervalMs);
        connect(this, &QTimer::timeout, this, [this] {
            if (Tick)
                Tick();
        });
        setEnabled(enabled);
    }
    bool Enabled() const { return isActive(); }
    void setEnabled(bool on) { on ? start() : stop(); }

    std::function<void()> Tick;
};
