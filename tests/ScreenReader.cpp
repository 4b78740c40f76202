/*
 * Acts as a screen reader on the accessibility bus. start() connects and serves a listener object
 * at ListenerPath through handleMessage(). It then registers that listener for every key under
 * every modifier mask and for focus and window events. Last, it sets the screen reader flag on the
 * session bus. Each NotifyEvent is counted and answered false at once, or held while
 * waitBeforeAnswering(true) is in force until answer() sends the replies. The destructor releases
 * any held events before leaving the bus. ConnectToAccessibilityBus is shared with the test's
 * assistive client.
 */
#include "ScreenReader.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

// The registry's types: a key of a listener's key set (none: every key) and how the listener is
// told of events (synchronously, able to consume them, in this desktop's windows only).
struct KeyDefinition {
    int keycode = 0;
    int keysym = 0;
    QString keystring;
    int unused = 0;
};
struct ListenerMode {
    bool synchronous = true;
    bool preemptive = true;
    bool global = false;
};

// Fields go in and out in declaration order, giving the struct signatures (iisi) and (bbb);
// reordering them changes the signature the registry receives.
QDBusArgument &operator<<(QDBusArgument &a, const KeyDefinition &k)
{
    a.beginStructure();
    a << k.keycode << k.keysym << k.keystring << k.unused;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, KeyDefinition &k)
{
    a.beginStructure();
    a >> k.keycode >> k.keysym >> k.keystring >> k.unused;
    a.endStructure();
    return a;
}
QDBusArgument &operator<<(QDBusArgument &a, const ListenerMode &m)
{
    a.beginStructure();
    a << m.synchronous << m.preemptive << m.global;
    a.endStructure();
    return a;
}
const QDBusArgument &operator>>(const QDBusArgument &a, ListenerMode &m)
{
    a.beginStructure();
    a >> m.synchronous >> m.preemptive >> m.global;
    a.endStructure();
    return a;
}

// The same path is registered as a virtual object and given to the registry, so key events come
// back to handleMessage().
const QString ListenerPath = QStringLiteral("/org/a11y/atspi/listeners/0");
const QString ListenerInterface = QStringLiteral("org.a11y.atspi.DeviceEventListener");
const QString Registry = QStringLiteral("org.a11y.atspi.Registry");

} // namespace

// The metatypes are declared here and registered with D-Bus in the constructor, before start()
// marshals them.
Q_DECLARE_METATYPE(KeyDefinition)
Q_DECLARE_METATYPE(ListenerMode)

ScreenReader::ScreenReader() : bus_(QStringLiteral("none"))
{
    qDBusRegisterMetaType<KeyDefinition>();
    qDBusRegisterMetaType<QList<KeyDefinition>>();
    qDBusRegisterMetaType<ListenerMode>();
    ok_ = start();
}

QDBusConnection ConnectToAccessibilityBus(const QString &name, QString *why)
{
    // The session bus is asked for the accessibility bus's address. Every failure fills *why, so a
    // non-null pointer is required. When connectToBus fails, the connection object is still
    // returned, so callers must check isConnected().
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        *why = QStringLiteral("no session bus");
        return QDBusConnection(QString());
    }
    const QDBusReply<QString> address = session.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) {
        *why = QStringLiteral("no accessibility bus: ") + address.error().message();
        return QDBusConnection(QString());
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), name);
    if (!bus.isConnected())
        *why = QStringLiteral("accessibility bus not reached: ") + bus.lastError().message();
    return bus;
}

bool ScreenReader::start()
{
    QString why;
    bus_ = ConnectToAccessibilityBus(QStringLiteral("screen reader"), &why);
    if (!bus_.isConnected())
        return fail(why);
    // Every message addressed to ListenerPath on this connection reaches handleMessage().
    if (!bus_.registerVirtualObject(ListenerPath, this))
        return fail(QStringLiteral("listener not registered on the bus"));
    // Both functions record their own reason through fail().
    if (!registerForKeys() || !registerForEvents())
        return false;
    // The screen reader flag, as a screen reader sets it when it starts: programs turn their
    // accessibility on.
    QDBusMessage flag = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    flag << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled")
         << QVariant::fromValue(QDBusVariant(true));
    // The flag is set on the session bus, not on the accessibility bus.
    const QDBusMessage set = QDBusConnection::sessionBus().call(flag);
    if (set.type() == QDBusMessage::ErrorMessage)
        return fail(QStringLiteral("screen reader flag: ") + set.errorMessage());

    return true;
}

ScreenReader::~ScreenReader()
{
    answer();
    if (bus_.isConnected()) {
        bus_.unregisterObject(ListenerPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("screen reader"));
    }
}

// Stores the reason and returns false, so callers can write return fail(...).
bool ScreenReader::fail(const QString &why)
{
    error_ = why;
    return false;
}

// As Orca registers: every key (an empty key set), under every combination of the eight
// modifiers, presses and releases (the event type mask 1 << 0 | 1 << 1). The registry answers
// false when it sets up no key grab of its own, which such a listener does not need.
bool ScreenReader::registerForKeys()
{
    // 256 masks cover every combination of the eight modifier bits, one registration each;
    // QDBusReply is valid for either boolean answer, so only an error reply or an answer of
    // another type fails.
    for (uint mask = 0; mask < 256; ++mask) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            Registry, QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"),
            QStringLiteral("RegisterKeystrokeListener"));
        // Listener path, empty key set meaning every key, modifier mask, press and release types,
        // then the listener mode.
        call << QVariant::fromValue(QDBusObjectPath(ListenerPath))
             << QVariant::fromValue(QList<KeyDefinition>()) << mask << uint((1 << 0) | (1 << 1))
             << QVariant::fromValue(ListenerMode());
        const QDBusReply<bool> registered = bus_.call(call);
        if (!registered.isValid())
            return fail(QStringLiteral("key listener refused: ") + registered.error().message());
    }
    return true;
}

// As a screen reader follows the focus: the toolkit reports to the accessibility bus, and holds
// keys for the registry's answer, only while someone listens.
bool ScreenReader::registerForEvents()
{
    for (const char *event : {"object:state-changed:focused", "window:activate"}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(Registry, QStringLiteral("/org/a11y/atspi/registry"),
                                           Registry, QStringLiteral("RegisterEvent"));
        // The event name alone matters here; the two further arguments are left empty.
        call << QString::fromLatin1(event) << QStringList() << QString();
        const QDBusMessage registered = bus_.call(call);
        if (registered.type() == QDBusMessage::ErrorMessage)
            return fail(QStringLiteral("event listener refused: ") + registered.errorMessage());
    }
    return true;
}

void ScreenReader::waitBeforeAnswering(bool wait)
{
    wait_ = wait;
    // Turning waiting off releases every event held so far.
    if (!wait)
        answer();
}

void ScreenReader::answer()
{
    // waiting_ is emptied before the replies go out; false tells the registry the event was not
    // consumed.
    const QList<QDBusMessage> questions = std::exchange(waiting_, {});
    for (const QDBusMessage &question : questions)
        bus_.send(question.createReply(QVariant(false)));
}

QString ScreenReader::introspect(const QString &) const
{
    return QStringLiteral("<interface name=\"org.a11y.atspi.DeviceEventListener\">"
                          "<method name=\"NotifyEvent\"><arg direction=\"in\" type=\"(uiuuisb)\"/>"
                          "<arg direction=\"out\" type=\"b\"/></method></interface>");
}

bool ScreenReader::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    // Any other message is declined, so the connection handles it itself.
    if (message.interface() != ListenerInterface ||
        message.member() != QLatin1String("NotifyEvent"))
        return false;
    // Every NotifyEvent is counted, whether held or answered.
    ++heard_;
    if (wait_)
        waiting_.append(message);
    else
        connection.send(message.createReply(QVariant(false)));
    return true;
}
