#pragma once
// Watches on X for what the desktop does to the program's windows by itself: a show desktop, a
// window minimised, restored or shaded, the windows stacked anew. It only tells; Forms puts the
// windows back. And for another window manager taking over, which the window manager helpers
// then get to know anew.
#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <qwindowdefs.h>

class DesktopWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit DesktopWatch(QObject *parent);
    ~DesktopWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    void changed();
    // The window manager has told the frame it draws around one of the program's windows. The
    // window goes by its id: it may be gone by the time a queued receiver hears of it.
    void frameTold(WId window);

private:
    std::uint32_t root_ = 0;
    std::uint32_t showingDesktop_ = 0;
    std::uint32_t stacking_ = 0;
    std::uint32_t netState_ = 0;
    std::uint32_t wmState_ = 0;
    std::uint32_t frameExtents_ = 0;
    std::uint32_t managerCheck_ = 0;
    std::uint32_t managerSupports_ = 0;
};
