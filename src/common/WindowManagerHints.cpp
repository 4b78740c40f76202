#include "WindowManagerHints.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

xcb_connection_t *Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Atoms keep their numbers for as long as the server runs: each is asked for once.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    static QHash<QByteArray, xcb_atom_t> known;
    static xcb_connection_t *knownFor = nullptr;
    if (knownFor != connection) {
        known.clear();
        knownFor = connection;
    }
    const QByteArray key(name);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    const auto cookie = xcb_intern_atom(connection, 0, std::uint16_t(key.size()), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    if (atom != XCB_ATOM_NONE)
        known.insert(key, atom);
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

// The 32-bit values of a window's property of the given type; none when it is not set so.
std::vector<std::uint32_t> Values(xcb_connection_t *connection, xcb_window_t window,
                                  const char *property, xcb_atom_t type)
{
    std::vector<std::uint32_t> values;
    const auto cookie =
        xcb_get_property(connection, 0, window, Atom(connection, property), type, 0, 4096);
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == type) {
            const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
            values.assign(data, data + reply->value_len);
        }
        free(reply);
    }
    return values;
}

// What the window manager tells of itself on the root window: the window of its own that names it
// (none without a window manager), and the requests it carries out. Read once for each window
// manager, again after it told of a change (WindowManagerChanged). And the frame it drew around the
// last titled window of the program that it told, as it draws it around the next one.
struct Manager {
    bool read = false;
    xcb_window_t check = XCB_WINDOW_NONE;
    std::vector<xcb_atom_t> supported;
    std::optional<QMargins> titledFrame;
    // It left a minimised window so when asked through the window's state to bring it back: it
    // is told by the window's mapping from then on.
    bool unminimisesOnMap = false;
};

Manager &TheManager()
{
    static Manager manager;
    return manager;
}

Manager &Known(xcb_connection_t *connection)
{
    Manager &manager = TheManager();
    if (!manager.read) {
        manager = Manager();
        const auto check =
            Values(connection, Root(connection), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        if (!check.empty() && check[0] != XCB_WINDOW_NONE) {
            manager.check = check[0];
            manager.supported =
                Values(connection, Root(connection), "_NET_SUPPORTED", XCB_ATOM_ATOM);
        }
        manager.read = true;
    }
    return manager;
}

bool ManagerRuns(xcb_connection_t *connection)
{
    return Known(connection).check != XCB_WINDOW_NONE;
}

bool Supported(xcb_connection_t *connection, const char *what)
{
    const std::vector<xcb_atom_t> &supported = Known(connection).supported;
    return std::find(supported.begin(), supported.end(), Atom(connection, what)) != supported.end();
}

// A request to the window manager: a client message to the root window about a window.
void Request(xcb_connection_t *connection, xcb_window_t window, const char *type,
             const std::array<std::uint32_t, 5> &data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, type);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

// Requests that come from the pupil's own doing, which a window manager that keeps programs
// from taking the focus away from the user still carries out.
constexpr std::uint32_t SourceUser = 2;
constexpr std::uint32_t StateRemove = 0;

xcb_window_t WindowOf(const QWidget &window)
{
    return window.testAttribute(Qt::WA_WState_Created) ? xcb_window_t(window.internalWinId())
                                                       : xcb_window_t(XCB_WINDOW_NONE);
}

// Maps a window of the program that a window manager minimised, which brings it back (metacity),
// without giving it the keyboard: the window's last time of use set to none keeps the window
// manager from it, and the keyboard stays where it is. A map reaches the window manager only for a
// window that is not mapped; metacity, on a busy machine, may minimise a window by taking only
// its frame off the screen, and that window, still mapped inside, is unmapped first: the window
// manager lets it go, and takes it up again, on the screen, at the map.
void MapWithoutKeyboard(xcb_connection_t *connection, xcb_window_t id)
{
    const xcb_atom_t userTime = Atom(connection, "_NET_WM_USER_TIME");
    const auto timeWindow = Values(connection, id, "_NET_WM_USER_TIME_WINDOW", XCB_ATOM_WINDOW);
    const std::uint32_t never = 0;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, timeWindow.empty() ? id : timeWindow[0],
                        userTime, XCB_ATOM_CARDINAL, 32, 1, &never);
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr);
    if (attributes && attributes->map_state == XCB_MAP_STATE_UNVIEWABLE)
        xcb_unmap_window(connection, id);
    free(attributes);
    xcb_map_window(connection, id);
    xcb_flush(connection);
}

} // namespace

quint32 NamedAtom(const char *name)
{
    xcb_connection_t *connection = Connection();
    return connection ? Atom(connection, name) : 0;
}

quint32 RootWindow()
{
    xcb_connection_t *connection = Connection();
    return connection ? Root(connection) : 0;
}

void AskWindowManager(QWidget &window, const WindowManagerHints &hints)
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return;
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

bool ShowingDesktop()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return false;
    const auto showing =
        Values(connection, Root(connection), "_NET_SHOWING_DESKTOP", XCB_ATOM_CARDINAL);
    return !showing.empty() && showing[0] != 0;
}

void EndShowingDesktop()
{
    if (xcb_connection_t *connection = Connection())
        Request(connection, Root(connection), "_NET_SHOWING_DESKTOP", {0, 0, 0, 0, 0});
}

void Unminimise(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return;
    Request(connection, id, "_NET_WM_STATE",
            {StateRemove, Atom(connection, "_NET_WM_STATE_HIDDEN"), 0, SourceUser, 0});
    // A window manager that brings the window back on this request may give it the keyboard on a
    // map as well, whatever the window asks (xfwm4): it is mapped only for one that needs it.
    if (!ManagerRuns(connection) || Known(connection).unminimisesOnMap)
        MapWithoutKeyboard(connection, id);
}

bool UnminimisesOnMap()
{
    xcb_connection_t *connection = Connection();
    return !connection || !ManagerRuns(connection) || Known(connection).unminimisesOnMap;
}

void UnminimiseLeftOver(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE || !ManagerRuns(connection) ||
        !(window.windowState() & Qt::WindowMinimized))
        return;
    Known(connection).unminimisesOnMap = true;
    MapWithoutKeyboard(connection, id);
}

bool Shaded(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return false;
    const auto states = Values(connection, id, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), Atom(connection, "_NET_WM_STATE_SHADED")) !=
           states.end();
}

void Unshade(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return;
    Request(connection, id, "_NET_WM_STATE",
            {StateRemove, Atom(connection, "_NET_WM_STATE_SHADED"), 0, SourceUser, 0});
}

std::vector<WId> ClientStacking()
{
    std::vector<WId> stacking;
    xcb_connection_t *connection = Connection();
    if (!connection || !ManagerRuns(connection))
        return stacking;
    for (std::uint32_t id :
         Values(connection, Root(connection), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW))
        stacking.push_back(WId(id));
    return stacking;
}

void StackAbove(const QWidget &window, const QWidget &below)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    const xcb_window_t sibling = WindowOf(below);
    if (!connection || id == XCB_WINDOW_NONE || sibling == XCB_WINDOW_NONE)
        return;
    // Sent to the root, as the window manager hears the request of a window it has framed: the
    // server itself would refuse a window that is no sibling of the window's own.
    xcb_configure_request_event_t request{};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.stack_mode = XCB_STACK_MODE_ABOVE;
    request.parent = Root(connection);
    request.window = id;
    request.sibling = sibling;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    // Every event goes to the server 32 bytes long.
    std::array<char, 32> event{};
    static_assert(sizeof request <= sizeof event);
    std::memcpy(event.data(), &request, sizeof request);
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   event.data());
    xcb_flush(connection);
}

std::optional<QMargins> FrameExtents(QWidget &window)
{
    xcb_connection_t *connection = Connection();
    if (!connection || !ManagerRuns(connection) ||
        !Supported(connection, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    Request(connection, id, "_NET_REQUEST_FRAME_EXTENTS", {0, 0, 0, 0, 0});
    return Known(connection).titledFrame;
}

namespace {

// The frame the window manager has told for a window so far, if it has.
std::optional<QMargins> ToldFrame(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return std::nullopt;
    // Left, right, top, bottom.
    const auto extents = Values(connection, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

// Where the window itself (its inside, without the frame) stands on the screen, as the server has
// it.
std::optional<QPoint> PlaceOnScreen(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto cookie = xcb_translate_coordinates(connection, id, Root(connection), 0, 0);
    xcb_translate_coordinates_reply_t *at =
        xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (!at)
        return std::nullopt;
    const QPoint place(at->dst_x, at->dst_y);
    free(at);
    return place;
}

// A request to put the window elsewhere, which the window manager carries out with its frame.
void MoveTo(const QWidget &window, QPoint place)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return;
    const std::array<std::uint32_t, 2> values{std::uint32_t(place.x()), std::uint32_t(place.y())};
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
    xcb_flush(connection);
}

} // namespace

QPoint CentredOnScreen(const QWidget &window, const QMargins &frame)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window.pos();
    const QRect area = screen->geometry();
    const QSize outer = window.size().grownBy(frame);
    const QPoint frameAt(area.x() + (area.width() - outer.width()) / 2,
                         area.y() + (area.height() - outer.height()) / 2);
    return frameAt + QPoint(frame.left(), frame.top());
}

void CentreWithToldFrame(QWidget &window, bool titled)
{
    const std::optional<QMargins> frame = titled ? ToldFrame(window) : QMargins();
    const std::optional<QPoint> place = PlaceOnScreen(window);
    if (!frame || !place)
        return;
    if (titled)
        Known(Connection()).titledFrame = frame;
    if (const QPoint wanted = CentredOnScreen(window, *frame); *place != wanted)
        MoveTo(window, wanted);
}

void WindowManagerChanged()
{
    TheManager().read = false;
}

WId ActiveWindow()
{
    xcb_connection_t *connection = Connection();
    if (!connection || !ManagerRuns(connection))
        return 0;
    const auto active = Values(connection, Root(connection), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    return active.empty() ? 0 : WId(active[0]);
}

namespace {

// Any program's window on another workspace than the one shown.
bool OnAnotherDesktop(xcb_connection_t *connection, xcb_window_t id)
{
    constexpr std::uint32_t AllDesktops = 0xFFFFFFFF;
    const auto shown =
        Values(connection, Root(connection), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    const auto on = Values(connection, id, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL);
    return !shown.empty() && !on.empty() && on[0] != AllDesktops && on[0] != shown[0];
}

// Under a window manager, the server's keyboard is with no program's window: none, the one under
// the pointer, the root's, or a window of the window manager's own (metacity's where it puts the
// keyboard that fell to none), told by its id, which the server gives out from the window
// manager's own range, as it does for the window by which the window manager names itself (openbox
// gives it that one at a click on the desktop). A window manager leaves it so when the window that
// had it goes off the screen (openbox, at a minimise), and may then take the program's request for
// that window once back for done. Any
// other window has it by its program's choice: one that no window manager takes in (a launcher,
// an input method's box) looks the same as the window manager's own otherwise.
bool KeyboardWithNoWindow(xcb_connection_t *connection)
{
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const xcb_window_t holder = focus ? focus->focus : xcb_window_t(XCB_NONE);
    free(focus);
    // Without a window manager the keyboard is where the programs put it: nothing is judged.
    if (!ManagerRuns(connection))
        return false;
    if (holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT || holder == Root(connection))
        return true;
    const std::uint32_t client = ~xcb_get_setup(connection)->resource_id_mask;
    return (holder & client) == (Known(connection).check & client);
}

// The window of the program that has the server's keyboard; none when another program's has it.
const QWidget *KeyboardHolder(xcb_connection_t *connection)
{
    xcb_get_input_focus_reply_t *focus =
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    const QWidget *holder = focus ? QWidget::find(WId(focus->focus)) : nullptr;
    free(focus);
    return holder && holder->isWindow() ? holder : nullptr;
}

} // namespace

bool OnAnotherDesktop(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    return connection && id != XCB_WINDOW_NONE && OnAnotherDesktop(connection, id);
}

bool Viewable(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return false;
    xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

void KeyboardWithin(const QWidget &window)
{
    xcb_connection_t *connection = Connection();
    const xcb_window_t id = WindowOf(window);
    if (!connection || id == XCB_WINDOW_NONE || !Viewable(window))
        return;
    const QWidget *holder = KeyboardHolder(connection);
    const bool noWindow = !holder && KeyboardWithNoWindow(connection);
    if (holder == &window || (!holder && !noWindow))
        return;
    // Only the server is asked: a request to the window manager is carried out whenever it gets
    // to it, by then perhaps against a keyboard that another program has taken since.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(connection);
}

bool PassKeyboardToAnotherProgram()
{
    xcb_connection_t *connection = Connection();
    if (!connection || !ManagerRuns(connection) || !KeyboardHolder(connection))
        return false;
    const auto stacking =
        Values(connection, Root(connection), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    const xcb_atom_t switchable[] = {Atom(connection, "_NET_WM_WINDOW_TYPE_NORMAL"),
                                     Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
    const xcb_atom_t leftOut[] = {Atom(connection, "_NET_WM_STATE_HIDDEN"),
                                  Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR")};
    for (auto window = stacking.rbegin(); window != stacking.rend(); ++window) {
        if (QWidget::find(WId(*window)))
            continue;
        const auto types = Values(connection, *window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
        if (!types.empty() && std::find(std::begin(switchable), std::end(switchable), types[0]) ==
                                  std::end(switchable))
            continue;
        const auto states = Values(connection, *window, "_NET_WM_STATE", XCB_ATOM_ATOM);
        if (std::find_first_of(states.begin(), states.end(), std::begin(leftOut),
                               std::end(leftOut)) != states.end())
            continue;
        if (OnAnotherDesktop(connection, *window))
            continue;
        Request(connection, *window, "_NET_ACTIVE_WINDOW", {SourceUser, XCB_CURRENT_TIME, 0, 0, 0});
        return true;
    }
    return false;
}

quint32 AskWindowManagerToAnswer()
{
    xcb_connection_t *connection = Connection();
    if (!connection || !ManagerRuns(connection) ||
        !Supported(connection, "_NET_REQUEST_FRAME_EXTENTS"))
        return 0;
    static xcb_window_t probe = XCB_WINDOW_NONE;
    if (probe == XCB_WINDOW_NONE) {
        probe = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, Root(connection), -10, -10, 1,
                          1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                          XCB_CW_EVENT_MASK, &events);
    }
    // A question answered anew each time: the answer is the change of the property.
    xcb_delete_property(connection, probe, Atom(connection, "_NET_FRAME_EXTENTS"));
    Request(connection, probe, "_NET_REQUEST_FRAME_EXTENTS", {0, 0, 0, 0, 0});
    return probe;
}

bool KeyboardWithNoWindow()
{
    xcb_connection_t *connection = Connection();
    return connection && KeyboardWithNoWindow(connection);
}

bool KeyboardWithAnotherProgram()
{
    xcb_connection_t *connection = Connection();
    return connection && ManagerRuns(connection) && !KeyboardHolder(connection) &&
           !KeyboardWithNoWindow(connection);
}

WId KeyboardHolderWindow()
{
    xcb_connection_t *connection = Connection();
    const QWidget *holder = connection ? KeyboardHolder(connection) : nullptr;
    return holder ? holder->internalWinId() : 0;
}

bool AltHeld()
{
    xcb_connection_t *connection = Connection();
    if (!connection)
        return false;
    xcb_query_pointer_reply_t *pointer = xcb_query_pointer_reply(
        connection, xcb_query_pointer(connection, Root(connection)), nullptr);
    const bool held = pointer && (pointer->mask & XCB_MOD_MASK_1);
    free(pointer);
    return held;
}

bool IsAltKey(unsigned code)
{
    xcb_connection_t *connection = Connection();
    if (!connection || code == 0)
        return false;
    xcb_get_modifier_mapping_reply_t *mapping = xcb_get_modifier_mapping_reply(
        connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!mapping)
        return false;
    constexpr int Mod1 = 3; // the modifier of XCB_MOD_MASK_1
    const int perModifier = mapping->keycodes_per_modifier;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mapping) + Mod1 * perModifier;
    const bool alt = std::find(codes, codes + perModifier, code) != codes + perModifier;
    free(mapping);
    return alt;
}
