#include "WindowManagerHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// The Motif window manager hints: which functions the user has and which decorations are drawn.
// Window managers that draw no button by itself read the functions (xfwm4, metacity, kwin); others
// read them for moving and resizing only, and the decorations as all or nothing (openbox).
constexpr std::uint32_t MwmHintsFunctions = 1u << 0;
constexpr std::uint32_t MwmHintsDecorations = 1u << 1;
constexpr std::uint32_t MwmFuncClose = 1u << 5;
constexpr std::uint32_t MwmDecorBorder = 1u << 1;
constexpr std::uint32_t MwmDecorTitle = 1u << 3;

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The window states the window already asks for (the toolkit's, or those kept from an earlier
// showing), with skip-taskbar added or taken away.
std::vector<xcb_atom_t> StatesWith(xcb_connection_t *connection, xcb_window_t window,
                                   xcb_atom_t states, xcb_atom_t skipTaskbar, bool skip)
{
    std::vector<xcb_atom_t> atoms;
    const auto cookie = xcb_get_property(connection, 0, window, states, XCB_ATOM_ATOM, 0, 1024);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            atoms.assign(data, data + reply->value_len);
        }
        free(reply);
    }
    std::erase(atoms, skipTaskbar);
    if (skip)
        atoms.push_back(skipTaskbar);
    return atoms;
}

} // namespace

void AskWindowManager(QWidget &window, const WindowManagerHints &hints)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window.winId());

    const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
    const std::array<std::uint32_t, 5> mwm{
        MwmHintsFunctions | MwmHintsDecorations,
        hints.closeBox ? MwmFuncClose : 0u,
        hints.titleBar ? MwmDecorBorder | MwmDecorTitle : 0u,
        0u,
        0u,
    };
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                        std::uint32_t(mwm.size()), mwm.data());

    // Written on the unmapped window, as the toolkit writes its own states there before mapping.
    const xcb_atom_t states = Atom(connection, "_NET_WM_STATE");
    const std::vector<xcb_atom_t> atoms = StatesWith(
        connection, id, states, Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"), !hints.taskBar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, states, XCB_ATOM_ATOM, 32,
                        std::uint32_t(atoms.size()), atoms.data());
    xcb_flush(connection);
}
