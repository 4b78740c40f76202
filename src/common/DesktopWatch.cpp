#include "DesktopWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

std::uint32_t Intern(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const std::uint32_t atom = reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

DesktopWatch::DesktopWatch(QObject *parent) : QObject(parent)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    showingDesktop_ = Intern(connection, "_NET_SHOWING_DESKTOP");
    stacking_ = Intern(connection, "_NET_CLIENT_LIST_STACKING");
    netState_ = Intern(connection, "_NET_WM_STATE");
    wmState_ = Intern(connection, "WM_STATE");
    frameExtents_ = Intern(connection, "_NET_FRAME_EXTENTS");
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
    } else if (notify->atom == netState_ || notify->atom == wmState_ ||
               notify->atom == frameExtents_) {
        QWidget *window = QWidget::find(WId(notify->window));
        if (!window || !window->isWindow())
            return false;
        if (notify->atom == frameExtents_)
            emit frameTold(window);
        else
            emit changed();
    }
    return false;
}
