#pragma once
// An assistive technology of the test's own on the desktop's accessibility bus: it finds this
// program there and asks its questions from a thread of its own, so that the program's main thread
// answers as it does for Orca. A question not answered within the time limit ends the test program
// with a failure naming it, since the program is frozen.
//
// The bus is the one the session bus names (org.a11y.Bus): the test runs under
// tests/on-a11y-bus.sh, which starts a private session bus and the accessibility bus.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QThread>
#include <QVariantList>

class QAccessibleInterface;

class AccessibilityBusClient {
public:
    // How long a question may take before it counts as never answered.
    static constexpr int AnswerTimeLimitMs = 10000;

    AccessibilityBusClient() = default;
    ~AccessibilityBusClient();
    Q_DISABLE_COPY_MOVE(AccessibilityBusClient)

    // Connects to the accessibility bus the session bus tells of and finds this program on it;
    // what went wrong, if anything.
    QString connect();

    // Sends a question from the client's own thread and waits for its answer; a question left
    // unanswered past the time limit ends the test with its name.
    QDBusMessage call(const QDBusMessage &question, const QString &named);

    // Calls a method of an interface (org.a11y.atspi.NAME) of the object at `path` with
    // `arguments`, and returns the reply.
    QDBusMessage request(const QString &path, const QString &interface, const QString &method,
                         const QVariantList &arguments, const QString &about);

    // Reads a property of an interface (org.a11y.atspi.NAME) of the object at `path`; an invalid
    // value when it is not answered.
    QVariant property(const QString &path, const QString &interface, const QString &name);

    // The whole text of the object at `path`, as the bus tells it.
    QString text(const QString &path);

    // The place on the bus of an object's accessible interface, or of an accessible interface
    // (a table's cell).
    static QString pathOf(QObject *object);
    static QString pathOf(QAccessibleInterface *accessible);

    // The program's name on the bus.
    const QString &program() const { return program_; }

private:
    QDBusConnection bus_{QString()};
    bool connected_ = false;
    QString program_;
    QThread thread_;
    QObject *context_ = nullptr;
};
