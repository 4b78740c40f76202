#include "KeyOrder.h"

#include <QKeyEvent>

#include <optional>
#include <utility>

// The toolkit's own step for a key press, exported for every program (its test library declares
// it): asks the object whether it takes the key itself and, when it does not, starts the shortcut
// the key completes. True when a shortcut started.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString &text,
                                               bool autorep, ushort count);

bool KeyOrder::claimShortcutTry(QObject *receiver, QKeyEvent *event)
{
    // The platform's try, before the key reaches its window.
    const bool platforms = event->spontaneous() && receiver && receiver->isWindowType();
    if (!platforms && !isShortcutRetryOfPostedKey(*event))
        return false;
    if (!platforms)
        shortcutsTried_ = {};
    event->accept();
    return true;
}

bool KeyOrder::isShortcutRetryOfPostedKey(const QKeyEvent &shortcutTry) const
{
    return shortcutsTried_.key != 0 && !shortcutTry.spontaneous() &&
           shortcutTry.key() == shortcutsTried_.key &&
           shortcutTry.timestamp() == shortcutsTried_.timestamp;
}

Qt::KeyboardModifiers KeyOrder::modifiersBefore(const QKeyEvent &copy)
{
    // The modifier the key itself is, if it is one: a key event reports the modifiers after its
    // key, and the toolkit's own reading of the key alone tells which one that adds.
    const Qt::KeyboardModifiers own =
        QKeyEvent(QEvent::KeyPress, copy.key(), Qt::NoModifier).modifiers();
    // Before the key, the others as the copy carries them, and the key's own held only if this is
    // its release.
    const Qt::KeyboardModifiers others = static_cast<const QInputEvent &>(copy).modifiers() & ~own;
    return copy.type() == QEvent::KeyRelease ? others | own : others;
}

bool KeyOrder::toWindow(QKeyEvent *event, const Deliver &deliver)
{
    std::optional<QKeyEvent> asTyped;
    QKeyEvent *key = event;
    if (!event->spontaneous()) {
        asTyped.emplace(event->type(), event->key(), modifiersBefore(*event),
                        event->nativeScanCode(), event->nativeVirtualKey(),
                        event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                        event->count(), event->device());
        asTyped->setTimestamp(event->timestamp());
        key = &*asTyped;
    }
    QKeyEvent *outer = std::exchange(windowKey_, key);
    const bool done = deliver(key);
    windowKey_ = outer;
    event->setAccepted(key->isAccepted());
    return done;
}

bool KeyOrder::toWidget(QObject *receiver, QKeyEvent *event, const Deliver &deliver)
{
    if (event != windowKey_ || event->type() != QEvent::KeyPress)
        return deliver(event);
    // The modifiers as the platform read them, before the key.
    const Qt::KeyboardModifiers before = static_cast<const QInputEvent *>(event)->modifiers();
    if (qt_sendShortcutOverrideEvent(receiver, event->timestamp(), event->key(), before,
                                     event->text(), event->isAutoRepeat(), event->count())) {
        event->accept();
        return true;
    }
    const TriedKey outer =
        std::exchange(shortcutsTried_, TriedKey{event->key(), event->timestamp()});
    const bool done = deliver(event);
    shortcutsTried_ = outer;
    return done;
}
