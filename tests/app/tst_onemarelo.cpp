// One Marelo per user, with real programs: a second start on the same settings brings the open
// one forward with its message and ends at once, writing nothing; a lock left by a Marelo that is
// gone does not stop the next start.
#include "SpeechTestSupport.h"
#include "TestSupport.h"
#include "app/CORVINALE.h"
#include "app/OneMarelo.h"
#include "pupils/SFONDO8X6.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>

namespace {

QString Program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/marelo");
}

// Every file under a folder with its bytes and time of change.
QMap<QString, QString> Snapshot(const QString &folder)
{
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        files.insert(path, QString::fromLatin1(bytes.toHex()) + QLatin1Char('@') +
                               QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch()));
    }
    return files;
}

// Waits, boundedly, until a Marelo answers on the meeting point.
bool Listening(const QString &socketPath, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(200))
            return true;
        QTest::qWait(50);
    }
    return false;
}

// A later start of the real program; true when it ended by itself in time.
bool SecondStartEnds(QProcess &second)
{
    QSignalSpy ended(&second, &QProcess::finished);
    second.start(Program(), QStringList());
    return ended.wait(20000);
}

} // namespace

class TestOneMarelo : public QObject {
    Q_OBJECT
private slots:
    // The test is the open Marelo: a real second start asks it to come forward.
    void aSecondStartBringsTheOpenOneForward()
    {
        TestRuntimeFolder runtime;
        TestProgram p;
        p.settings->SaveSetting(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1"),
                                QStringLiteral("ANNA"));
        OneMarelo one(p.settings->filePath());
        QVERIFY(one.first());
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        MessageBoxAnswer told;
        connect(&one, &OneMarelo::comeForwardAsked, this, [&] { told.arm(QStringLiteral("OK")); });
        connect(&one, &OneMarelo::comeForwardAsked, this, [&] { ComeForward(*p.forms); });
        const auto settingsBefore = Snapshot(p.dir.path());

        QProcess second;
        QVERIFY(SecondStartEnds(second));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(told.seen, 5000);
        QCOMPARE(told.text, AlreadyOpenMessage());
        QCOMPARE(told.title, QStringLiteral("Marelo"));
        QCOMPARE(told.buttons, QStringList{QStringLiteral("OK")});
        p.settle();
        QCOMPARE(p.forms->activeForm(), &main);
        QCOMPARE(QApplication::activeWindow(), &main);
        QCOMPARE(Snapshot(p.dir.path()), settingsBefore);
        // The open Marelo goes on with its settings.
        QCOMPARE(p.stored(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1")),
                 QStringLiteral("ANNA"));
    }

    // A Marelo that holds the lock but does not answer: the later start says it itself.
    void withoutAnAnswerTheSecondStartTellsItself()
    {
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        OneMarelo open(ini);
        QVERIFY(open.first());
        QLocalServer::removeServer(open.socketPath()); // it no longer listens
        OneMarelo later(ini);
        QVERIFY(!later.first());
        QVERIFY(!later.askTheOpenOneToComeForward(500));
        BoxWatcher told;
        ShowAlreadyOpenMessage();
        QCOMPARE(told.boxes.size(), 1);
        QCOMPARE(told.boxes[0].text, AlreadyOpenMessage());
        QCOMPARE(told.boxes[0].title, QStringLiteral("Marelo"));
        QCOMPARE(told.boxes[0].icon, QMessageBox::Information);
        QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/Marelo")));
    }

    // Two real programs on one home; then the first dies and leaves its lock behind.
    void twoRealProgramsOnOneHome()
    {
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/Marelo")));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[SFONDO8X6]\nlblSN1=BRUNO\n");
        }
        QString socketPath, lockPath;
        {
            const OneMarelo paths(ini); // where the programs will meet; let go at once
            socketPath = paths.socketPath();
            lockPath = paths.lockPath();
        }
        QVERIFY(!socketPath.isEmpty());

        QProcess first;
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        QVERIFY(Listening(socketPath));
        const auto before = Snapshot(home.path());

        QProcess second;
        QVERIFY(SecondStartEnds(second));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(Snapshot(home.path()), before);
        QCOMPARE(first.state(), QProcess::Running);

        // A Marelo that is killed leaves its lock; the next start takes over.
        first.kill();
        QVERIFY(first.waitForFinished());
        QVERIFY(QFileInfo::exists(lockPath));
        QProcess third;
        third.start(Program(), QStringList());
        QVERIFY(third.waitForStarted());
        QVERIFY(Listening(socketPath));
        QCOMPARE(third.state(), QProcess::Running);
        third.kill();
        QVERIFY(third.waitForFinished());
    }
};

MARELO_TEST_MAIN(TestOneMarelo)
#include "tst_onemarelo.moc"
