/*
 * Joins the accessibility bus under its own connection name and finds the program there by
 * matching its process id. Every question then runs through call(), which posts the blocking bus
 * call to an object living in a worker thread. Meanwhile the calling thread runs a local event
 * loop, so the program's own bridge keeps answering. request(), property() and text() only build
 * AT-SPI messages for call(). connect() sets program_ and the worker's context, so it has to
 * succeed before any question is asked.
 */
#include "AccessibilityBusClient.h"

#include "ScreenReader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QEventLoop>
#include <unistd.h>

namespace {
const QString ClientName = QStringLiteral("assistive client");
}

// The worker thread stops before context_, which lives in it, is deleted; the named connection is
// released whenever connect() asked for it, even if it never connected.
AccessibilityBusClient::~AccessibilityBusClient()
{
    thread_.quit();
    thread_.wait();
    delete context_;
    if (connected_)
        QDBusConnection::disconnectFromBus(ClientName);
}

QString AccessibilityBusClient::connect()
{
    QString why;
    bus_ = ConnectToAccessibilityBus(ClientName, &why);
    // Set before the connection is checked, so the destructor releases the name whichever way
    // connect() ends.
    connected_ = true;
    if (!bus_.isConnected())
        return why;
    // The toolkit's bridge joins the bus once the program's accessibility is active.
    QAccessible::isActive();
    QElapsedTimer waited;
    waited.start();
    // Polls the bus's names until the time limit; the program is the one unique name (leading ':')
    // that is not the client's own and whose owner is this process. The processEvents call lets
    // the main thread run the bridge meanwhile, waiting at most 50 ms each round.
    while (program_.isEmpty() && waited.elapsed() < AnswerTimeLimitMs) {
        const QStringList names = bus_.interface()->registeredServiceNames().value();
        for (const QString &name : names) {
            if (name.startsWith(QLatin1Char(':')) && name != bus_.baseService() &&
                bus_.interface()->servicePid(name).value() == uint(getpid()))
                program_ = name;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    if (program_.isEmpty())
        return QStringLiteral("the program is not on the accessibility bus");
    // Questions are posted to this object, so they run in thread_ rather than in the thread that
    // asks.
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.start();
    return QString();
}

QDBusMessage AccessibilityBusClient::call(const QDBusMessage &question, const QString &named)
{
    QDBusMessage reply;
    QEventLoop loop;
    // Runs in the worker thread, where the blocking call cannot stall the program's loop. A
    // NoReply error means the time limit passed, and the test ends naming the question. The reply
    // is posted back, queued, to the loop in the asking thread. The captures by reference stay
    // valid because loop.exec() returns only after that posted lambda has run.
    QMetaObject::invokeMethod(context_, [&, question, named] {
        const QDBusMessage r = bus_.call(question, QDBus::Block, AnswerTimeLimitMs);
        if (r.type() == QDBusMessage::ErrorMessage &&
            r.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply"))
            qFatal("No answer over the accessibility bus within %d ms to %s", AnswerTimeLimitMs,
                   qPrintable(named));
        QMetaObject::invokeMethod(
            &loop,
            [&, r] {
                reply = r;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    loop.exec();
    return reply;
}

QDBusMessage AccessibilityBusClient::request(const QString &path, const QString &interface,
                                             const QString &method, const QVariantList &arguments,
                                             const QString &about)
{
    QDBusMessage question = QDBusMessage::createMethodCall(
        program_, path, QStringLiteral("org.a11y.atspi.") + interface, method);
    question.setArguments(arguments);
    QStringList listed;
    for (const QVariant &argument : arguments)
        listed << argument.toString();
    return call(question, QStringLiteral("%1.%2(%3) on %4")
                              .arg(interface, method, listed.join(QStringLiteral(", ")), about));
}

QVariant AccessibilityBusClient::property(const QString &path, const QString &interface,
                                          const QString &name)
{
    QDBusMessage question = QDBusMessage::createMethodCall(
        program_, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    question << QStringLiteral("org.a11y.atspi.") + interface << name;
    const QDBusMessage reply =
        call(question, QStringLiteral("the property %1.%2 of %3").arg(interface, name, path));
    // An error reply or one without arguments gives an invalid QVariant; otherwise the value is
    // unwrapped from the variant that Get returns.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QVariant();
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QString AccessibilityBusClient::text(const QString &path)
{
    QDBusMessage question = QDBusMessage::createMethodCall(
        program_, path, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"));
    // Offsets 0 to -1 ask for the text from its start to its end.
    question << 0 << -1;
    const QDBusMessage reply = call(question, QStringLiteral("GetText on %1").arg(path));
    // value(0) gives an empty string when the reply carries no arguments.
    return reply.arguments().value(0).toString();
}

QString AccessibilityBusClient::pathOf(QObject *object)
{
    return pathOf(QAccessible::queryAccessibleInterface(object));
}

QString AccessibilityBusClient::pathOf(QAccessibleInterface *accessible)
{
    // The path joins the bridge's accessible prefix with the interface's unique id.
    return QStringLiteral("/org/a11y/atspi/accessible/") +
           QString::number(QAccessible::uniqueId(accessible));
}
