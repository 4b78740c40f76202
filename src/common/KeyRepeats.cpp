#include "KeyRepeats.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QSet>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {
KeyRepeats *watching = nullptr;

QSet<unsigned> &AltCodes()
{
    static QSet<unsigned> codes;
    return codes;
}
} // namespace

KeyRepeats::KeyRepeats()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
    watching = this;
}

KeyRepeats::~KeyRepeats()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    if (watching == this)
        watching = nullptr;
}

bool KeyRepeats::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const int type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    // A press and a release carry the same fields.
    const auto *key = static_cast<const xcb_key_press_event_t *>(message);
    if (type == XCB_KEY_RELEASE) {
        lastRelease_ = {key->detail, key->time};
        if (key->detail == held_)
            held_ = 0;
        return false;
    }
    held_ = key->detail;
    // The release just before, of the same key at the same moment: the server's repeat. Nobody
    // lets a key go and presses it again within the same millisecond.
    if (lastRelease_.code == key->detail && lastRelease_.time == key->time && key->detail != 0) {
        repeats_[next_] = {key->detail, key->time};
        next_ = (next_ + 1) % repeats_.size();
    }
    lastRelease_ = {};
    return false;
}

bool KeyRepeats::Repeats(const QKeyEvent *press)
{
    if (press->isAutoRepeat())
        return true;
    if (!watching || press->nativeScanCode() == 0)
        return false;
    for (const Key &repeat : watching->repeats_)
        if (repeat.code != 0 && repeat.code == press->nativeScanCode() &&
            repeat.time == std::uint32_t(press->timestamp()))
            return true;
    return false;
}

void KeyRepeats::NotePress(const QKeyEvent *press)
{
    if (press->key() == Qt::Key_Alt && press->nativeScanCode() != 0)
        AltCodes().insert(press->nativeScanCode());
}

bool KeyRepeats::IsAlt(unsigned code)
{
    if (AltCodes().contains(code))
        return true;
    // A key the program never saw pressed: the server's keys of the Alt modifier (Mod1), as the
    // keymap has them.
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || code == 0)
        return false;
    xcb_get_modifier_mapping_reply_t *mapping = xcb_get_modifier_mapping_reply(
        connection, xcb_get_modifier_mapping(connection), nullptr);
    if (!mapping)
        return false;
    constexpr int Mod1 = 3;
    const int perModifier = mapping->keycodes_per_modifier;
    const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mapping);
    bool alt = false;
    for (int i = 0; i < perModifier; ++i)
        alt = alt || codes[Mod1 * perModifier + i] == code;
    free(mapping);
    return alt;
}

unsigned KeyRepeats::HeldKey()
{
    return watching ? watching->held_ : 0;
}
