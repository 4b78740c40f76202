#include "AccessibilityBusGate.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <algorithm>

namespace {

// A stretch of text as the bus carries it in a list of stretches: its start and end, its
// characters and a value.
struct BusTextStretch {
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant value;
};

QDBusArgument &operator<<(QDBusArgument &argument, const BusTextStretch &stretch)
{
    argument.beginStructure();
    argument << stretch.start << stretch.end << stretch.text << stretch.value;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, BusTextStretch &stretch)
{
    argument.beginStructure();
    argument >> stretch.start >> stretch.end >> stretch.text >> stretch.value;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(BusTextStretch)

namespace {

// The bridge's own connection to the accessibility bus, and the place of the program's
// accessible objects on it (each object's path is this place followed by its number).
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectsPlace = QStringLiteral("/org/a11y/atspi/accessible");

const QString EditableText = QStringLiteral("org.a11y.atspi.EditableText");
const QString Text = QStringLiteral("org.a11y.atspi.Text");

// The text of the accessible object a call is addressed to; none for the application's root or
// an object without a text.
QAccessibleTextInterface *TextAt(const QString &path)
{
    bool numbered = false;
    const uint id = path.section(QLatin1Char('/'), -1).toUInt(&numbered);
    if (!numbered)
        return nullptr;
    QAccessibleInterface *object = QAccessible::accessibleInterface(QAccessible::Id(id));
    return object && object->isValid() ? object->textInterface() : nullptr;
}

// A question for the extents of a range (start, end, kind of coordinates) with the range held
// to the text: from 0 to the number of its characters, an end of -1 standing for the end.
QDBusMessage RangeHeldToText(const QDBusMessage &question)
{
    QAccessibleTextInterface *text = TextAt(question.path());
    QVariantList arguments = question.arguments();
    if (!text || arguments.size() < 2)
        return question;
    const int length = text->characterCount();
    const int end = arguments.at(1).toInt();
    arguments[0] = std::clamp(arguments.at(0).toInt(), 0, length);
    arguments[1] = end == -1 ? length : std::clamp(end, 0, length);
    // The question keeps what its answer needs (who asked, which call): only its range changes.
    QDBusMessage held = question;
    held.setArguments(arguments);
    return held;
}

} // namespace

AccessibilityBusGate::AccessibilityBusGate(QObject *parent) : QDBusVirtualObject(parent)
{
    qDBusRegisterMetaType<BusTextStretch>();
    qDBusRegisterMetaType<QList<BusTextStretch>>();
    QAccessible::installActivationObserver(this);
    // The bridge may be on the bus already.
    QMetaObject::invokeMethod(this, &AccessibilityBusGate::takeBridgesPlace, Qt::QueuedConnection);
}

AccessibilityBusGate::~AccessibilityBusGate()
{
    QAccessible::removeActivationObserver(this);
}

void AccessibilityBusGate::accessibilityActiveChanged(bool active)
{
    // The bridge puts its object on the bus right after it tells that accessibility is on; the
    // gate takes its place next, before any call reaches it.
    if (active)
        QMetaObject::invokeMethod(this, &AccessibilityBusGate::takeBridgesPlace,
                                  Qt::QueuedConnection);
}

void AccessibilityBusGate::takeBridgesPlace()
{
    QDBusConnection bus(BridgeConnection);
    if (!bus.isConnected())
        return;
    auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(ObjectsPlace));
    if (!bridge || bridge == this)
        return;
    bus.unregisterObject(ObjectsPlace);
    if (bus.registerVirtualObject(ObjectsPlace, this, QDBusConnection::SubPath))
        bridge_ = bridge;
    else
        bus.registerVirtualObject(ObjectsPlace, bridge, QDBusConnection::SubPath);
}

QString AccessibilityBusGate::introspect(const QString &path) const
{
    return bridge_ ? bridge_->introspect(path) : QString();
}

bool AccessibilityBusGate::handleMessage(const QDBusMessage &message,
                                         const QDBusConnection &connection)
{
    if (!bridge_)
        return false;
    if (message.interface() == EditableText && message.member() != QLatin1String("CopyText")) {
        connection.send(message.createReply(false));
        return true;
    }
    if (message.interface() == Text && message.member() == QLatin1String("GetRangeExtents"))
        return bridge_->handleMessage(RangeHeldToText(message), connection);
    if (message.interface() == Text && message.member() == QLatin1String("GetBoundedRanges")) {
        connection.send(message.createReply(QVariant::fromValue(QList<BusTextStretch>())));
        return true;
    }
    return bridge_->handleMessage(message, connection);
}
