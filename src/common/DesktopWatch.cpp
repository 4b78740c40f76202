#include "DesktopWatch.h"

#include "WindowManagerHints.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

DesktopWatch::DesktopWatch(QObject *parent) : QObject(parent)
{
    root_ = RootWindow();
    if (!root_)
        return;
    showingDesktop_ = NamedAtom("_NET_SHOWING_DESKTOP");
    stacking_ = NamedAtom("_NET_CLIENT_LIST_STACKING");
    netState_ = NamedAtom("_NET_WM_STATE");
    wmState_ = NamedAtom("WM_STATE");
    frameExtents_ = NamedAtom("_NET_FRAME_EXTENTS");
    managerCheck_ = NamedAtom("_NET_SUPPORTING_WM_CHECK");
    managerSupports_ = NamedAtom("_NET_SUPPORTED");
    // Whatever window manager was known before this watch may have gone since.
    WindowManagerChanged();
    // The toolkit already hears of every change of a property of the root window and of its own
    // windows: that is all this needs.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopWatch::~DesktopWatch()
{
    if (root_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DesktopWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (notify->window == root_) {
        if (notify->atom == showingDesktop_ || notify->atom == stacking_)
            emit changed();
        else if (notify->atom == managerCheck_ || notify->atom == managerSupports_)
            WindowManagerChanged();
    } else if (notify->atom == netState_ || notify->atom == wmState_ ||
               notify->atom == frameExtents_) {
        QWidget *window = QWidget::find(WId(notify->window));
        if (!window || !window->isWindow())
            return false;
        if (notify->atom == frameExtents_)
            emit frameTold(WId(notify->window));
        else
            emit changed();
    }
    return false;
}
