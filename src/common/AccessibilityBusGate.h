#pragma once
// What stands between the desktop's accessibility bus and the toolkit's bridge, which answers an
// assistive technology (a screen reader) about the program's windows. It takes the bridge's place
// on the bus as soon as the bridge joins it, and hands every call on to the bridge, except:
// - An edit of a text (set the whole text, insert, delete, cut, paste) is refused and answered
//   false: only keys typed by the pupil go into a box. The bridge itself answers every edit true,
//   and carries it out on any object with a text, through its own interface or by rewriting the
//   whole text. Copying a stretch of text is handed on.
// - The range whose extents are asked is held to the text first. The bridge asks where each
//   character of the range is drawn, one by one up to the end it is given: to 2147483647, it
//   never ended, and the program froze.
// - The stretches of text within a rectangle are answered by the gate: none, as the bridge means
//   to answer, whose answer never leaves (the bus does not know the type of its list), so that
//   the caller waited in vain.
#include <QAccessible>
#include <QDBusVirtualObject>
#include <QPointer>

class AccessibilityBusGate : public QDBusVirtualObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit AccessibilityBusGate(QObject *parent = nullptr);
    ~AccessibilityBusGate() override;

    // The bridge joins the bus when accessibility turns on: the gate then takes its place.
    void accessibilityActiveChanged(bool active) override;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    void takeBridgesPlace();

    // The bridge's own object on the bus, once the gate stands in its place.
    QPointer<QDBusVirtualObject> bridge_;
};
