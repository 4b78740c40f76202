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
// - A call that lacks an argument the bridge reads, a table question about a row, a column or a
//   child outside the table or asked of what is not a table, and a value to set that is not a
//   finite number are refused with an error; every other value is held between the object's
//   least and greatest value first. The bridge reads what it expects whether it came or not, and
//   asks the table for a cell that is not there: it ended the program. (A slider took what is
//   not a number as its minimum.) All properties at once are not answered: the bridge reads a
//   property's name from every call of the properties interface.
// The gate relies on two internals of the bridge: the name of its connection to the bus and the
// place of its objects there (check both at a toolkit upgrade). When it cannot find the bridge
// there, it says so once on standard error and stands aside.
#include <QAccessible>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QSet>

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
    // Why the bridge must not be given a call: it lacks an argument the bridge reads, names a
    // place outside a table (or asks a table question of what is not a table), or sets a value
    // that is not a finite number. Nothing when it may.
    QString refusal(const QDBusMessage &message);
    // How many arguments the bridge's description of its objects declares for a function, as the
    // object at `path` describes it (0 for a function it does not declare).
    int declaredArguments(const QString &path, const Function &function);
    // Says once on standard error that the gate cannot stand in front of the bridge, and why.
    void cannotStand(const QString &why);

    const QString bridgeConnection_;
    const QString objectsPlace_;
    // The bridge's own object on the bus, once the gate stands in its place.
    QPointer<QDBusVirtualObject> bridge_;
    bool toldCannotStand_ = false;
    // The arguments each method of the bridge takes, as "interface.method", for the interfaces
    // the bridge has described so far.
    QHash<QString, int> declaredArguments_;
    QSet<QString> describedInterfaces_;
};
