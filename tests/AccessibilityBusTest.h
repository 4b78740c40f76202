#pragma once
// What the tests that ask over the desktop's accessibility bus share: a main under which the
// toolkit's bridge joins the bus, and the test's assistive client joining it beside the program's
// windows the first time a test asks there.
#include "AccessibilityBusClient.h"
#include "common/AccessibilityBusGate.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <memory>

// On X the test runs on a session bus of its own with the accessibility bus started there
// (on-a11y-bus.sh); the toolkit's bridge joins it whether or not a screen reader runs.
#define MARELO_ACCESSIBLE_TEST_MAIN(TestClass)                                                     \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");                                          \
        return RunMareloTest<TestClass>(argc, argv);                                               \
    }

// The program's gate stands in front of the toolkit's bridge on the bus. The bridge puts its
// objects there as it tells that accessibility is on, and the gate takes their place once the
// program's loop runs next: a question sent before reaches the bridge alone, as it would from an
// assistive program that asked while the program was still announcing itself on the bus.
inline bool GateStands()
{
    QElapsedTimer waited;
    waited.start();
    const auto stands = [] {
        return qobject_cast<AccessibilityBusGate *>(
                   QDBusConnection(QString::fromLatin1(AccessibilityBusGate::BridgeConnection))
                       .objectRegisteredAt(
                           QString::fromLatin1(AccessibilityBusGate::ObjectsPlace))) != nullptr;
    };
    while (!stands() && waited.elapsed() < AccessibilityBusClient::AnswerTimeLimitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return stands();
}

// The test's assistive client connected to the accessibility bus, and then the program's windows
// it asks about (a Program, whose missing() tells what the test expected of them and did not
// find), made the first time they are needed; what went wrong, if anything. A question is asked
// only once the program's gate stands on the bus.
template <class Program>
QString JoinTheBus(std::unique_ptr<AccessibilityBusClient> &client,
                   std::unique_ptr<Program> &program)
{
    if (!client) {
        auto joining = std::make_unique<AccessibilityBusClient>();
        const QString trouble = joining->connect();
        if (!trouble.isEmpty())
            return trouble;
        client = std::move(joining);
        program = std::make_unique<Program>();
        if (!GateStands())
            return QStringLiteral("the program's gate never stood in front of the bridge");
    }
    return program->missing();
}

// The questions over the bus are asked in the run on X; the test's assistive client and the
// program's windows join the bus first, or the test fails saying why.
#define JOIN_THE_BUS(client, program)                                                              \
    do {                                                                                           \
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))                         \
            QSKIP("The offscreen platform has no accessibility bridge: the run on X asks.");       \
        const QString trouble = JoinTheBus(client, program);                                       \
        QVERIFY2(trouble.isEmpty(), qPrintable(trouble));                                          \
    } while (false)
