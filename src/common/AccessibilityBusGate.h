#pragma once
// What stands between the desktop's accessibility bus and the toolkit's bridge, which answers an
// assistive technology (a screen reader) about the program's windows. It takes the bridge's place
// on the bus as soon as the bridge joins it, and hands every call on to the bridge, except:
// - An edit of a text (set the whole text, insert, delete, cut, paste) is refused and answered
//   false: only keys typed by the pupil go into a box. The bridge itself answers every edit true,
//   and carries it out on any object with a text, through its own interface or by rewriting the
//   whole text. Copying a stretch of text is handed on.
// - The range of a text whose characters or extents are asked is held to the text first, an end
//   before the start making it empty. The bridge asks where each character of the range is
//   drawn, one by one up to the end it is given: to 2147483647, it never ended, and the program
//   froze. The boxes of several lines answered nothing for a range past the end, and for a start
//   before it the stretch from the caret.
// - The stretches of text within a rectangle are answered by the gate: none, as the bridge means
//   to answer, whose answer never leaves (the bus does not know the type of its list), so that
//   the caller waited in vain.
// - A call to an interface the bridge does not declare for the object it is addressed to (an
//   action of the application's root, a place on the screen of what has none; a property of such
//   an interface) is refused with an error. The bridge reads the arguments of the interface's
//   methods all the same, and ended the program on a call without them.
// - A call whose arguments are not those the bridge declares for its method (one missing, one too
//   many, one of another type; a property set to a value of another type than its own), a table
//   question about a row, a column or a child outside the table or asked of what is not a table,
//   and a value to set that is not a finite number are refused with an error. The bridge reads
//   what it expects whether it came or not, and asks the table for a cell that is not there: it
//   ended the program, and carried out a call with a text or a fraction for a number as if it
//   named the first action. (A slider took what is not a number as its minimum.) All properties
//   at once are not answered: the bridge reads a property's name from every call of the
//   properties interface.
// - A value to set is held between the object's least and greatest value, and set by the gate,
//   through the property or the value interface's own method alike: the bridge reads the value of
//   both where the property's stands, past the method's only argument.
// - A call that acts on an object (an action, the focus, the caret or a selection moved, a value
//   or a property set, a scroll, a copy) of a window that is not shown, loaded and never shown or
//   hidden again, or of a window that a modal box keeps the keys from (the main window under the
//   about box, every window under a message box), is refused with an error; questions that only
//   read are answered. The program's windows are loaded on first use and the bridge lists them
//   all: it opened the menu of a window that had never been on the screen from a screen it did
//   not have, and ended the program, and ran a hidden window's handlers; it opened the lesson
//   choice from the main window's menu above the about box, and gave it the keyboard.
// The gate relies on three internals of the bridge: the name of its connection to the bus, the
// place of its objects there, and the opening tag by which its description of an object names
// each interface (check all three at a toolkit upgrade). When it cannot find the bridge
// there, it says so once on standard error and stands aside.
#include <QAccessible>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <optional>

class AccessibilityBusGate : public QDBusVirtualObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    // The bridge's own connection to the accessibility bus, and the place of the program's
    // accessible objects on it (each object's path is this place followed by its number).
    static constexpr const char *BridgeConnection = "a11y";
    static constexpr const char *ObjectsPlace = "/org/a11y/atspi/accessible";

    explicit AccessibilityBusGate(
        QObject *parent = nullptr,
        const QString &bridgeConnection = QString::fromLatin1(BridgeConnection),
        const QString &objectsPlace = QString::fromLatin1(ObjectsPlace));
    ~AccessibilityBusGate() override;

    // The bridge joins the bus when accessibility turns on: the gate then takes its place.
    void accessibilityActiveChanged(bool active) override;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

    // A function of an interface of the bridge's objects.
    struct Function {
        QString interface;
        QString name;
    };

private:
    void takeBridgesPlace();
    // Why the bridge must not be given a call: its arguments are not those of the function it
    // asks for, it names a place outside a table (or asks a table question of what is not a
    // table), or sets a value that is not a finite number. Nothing when it may.
    QString refusal(const QDBusMessage &message);
    // Sets the value a call asks for (one the refusal let through), held to the object's range,
    // and answers the call.
    void setValue(const QDBusMessage &message, const QDBusConnection &connection);
    // Whether the bridge's description of the object at `path` declares an interface (one of the
    // bus's own, or none named, counts as declared).
    bool declares(const QString &path, const QString &interface) const;
    // Reads the bridge's description of an interface from the object at `path`, unless it has
    // been read already.
    void describe(const QString &path, const QString &interface);
    // The types of the arguments the bridge's description of its objects declares for a method,
    // as a D-Bus signature; nothing for a method it does not declare.
    std::optional<QString> declaredSignature(const QString &path, const Function &method);
    // The type of a property the bridge's description declares as one that can be written;
    // nothing for another.
    std::optional<QString> writableType(const QString &path, const Function &property);
    // Says once on standard error that the gate cannot stand in front of the bridge, and why.
    void cannotStand(const QString &why);

    const QString bridgeConnection_;
    const QString objectsPlace_;
    // The bridge's own object on the bus, once the gate stands in its place.
    QPointer<QDBusVirtualObject> bridge_;
    bool toldCannotStand_ = false;
    // For the interfaces the bridge has described so far: the signature of the arguments each
    // method takes ("interface.method"), the type of each property that can be written
    // ("interface.property").
    QHash<QString, QString> declaredSignatures_;
    QHash<QString, QString> writableProperties_;
    QSet<QString> describedInterfaces_;
};
