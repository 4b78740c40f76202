#include "AccessibilityBusGate.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <optional>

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

const QString EditableText = QStringLiteral("org.a11y.atspi.EditableText");
const QString Table = QStringLiteral("org.a11y.atspi.Table");
const QString Text = QStringLiteral("org.a11y.atspi.Text");
const QString Value = QStringLiteral("org.a11y.atspi.Value");
const QString Properties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString Introspectable = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString Peer = QStringLiteral("org.freedesktop.DBus.Peer");
const QString InvalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
const QString NotSupported = QStringLiteral("org.freedesktop.DBus.Error.NotSupported");
const QString UnknownInterface = QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface");

// The accessible object a call is addressed to; none for the application's root or an object
// that is gone.
QAccessibleInterface *ObjectAt(const QString &path)
{
    bool numbered = false;
    const uint id = path.section(QLatin1Char('/'), -1).toUInt(&numbered);
    if (!numbered)
        return nullptr;
    QAccessibleInterface *object = QAccessible::accessibleInterface(QAccessible::Id(id));
    return object && object->isValid() ? object : nullptr;
}

// The window an accessible object is drawn in: the window of its widget, or of the nearest widget
// above it (a menu's item, a table's cell). A popup that is not open (a menu, a box's list) counts
// as part of the window it opens from. None for an object without a widget.
QWidget *WindowOf(QAccessibleInterface *object)
{
    for (QAccessibleInterface *o = object; o; o = o->parent()) {
        auto *widget = qobject_cast<QWidget *>(o->object());
        if (!widget)
            continue;
        QWidget *window = widget->window();
        while (!window->isVisible() && window->windowType() == Qt::Popup && window->parentWidget())
            window = window->parentWidget()->window();
        return window;
    }
    return nullptr;
}

// Why nothing may be done in a window: the pupil does not see it, or a modal box above it keeps
// the keys from it, as the about box does by disabling the main window, and as the toolkit does
// with every window under a message box; nothing when something may.
QString ClosedToActions(QWidget *window)
{
    if (!window->isVisible())
        return QStringLiteral("the window %1 is not shown").arg(window->objectName());
    const QWindow *box = QGuiApplication::modalWindow();
    const QWindow *native = window->windowHandle();
    if (!window->isEnabled() ||
        (box && native && native != box && !box->isAncestorOf(native, QWindow::IncludeTransients)))
        return QStringLiteral("the window %1 is under a modal box").arg(window->objectName());
    return QString();
}

// Whether a call only reads: a property read, a description, and the questions (Get..., Is...,
// Contains) of the bridge's interfaces. Every other call acts on the object: an action, the focus,
// the caret or a selection moved, a value or a property set, a scroll, a copy.
bool OnlyReads(const QDBusMessage &message)
{
    const QString interface = message.interface();
    const QString member = message.member();
    if (interface == Properties)
        return member == QLatin1String("Get");
    return interface == Introspectable || interface == Peer ||
           member.startsWith(QLatin1String("Get")) || member.startsWith(QLatin1String("Is")) ||
           member == QLatin1String("Contains");
}

// The text of the accessible object a call is addressed to; none for the application's root or
// an object without a text.
QAccessibleTextInterface *TextAt(const QString &path)
{
    QAccessibleInterface *object = ObjectAt(path);
    return object ? object->textInterface() : nullptr;
}

// A question about a range of text (start, end, and what else it asks) with the range held to
// the text: from 0 to the number of its characters, an end of -1 standing for the end; an end
// before the start makes an empty range.
QDBusMessage RangeHeldToText(const QDBusMessage &question)
{
    QAccessibleTextInterface *text = TextAt(question.path());
    QVariantList arguments = question.arguments();
    if (!text || arguments.size() < 2)
        return question;
    const int length = text->characterCount();
    const int start = std::clamp(arguments.at(0).toInt(), 0, length);
    const int end =
        arguments.at(1).toInt() == -1 ? length : std::clamp(arguments.at(1).toInt(), 0, length);
    arguments[0] = start;
    arguments[1] = qMax(start, end);
    // The question keeps what its answer needs (who asked, which call): only its range changes.
    QDBusMessage held = question;
    held.setArguments(arguments);
    return held;
}

// What a question to a table names by its arguments, in their order: a row, a column, a child
// of the table (cells and headers, as the bridge counts them), or a cell counted row by row.
enum class TablePlace { Row, Column, Child, Cell };

const QHash<QString, QList<TablePlace>> &TablePlaces()
{
    using enum TablePlace;
    static const QHash<QString, QList<TablePlace>> places{
        {QStringLiteral("GetAccessibleAt"), {Row, Column}},
        {QStringLiteral("GetIndexAt"), {Row, Column}},
        {QStringLiteral("GetRowExtentAt"), {Row, Column}},
        {QStringLiteral("GetColumnExtentAt"), {Row, Column}},
        {QStringLiteral("IsSelected"), {Row, Column}},
        {QStringLiteral("GetRowDescription"), {Row}},
        {QStringLiteral("GetRowHeader"), {Row}},
        {QStringLiteral("IsRowSelected"), {Row}},
        {QStringLiteral("AddRowSelection"), {Row}},
        {QStringLiteral("RemoveRowSelection"), {Row}},
        {QStringLiteral("GetColumnDescription"), {Column}},
        {QStringLiteral("GetColumnHeader"), {Column}},
        {QStringLiteral("IsColumnSelected"), {Column}},
        {QStringLiteral("AddColumnSelection"), {Column}},
        {QStringLiteral("RemoveColumnSelection"), {Column}},
        {QStringLiteral("GetRowAtIndex"), {Child}},
        {QStringLiteral("GetColumnAtIndex"), {Child}},
        {QStringLiteral("GetRowColumnExtentsAtIndex"), {Cell}},
    };
    return places;
}

// How many places of a kind a table has (a row or a column holds at least one cell), and the
// kind's name.
std::pair<qint64, const char *> PlacesOfKind(QAccessibleInterface *object, TablePlace kind)
{
    const qint64 rows = object->tableInterface()->rowCount();
    const qint64 columns = object->tableInterface()->columnCount();
    switch (kind) {
    case TablePlace::Row:
        return {columns > 0 ? rows : 0, "row"};
    case TablePlace::Column:
        return {rows > 0 ? columns : 0, "column"};
    case TablePlace::Child:
        return {object->childCount(), "child"};
    case TablePlace::Cell:
        return {rows * columns, "cell"};
    }
    return {0, ""};
}

// Why a question to a table (a function of the table interface, with its arguments) cannot be
// asked of an object: it is not a table, or a place the question names lies outside it (a row or
// a column holds at least one cell); nothing when it can.
QString OutsideTheTable(QAccessibleInterface *object, const QString &function,
                        const QVariantList &arguments)
{
    if (!object)
        return QString(); // The bridge tells that there is no such object.
    QAccessibleTableInterface *table = object->tableInterface();
    if (!table)
        return QStringLiteral("not a table");
    const auto places = TablePlaces().constFind(function);
    if (places == TablePlaces().cend())
        return QString();
    if (arguments.size() < places->size())
        return QStringLiteral("%1 asks for %2 places").arg(function).arg(places->size());
    for (int i = 0; i < places->size(); ++i) {
        const auto [count, kind] = PlacesOfKind(object, places->at(i));
        const int at = arguments.at(i).toInt();
        if (at < 0 || at >= count)
            return QStringLiteral("%1 %2 is outside the table of %3 rows and %4 columns")
                .arg(QLatin1String(kind))
                .arg(at)
                .arg(table->rowCount())
                .arg(table->columnCount());
    }
    return QString();
}

// A value held between the least and the greatest value of what it is set to.
double HeldToRange(QAccessibleValueInterface *range, double value)
{
    const double lowest = range->minimumValue().toDouble();
    const double highest = qMax(lowest, range->maximumValue().toDouble());
    return std::clamp(value, lowest, highest);
}

// The D-Bus type of a value a call carries inside a variant.
QString SignatureOf(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
}

using Function = AccessibilityBusGate::Function;

// The arguments each method of the properties interface takes, as the bus describes them.
const QHash<QString, QString> &PropertiesSignatures()
{
    static const QHash<QString, QString> signatures{
        {QStringLiteral("Get"), QStringLiteral("ss")},
        {QStringLiteral("Set"), QStringLiteral("ssv")},
        {QStringLiteral("GetAll"), QStringLiteral("s")}};
    return signatures;
}

// What a call asks of the bridge. A property read or written through the properties interface is
// the function Get or Set followed by the property's name, of the property's interface (its value
// the call's third argument), as the bridge reads it.
Function FunctionOf(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    if (message.interface() == Properties && arguments.size() >= 2)
        return {arguments.at(0).toString(), message.member() + arguments.at(1).toString()};
    return {message.interface(), message.member()};
}

// Whether a call sets an object's value: the property CurrentValue written through the properties
// interface, or the value interface's own method.
bool SetsValue(const QDBusMessage &message)
{
    const Function f = FunctionOf(message);
    return f.interface == Value && f.name == QLatin1String("SetCurrentValue");
}

// The value a call that sets one carries (the property's value, the method's only argument), when
// that is a finite number.
std::optional<double> ValueToSet(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    const int at = message.interface() == Properties ? 2 : 0;
    if (arguments.size() <= at)
        return std::nullopt;
    QVariant value = arguments.at(at);
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool number = false;
    const double v = value.toDouble(&number);
    if (!number || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// What the bridge's description of an object on the bus declares (the interfaces of its
// introspection, which the bus puts in a node of its own): the types of the arguments each method
// of each interface takes, as their signature ("interface.method"), the type of each property that
// can be written ("interface.property"), and the interfaces it describes.
void ReadDeclarations(const QString &description, QHash<QString, QString> &signatures,
                      QHash<QString, QString> &writable, QSet<QString> &described)
{
    QXmlStreamReader xml(QStringLiteral("<node>") + description + QStringLiteral("</node>"));
    QString interface, method;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        if (xml.name() == QLatin1String("interface")) {
            interface = name;
            described.insert(interface);
            method.clear();
        } else if (xml.name() == QLatin1String("method")) {
            method = interface + QLatin1Char('.') + name;
            signatures.insert(method, QString());
        } else if (xml.name() == QLatin1String("arg")) {
            // A method's argument is one it takes unless declared as one it gives.
            if (!method.isEmpty() &&
                attributes.value(QLatin1String("direction")) != QLatin1String("out"))
                signatures[method] += attributes.value(QLatin1String("type"));
        } else if (xml.name() == QLatin1String("signal")) {
            method.clear();
        } else if (xml.name() == QLatin1String("property")) {
            method.clear();
            if (attributes.value(QLatin1String("access")).contains(QLatin1String("write")))
                writable.insert(interface + QLatin1Char('.') + name,
                                attributes.value(QLatin1String("type")).toString());
        }
    }
}

} // namespace

AccessibilityBusGate::AccessibilityBusGate(QObject *parent, const QString &bridgeConnection,
                                           const QString &objectsPlace)
    : QDBusVirtualObject(parent), bridgeConnection_(bridgeConnection), objectsPlace_(objectsPlace)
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
    QDBusConnection bus(bridgeConnection_);
    auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(objectsPlace_));
    if (bridge == this)
        return;
    if (!bus.isConnected() || !bridge) {
        // With accessibility on, the bridge is on the bus by now: it is not where the gate looks.
        if (QAccessible::isActive())
            cannotStand(bus.isConnected()
                            ? QStringLiteral("no object of the bridge at ") + objectsPlace_
                            : QStringLiteral("no bus connection named \"") + bridgeConnection_ +
                                  QLatin1Char('"'));
        return;
    }
    bus.unregisterObject(objectsPlace_);
    if (bus.registerVirtualObject(objectsPlace_, this, QDBusConnection::SubPath)) {
        bridge_ = bridge;
        return;
    }
    bus.registerVirtualObject(objectsPlace_, bridge, QDBusConnection::SubPath);
    cannotStand(QStringLiteral("its place on the bus was not taken"));
}

void AccessibilityBusGate::cannotStand(const QString &why)
{
    if (toldCannotStand_)
        return;
    toldCannotStand_ = true;
    qWarning("Marelo: the accessibility bus gate cannot stand in front of the toolkit's bridge "
             "(%s); assistive programs can edit the text boxes",
             qPrintable(why));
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
    const QString interface = message.interface();
    const QString member = message.member();
    if (interface == Properties && member != QLatin1String("Get") &&
        member != QLatin1String("Set")) {
        // The bridge answers only Get and Set, but reads a property's name from the second
        // argument of every call of the properties interface: all properties at once (GetAll,
        // which has one argument) ended the program.
        connection.send(message.createErrorReply(
            NotSupported, QStringLiteral("%1: ask for each property with Get").arg(member)));
        return true;
    }
    if (const QString asked = FunctionOf(message).interface; !declares(message.path(), asked)) {
        // The bridge reads the arguments of an interface's methods whether or not the object has
        // the interface: an action asked of the application's root ended the program.
        connection.send(message.createErrorReply(
            UnknownInterface,
            QStringLiteral("%1: the object has no interface %2").arg(member, asked)));
        return true;
    }
    if (const QString why = refusal(message); !why.isEmpty()) {
        connection.send(message.createErrorReply(InvalidArgs, why));
        return true;
    }
    if (interface == EditableText && member != QLatin1String("CopyText")) {
        connection.send(message.createReply(false));
        return true;
    }
    if (!OnlyReads(message)) {
        // Nothing is done in a window the pupil does not see, nor in one the pupil's keys do not
        // reach. (The toolkit opened the menu of a window that had never been on the screen from
        // a screen it does not have yet, and ended the program; it opened the lesson choice above
        // the about box, from the main window's menu, and gave it the keyboard.)
        QAccessibleInterface *object = ObjectAt(message.path());
        QWidget *window = object ? WindowOf(object) : nullptr;
        if (const QString why = window ? ClosedToActions(window) : QString(); !why.isEmpty()) {
            connection.send(
                message.createErrorReply(InvalidArgs, member + QStringLiteral(": ") + why));
            return true;
        }
    }
    if (interface == Text &&
        (member == QLatin1String("GetRangeExtents") || member == QLatin1String("GetText")))
        return bridge_->handleMessage(RangeHeldToText(message), connection);
    if (interface == Text && member == QLatin1String("GetBoundedRanges")) {
        connection.send(message.createReply(QVariant::fromValue(QList<BusTextStretch>())));
        return true;
    }
    if (SetsValue(message)) {
        setValue(message, connection);
        return true;
    }
    return bridge_->handleMessage(message, connection);
}

void AccessibilityBusGate::setValue(const QDBusMessage &message, const QDBusConnection &connection)
{
    QAccessibleInterface *object = ObjectAt(message.path());
    QAccessibleValueInterface *range = object ? object->valueInterface() : nullptr;
    if (!range) {
        connection.send(message.createErrorReply(NotSupported, QStringLiteral("no value to set")));
        return;
    }
    // The refusal let through only a finite number.
    range->setCurrentValue(HeldToRange(range, *ValueToSet(message)));
    connection.send(message.createReply());
}

QString AccessibilityBusGate::refusal(const QDBusMessage &message)
{
    const QVariantList arguments = message.arguments();
    const QString path = message.path();
    const QString signature = message.signature();
    const Function f = FunctionOf(message);
    if (message.interface() == Properties) {
        // A property is named by its interface and its name, and set to a value of its own type.
        const bool set = message.member() == QLatin1String("Set");
        const QString takes = PropertiesSignatures().value(message.member());
        if (signature != takes)
            return QStringLiteral("%1 takes (%2), not (%3)")
                .arg(message.member(), takes, signature);
        if (set) {
            const QString name = arguments.at(1).toString();
            const std::optional<QString> type = writableType(path, {f.interface, name});
            if (!type)
                return QStringLiteral("no property %1 of %2 to set").arg(name, f.interface);
            const QString given = SignatureOf(arguments.at(2).value<QDBusVariant>().variant());
            if (given != *type)
                return QStringLiteral("%1 takes a value of type %2, not %3")
                    .arg(name, *type, given);
        } else if (const std::optional<QString> method = declaredSignature(path, f);
                   method && !signature.startsWith(*method)) {
            // The bridge answers a property by the method of the same name where there is one,
            // reading that method's arguments from the call's own.
            return QStringLiteral("%1 takes (%2)").arg(f.name, *method);
        }
    } else if (const std::optional<QString> takes = declaredSignature(path, f);
               takes && signature != *takes) {
        // The bridge reads the arguments it expects whatever came: too few, too many, of
        // another type.
        return QStringLiteral("%1 takes (%2), not (%3)").arg(f.name, *takes, signature);
    }
    if (f.interface == Table) {
        const QVariantList places = message.interface() == Properties ? QVariantList() : arguments;
        return OutsideTheTable(ObjectAt(path), f.name, places);
    }
    if (SetsValue(message) && !ValueToSet(message))
        return QStringLiteral("not a finite number");
    return QString();
}

bool AccessibilityBusGate::declares(const QString &path, const QString &interface) const
{
    // The bus answers its own interfaces, and the bridge none of a call that names none.
    if (interface.isEmpty() || interface == Properties || interface == Introspectable ||
        interface == Peer)
        return true;
    // The bridge writes its description anew at each question, as each interface's opening tag
    // followed by its methods: the tag is looked for alone, which takes less than a hundredth of
    // the time of the call itself.
    return bridge_->introspect(path).contains(
        QStringLiteral("<interface name=\"%1\">").arg(interface));
}

void AccessibilityBusGate::describe(const QString &path, const QString &interface)
{
    // Each interface is read once, from the first object called through it: one that has it, as
    // the gate refuses a call to an interface its object does not declare.
    if (!describedInterfaces_.contains(interface))
        ReadDeclarations(bridge_->introspect(path), declaredSignatures_, writableProperties_,
                         describedInterfaces_);
}

std::optional<QString> AccessibilityBusGate::declaredSignature(const QString &path,
                                                               const Function &method)
{
    describe(path, method.interface);
    const auto declared =
        declaredSignatures_.constFind(method.interface + QLatin1Char('.') + method.name);
    if (declared == declaredSignatures_.cend())
        return std::nullopt;
    return *declared;
}

std::optional<QString> AccessibilityBusGate::writableType(const QString &path,
                                                          const Function &property)
{
    describe(path, property.interface);
    const auto declared =
        writableProperties_.constFind(property.interface + QLatin1Char('.') + property.name);
    if (declared == writableProperties_.cend())
        return std::nullopt;
    return *declared;
}
