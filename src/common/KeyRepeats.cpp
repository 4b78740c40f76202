#include "KeyRepeats.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>

namespace {
KeyRepeats *watching = nullptr;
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

unsigned KeyRepeats::HeldKey()
{
    return watching ? watching->held_ : 0;
}
