#pragma once
// A screen reader beside the program, as Orca is one: a client of the desktop's accessibility bus
// that turns the screen reader flag on and registers with the accessibility registry for the
// focus events it follows and for every key event, able to consume it. The toolkit then holds
// each key the program receives, asks the registry whether a screen reader takes it, and hands it
// on, posted anew, only when the answer comes (or when it gives up waiting, after a short
// while). This one never takes a key; it answers at once, or, while told to wait, only when told
// to answer, as a busy screen reader does.
//
// The accessibility bus is the one the session bus names (org.a11y.Bus): the test runs under
// tests/on-a11y-bus.sh, which starts a private session bus and the accessibility bus.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>

// Connects, under the connection name `name`, to the desktop's accessibility bus that the session
// bus names. When that fails the connection returned is not connected and *why says why.
QDBusConnection ConnectToAccessibilityBus(const QString &name, QString *why);

class ScreenReader : public QDBusVirtualObject {
public:
    ScreenReader();
    ~ScreenReader() override;
    // Connected to the accessibility bus and registered for key events.
    bool ok() const { return ok_; }
    // Why not, when not.
    const QString &error() const { return error_; }

    // Key events the registry told this screen reader of, answered or not.
    int heard() const { return heard_; }
    // Questions are answered only by answer() (true) or at once (false, the default).
    void waitBeforeAnswering(bool wait);
    // Answers every question waiting: not taken.
    void answer();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    bool start();
    bool registerForKeys();
    bool registerForEvents();
    bool fail(const QString &why);

    QDBusConnection bus_;
    bool ok_ = false;
    QString error_;
    int heard_ = 0;
    bool wait_ = false;
    QList<QDBusMessage> waiting_;
};
