// One Marelo per settings file, with real programs: a second start on the same settings brings the
// open one forward with its message and ends at once, writing nothing, also from another runtime
// folder; a second start that gets no answer in time tells the pupil itself, aloud, and the open
// one then says nothing; of two starts at the same moment exactly one runs, and it holds its lock
// for the whole run; a lock left by a Marelo that is gone, whatever it holds and on whichever
// computer, neither stops the next start nor holds up its saves, while one kept fresh by a Marelo
// on another computer stops it, and the settings store's lock in use is left alone; a lock that
// cannot be used or made, something that is no file in its place, or a note of where the open
// Marelo listens that cannot be written, is told of and stops nothing; the open Marelo keeps its
// lock through a failed read, and tells when another start has taken it. A busy computer makes
// every start slow: each wait is for what it checks, within a generous time.
#include "AsAnotherUser.h"
#include "SpeechTestSupport.h"
#include "TestSupport.h"
#include "app/CORVINALE.h"
#include "app/LOGO.h"
#include "app/OneMarelo.h"
#include "common/MsgBox.h"
#include "pupils/SFONDO8X6.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QString Program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/marelo");
}

// Every file under a folder with its bytes and time of change; the single-copy lock without its
// time, which the open Marelo keeps fresh.
QMap<QString, QString> Snapshot(const QString &folder)
{
    QMap<QString, QString> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const bool keptFresh = path.endsWith(QLatin1String(".open.lock"));
        files.insert(path, QString::fromLatin1(bytes.toHex()) + QLatin1Char('@') +
                               (keptFresh ? QString()
                                          : QString::number(
                                                it.fileInfo().lastModified().toMSecsSinceEpoch())));
    }
    return files;
}

void Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// A busy computer (CI runs beside other builds) may take this long over a start.
constexpr int Generous = 60000;

// Waits, boundedly, until a file is there.
bool Appears(const QString &path, int timeoutMs = Generous)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(path)) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Waits, boundedly, until a Marelo answers on the meeting point.
bool Listening(const QString &socketPath, int timeoutMs = Generous)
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

// Where the open Marelo of these settings listens, as it has written beside its lock; empty when
// nothing is written there in time.
QString MeetingPoint(const QString &ini)
{
    const QString note = OneMarelo::MeetingNoteFor(ini);
    if (!Appears(note))
        return {};
    QFile f(note);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readLine()).trimmed() : QString();
}

// The environment of a start in this home and runtime folder.
QProcessEnvironment Login(const QString &home, const QString &runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return env;
}

// A later start of the real program; true when it ended by itself in time.
bool SecondStartEnds(QProcess &second)
{
    QSignalSpy ended(&second, &QProcess::finished);
    second.start(Program(), QStringList());
    // The open Marelo answers once its own start is over.
    return ended.wait(OneMarelo::BusyMs + Generous);
}

// A real Marelo past its own start: its name entry has greeted the pupil (speech on, with the
// windows announcing themselves), so that it tells a later start's pupil itself.
bool PastItsStart(const EnginePeer &engine)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < OneMarelo::BusyMs + Generous) {
        for (const QString &text : SaidTexts(engine.commands()))
            if (text.startsWith(QStringLiteral("Benvenuto in Marelo")))
                return true;
        QTest::qWait(20);
    }
    return false;
}

// The id of a process that has been killed.
qint64 KilledProcess()
{
    QProcess p;
    p.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.kill();
    p.waitForFinished();
    return pid;
}

// The contents of the lock files left behind.
QByteArray LeftLock(const QString &kind)
{
    if (kind == "empty")
        return {};
    if (kind == "unreadable")
        return QByteArrayLiteral("\x01\xff\x13 not a lock\n");
    // As the toolkit writes it: process id, program, computer.
    return QString::number(KilledProcess()).toUtf8() + "\nmarelo\n" +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

// The locks a Marelo that is gone can leave: one row for each.
void LeftLockKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty (killed while writing it)") << "empty";
    QTest::newRow("unreadable") << "unreadable";
    QTest::newRow("of a killed process") << "killed";
}

// A file's time of change set as a test needs it.
bool SetChangedAt(const QString &path, const QDateTime &at)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.setFileTime(at, QFileDevice::FileModificationTime);
}

QDateTime ChangedAt(const QString &path)
{
    return QFileInfo(path).lastModified().toUTC();
}

// The process and computer a lock names.
struct LockInfo {
    qint64 pid = 0;
    QString host;
};

LockInfo InfoOf(const QString &lockPath)
{
    LockInfo info;
    QString app;
    if (!QLockFile(lockPath).getLockInfo(&info.pid, &info.host, &app))
        return {};
    return info;
}

// The warnings given while it lives (still printed as well).
class Warnings {
public:
    Warnings()
    {
        Kept().clear();
        Previous() = qInstallMessageHandler(Keep);
    }
    ~Warnings() { qInstallMessageHandler(Previous()); }
    Warnings(const Warnings &) = delete;
    Warnings &operator=(const Warnings &) = delete;
    bool mention(const QString &text) const
    {
        return std::any_of(Kept().cbegin(), Kept().cend(),
                           [&](const QString &w) { return w.contains(text); });
    }

private:
    static QStringList &Kept()
    {
        static QStringList kept;
        return kept;
    }
    static QtMessageHandler &Previous()
    {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg)
            Kept() << text;
        if (Previous())
            Previous()(type, context, text);
    }
};

// Waits, boundedly, until a started program waits for the pupil, past everything it does at the
// start: its main thread sleeps in its event loop, in a poll bounded by the program's timers. (The
// toolkit's own waits for the X server during the start are unbounded polls.)
bool WaitsForThePupil(const QProcess &program, int timeoutMs = Generous)
{
    QElapsedTimer clock;
    clock.start();
    const QString syscall = QStringLiteral("/proc/%1/syscall").arg(program.processId());
    while (clock.elapsed() < timeoutMs) {
        QFile f(syscall);
        // The call's number, then its arguments: poll(fds, count, ms) or ppoll(fds, count, time).
        const QList<QByteArray> call =
            f.open(QIODevice::ReadOnly) ? f.readAll().split(' ') : QList<QByteArray>();
        if (call.size() > 3) {
            bool read = false;
            const qint64 bound = call[3].toLongLong(&read, 16);
            if (read &&
                ((call[0] == "7" && qint32(bound) >= 0) || (call[0] == "271" && bound != 0)))
                return true;
        }
        QTest::qWait(20);
    }
    return false;
}

// The processes that hold a lock of the file through flock, and through record locks, as the
// system's table of locks says.
struct Holders {
    QList<qint64> flock, posix;
};

Holders HoldersOf(const QString &path)
{
    Holders holders;
    struct stat st = {};
    QFile table(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !table.open(QIODevice::ReadOnly))
        return holders;
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(quint64(st.st_ino));
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 5 && f[5] == file)
            (f[1] == "FLOCK" ? holders.flock : holders.posix) << f[4].toLongLong();
    }
    return holders;
}

// A btrfs file system of its own, in an image loop-mounted in a temporary folder, with a
// subvolume; unmounted at the end. Where this machine cannot make one (not root, no loop device,
// no btrfs tools or driver), why not.
class BtrfsMount {
public:
    BtrfsMount()
    {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting a file system needs root");
            return;
        }
        const QString image = dir_.filePath(QStringLiteral("btrfs.img"));
        mountPoint_ = dir_.filePath(QStringLiteral("mnt"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(200 * 1024 * 1024) ||
            !QDir().mkpath(mountPoint_)) {
            why_ = QStringLiteral("no room for a btrfs image");
            return;
        }
        file.close();
        if (!run(QStringLiteral("mkfs.btrfs"), {QStringLiteral("-q"), image}) ||
            !run(QStringLiteral("mount"),
                 {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint_}))
            return;
        mounted_ = true;
        run(QStringLiteral("btrfs"),
            {QStringLiteral("subvolume"), QStringLiteral("create"), subvolume()});
    }
    ~BtrfsMount()
    {
        if (mounted_ && !run(QStringLiteral("umount"), {mountPoint_}))
            run(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint_});
    }
    BtrfsMount(const BtrfsMount &) = delete;
    BtrfsMount &operator=(const BtrfsMount &) = delete;

    bool usable() const { return why_.isEmpty(); }
    QString why() const { return why_; }
    QString topLevel() const { return mountPoint_; }
    QString subvolume() const { return mountPoint_ + QStringLiteral("/sub"); }

private:
    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (p.waitForFinished(Generous) && p.exitStatus() == QProcess::NormalExit &&
            p.exitCode() == 0)
            return true;
        if (why_.isEmpty())
            why_ = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                   QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll()).trimmed() +
                   p.errorString();
        return false;
    }
    QTemporaryDir dir_;
    QString mountPoint_;
    QString why_;
    bool mounted_ = false;
};

// Another process tries the lock without waiting: false when somebody holds it.
bool FreeForAnotherProcess(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("flock"),
            {QStringLiteral("--nonblock"), QStringLiteral("--conflict-exit-code"),
             QStringLiteral("99"), path, QStringLiteral("true")});
    return p.waitForFinished(Generous) && p.exitCode() == 0;
}

} // namespace

class TestOneMarelo : public QObject {
    Q_OBJECT
private slots:
    // The test is the open Marelo: a real second start asks it to come forward, and it says its
    // message as the box opens.
    void aSecondStartBringsTheOpenOneForward()
    {
        TestRuntimeFolder runtime;
        TestProgram p;
        p.settings->SaveSetting(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1"),
                                QStringLiteral("ANNA"));
        OneMarelo one(p.settings->filePath());
        QVERIFY(one.first());
        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(*p.forms, engine, true);
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        connect(&one, &OneMarelo::comeForwardAsked, this, [&] { ComeForward(*p.forms); });
        const auto settingsBefore = Snapshot(p.dir.path());
        SpokenBoxWatcher told(*engine);

        QProcess second;
        QVERIFY(SecondStartEnds(second));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 10000);
        QCOMPARE(told.boxes[0].seen.text, AlreadyOpenMessage());
        QCOMPARE(told.boxes[0].seen.title, QStringLiteral("Marelo"));
        QCOMPARE(told.boxes[0].seen.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(told.boxes[0].said,
                 QStringList{QStringLiteral("Marelo è già aperto! Continua nella finestra di "
                                            "Marelo che è già sullo schermo.")});
        p.settle();
        QCOMPARE(p.forms->activeForm(), &main);
        QCOMPARE(QApplication::activeWindow(), &main);
        QCOMPARE(Snapshot(p.dir.path()), settingsBefore);
        // The open Marelo goes on with its settings.
        QCOMPARE(p.stored(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1")),
                 QStringLiteral("ANNA"));
    }

    // The open Marelo (this test) asked while its own start is not over (nothing shown yet, or only
    // the title card): the later start is told so and tells the pupil itself, and the open one
    // says nothing of it. Once its start is over, the open Marelo answers and tells, once.
    void aMareloStillStartingLeavesTheTellingToTheLaterStart_data()
    {
        QTest::addColumn<QString>("shown"); // the window in front when the later start asks
        QTest::addColumn<bool>("openOneTells");
        QTest::newRow("nothing shown yet") << QString() << false;
        QTest::newRow("the title card") << QStringLiteral("LOGO") << false;
        QTest::newRow("the main window") << QStringLiteral("CORVINALE") << true;
    }
    void aMareloStillStartingLeavesTheTellingToTheLaterStart()
    {
        QFETCH(QString, shown);
        QFETCH(bool, openOneTells);
        TestRuntimeFolder runtime;
        TestProgram p;
        OneMarelo one(p.settings->filePath());
        QVERIFY(one.first());
        TieToForms(one, *p.forms);
        if (shown == QLatin1String("LOGO"))
            p.forms->get<LOGO>().Show();
        else if (shown == QLatin1String("CORVINALE"))
            p.forms->get<CORVINALE>().Show();
        p.settle();
        QSignalSpy asked(&one, &OneMarelo::comeForwardAsked);
        BoxWatcher told;
        OneMarelo later(p.settings->filePath());
        QVERIFY(!later.first());
        // The later start asks from a thread of its own while this Marelo answers.
        std::future<bool> answered =
            std::async(std::launch::async, [&later] { return later.askTheOpenOneToComeForward(); });
        while (answered.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCOMPARE(answered.get(), openOneTells);
        if (openOneTells) {
            QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, Generous);
            QCOMPARE(told.boxes[0].text, AlreadyOpenMessage());
        }
        // Whatever else comes of the question has come by the time a later question is answered.
        OneMarelo again(p.settings->filePath());
        std::future<bool> next =
            std::async(std::launch::async, [&again] { return again.askTheOpenOneToComeForward(); });
        while (next.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QCOMPARE(next.get(), openOneTells);
        p.settle();
        QCOMPARE(asked.size(), openOneTells ? 2 : 0);
        QCOMPARE(told.boxes.size(), openOneTells ? 2 : 0);
    }

    // A real later start asks while the open Marelo (this test) is still at its title card: it
    // tells the pupil itself, aloud, and its box waits. Once this Marelo's start is over its window
    // comes in front of that box: the box closes by itself and the later start ends. The pupil was
    // told once, by the start that ended; this Marelo says nothing of it.
    void aLaterStartsBoxGivesWayToTheOpenOne()
    {
        TestRuntimeFolder runtime;
        TestProgram p;
        OneMarelo one(p.settings->filePath());
        QVERIFY(one.first());
        TieToForms(one, *p.forms);
        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(*p.forms, engine, true);
        QVERIFY(p.settings->SaveSetting(QStringLiteral("f_SPK"), QStringLiteral("Command1"),
                                        QStringLiteral("ON")));
        LOGO &card = p.forms->get<LOGO>();
        card.tmrTempo1->setEnabled(false); // the title card stays until the test goes on
        card.Show();
        p.settle();
        QSignalSpy asked(&one, &OneMarelo::comeForwardAsked);
        BoxWatcher here;
        const QString said = vb::SpokenText(AlreadyOpenMessage());
        const auto toldAloud = [&] { return SaidTexts(engine->commands()).count(said); };

        QProcess second;
        QSignalSpy ended(&second, &QProcess::finished);
        second.start(Program(), QStringList());
        QVERIFY(second.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(toldAloud(), 1, OneMarelo::BusyMs + Generous);
        QCOMPARE(second.state(), QProcess::Running); // its box waits for the pupil

        // The start is over: the main window comes in front.
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        QVERIFY(ended.wait(Generous));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        p.settle();
        QCOMPARE(asked.size(), 0);
        QCOMPARE(here.boxes.size(), 0);
        QCOMPARE(toldAloud(), 1);
        QCOMPARE(p.forms->activeForm(), &main);
    }

    // A real later start while the open Marelo (this test) has a question up: the question stays
    // in front, and is said again, with the button that has the focus; nothing else is told.
    void aStartDuringAQuestionHasTheQuestionSaidAgain_data()
    {
        QTest::addColumn<bool>("tabbed"); // the pupil has moved the focus to the other button
        QTest::addColumn<QString>("active");
        QTest::newRow("on the default button") << false << QStringLiteral("No");
        QTest::newRow("on the button tabbed to") << true << QStringLiteral("Sì");
    }
    void aStartDuringAQuestionHasTheQuestionSaidAgain()
    {
        QFETCH(bool, tabbed);
        QFETCH(QString, active);
        TestRuntimeFolder runtime;
        TestProgram p;
        OneMarelo one(p.settings->filePath());
        QVERIFY(one.first());
        TieToForms(one, *p.forms);
        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(*p.forms, engine, true);
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        const QString prompt = QStringLiteral("Stai per cancellare la\nHit-parade!\n\nVuoi "
                                              "cancellare tutto?\n\n(premi Invio per annullare)");
        // A long text, as the engine's file holds it.
        const QString again = vb::SpokenText(prompt) + QStringLiteral(" Pulsante attivo: ") +
                              active + QStringLiteral("...");
        QProcess second;
        bool secondEnded = false;
        bool sameBoxInFront = false;
        QStringList saidMeanwhile;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (tabbed)
                QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
            const qsizetype from = engine->commands().size();
            secondEnded = SecondStartEnds(second) && second.exitCode() == 0;
            QElapsedTimer waited;
            waited.start();
            while (SaidTexts(engine->commands().mid(from)).isEmpty() && waited.elapsed() < Generous)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            p.settle();
            saidMeanwhile = SaidTexts(engine->commands().mid(from));
            sameBoxInFront = QApplication::activeModalWidget() == box && box->isVisible();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("No"))
                    button->click();
        });
        QCOMPARE(vb::MsgBox(*p.forms, prompt,
                            vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2,
                            QStringLiteral("ATTENZIONE!")),
                 int(vb::vbNo));
        QVERIFY(secondEnded);
        QVERIFY(sameBoxInFront);
        QCOMPARE(saidMeanwhile, QStringList{again});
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
        const auto before = Snapshot(home.path());
        OneMarelo later(ini);
        QVERIFY(!later.first());
        QCOMPARE(later.socketPath(), open.socketPath());
        // It is this very process, which gets on as it asks: the time for a busy one is short too.
        QVERIFY(!later.askTheOpenOneToComeForward(500, 500));
        BoxWatcher told;
        ShowAlreadyOpenMessage(ini, later);
        QCOMPARE(told.boxes.size(), 1);
        QCOMPARE(told.boxes[0].text, AlreadyOpenMessage());
        QCOMPARE(told.boxes[0].title, QStringLiteral("Marelo"));
        QCOMPARE(told.boxes[0].icon, QMessageBox::Information);
        QCOMPARE(Snapshot(home.path()), before);
        QVERIFY(!QFileInfo::exists(ini));
    }

    // The open Marelo (this test) hangs and does not answer in time: a real later start tells
    // the pupil itself, aloud as the settings have speech on, and the open Marelo, when it gets to
    // the question, says nothing of it. A later start answered in time is told by the open Marelo
    // alone.
    void aStartWithoutAnAnswerTellsThePupilItselfAndAlone()
    {
        TestRuntimeFolder runtime;
        TestProgram p;
        const QString ini = p.settings->filePath();
        OneMarelo one(ini);
        QVERIFY(one.first());
        TieToForms(one, *p.forms);
        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(*p.forms, engine, true);
        QVERIFY(p.settings->SaveSetting(QStringLiteral("f_SPK"), QStringLiteral("Command1"),
                                        QStringLiteral("ON")));
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        QSignalSpy asked(&one, &OneMarelo::comeForwardAsked);
        const QString said = vb::SpokenText(AlreadyOpenMessage());
        const auto toldAloud = [&] { return SaidTexts(engine->commands()).count(said); };
        const auto before = Snapshot(p.dir.path());

        QProcess second;
        QSignalSpy secondEnded(&second, &QProcess::finished);
        second.start(Program(), QStringList());
        QVERIFY(second.waitForStarted());
        // Hung: this Marelo's main thread stands still while the later start asks, waits and
        // tells; another thread listens for what is said.
        std::promise<void> heard;
        std::thread listening([&] {
            QElapsedTimer waited;
            waited.start();
            while (toldAloud() == 0 && waited.elapsed() < 2 * Generous)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            heard.set_value();
        });
        heard.get_future().wait();
        listening.join();
        QCOMPARE(toldAloud(), 1);
        // This Marelo gets on: its window is in front of the later start's box, which closes,
        // and the later start ends.
        QVERIFY(!secondEnded.isEmpty() || secondEnded.wait(Generous));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);

        // The question the later start gave up on is no call to tell; the next start's is.
        SpokenBoxWatcher told(*engine);
        QProcess third;
        QVERIFY(SecondStartEnds(third));
        QCOMPARE(third.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, Generous);
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, Generous);
        QCOMPARE(told.boxes[0].seen.text, AlreadyOpenMessage());
        QCOMPARE(told.boxes[0].said, QStringList{said});
        p.settle();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(told.boxes.size(), 1);
        QCOMPARE(toldAloud(), 2);
        QCOMPARE(Snapshot(p.dir.path()), before);
    }

    // Two real programs on one home; then the first dies and leaves its lock behind.
    void twoRealProgramsOnOneHome()
    {
        TestRuntimeFolder runtime;
        EnginePeer engine;
        QVERIFY(engine.listens());
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        Write(ini, "[SFONDO8X6]\nlblSN1=BRUNO\n[f_SPK]\nCommand1=ON\ncmdFinestra=verde\n");
        const QString lockPath = OneMarelo::LockPathFor(ini);

        QProcess first;
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        const QString socketPath = MeetingPoint(ini);
        QVERIFY(!socketPath.isEmpty());
        QVERIFY(Listening(socketPath));
        QVERIFY(PastItsStart(engine));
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

    // Two logins of one user: one home, two runtime folders. The second start still finds the
    // open Marelo, which comes forward and says so; the second writes nothing and ends.
    void twoLoginsOfOneUser()
    {
        TestRuntimeFolder runtime; // the first login's, where its speech engine answers
        EnginePeer engine;
        QVERIFY(engine.listens());
        QTemporaryDir otherRuntime, home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        Write(ini, "[f_SPK]\nCommand1=ON\ncmdFinestra=verde\n[SFONDO8X6]\nlblSN1=BRUNO\n");

        QProcess first;
        first.setProcessEnvironment(Login(home.path(), runtime.dir.path()));
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        const QString socketPath = MeetingPoint(ini);
        QVERIFY(socketPath.startsWith(runtime.folder()));
        QVERIFY(Listening(socketPath));
        QVERIFY(PastItsStart(engine));
        const auto before = Snapshot(home.path());

        QProcess second;
        second.setProcessEnvironment(Login(home.path(), otherRuntime.path()));
        QVERIFY(SecondStartEnds(second));
        QCOMPARE(second.exitCode(), 0);
        const QString said = QStringLiteral("[synmem #") + vb::SpokenText(AlreadyOpenMessage()) +
                             QStringLiteral("# Id1]");
        QTRY_VERIFY_WITH_TIMEOUT(engine.commands().contains(said), Generous);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        QVERIFY(first.waitForFinished());
        QCOMPARE(Snapshot(home.path()), before);
    }

    // A lock left by a Marelo that is gone, whatever it holds, does not stop the next start.
    void aLockLeftBehindDoesNotStopTheNextStart_data() { LeftLockKinds(); }
    void aLockLeftBehindDoesNotStopTheNextStart()
    {
        QFETCH(QString, kind);
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        QString lockPath;
        {
            const OneMarelo where(ini); // where the lock is taken; let go at once
            lockPath = where.lockPath();
        }
        QVERIFY(!lockPath.isEmpty());
        Write(lockPath, LeftLock(kind)); // just written: young as a lock can be
        OneMarelo next(ini);
        QVERIFY(next.first());
        qint64 pid = 0;
        QString host, app;
        QVERIFY(QLockFile(lockPath).getLockInfo(&pid, &host, &app));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        // The lock is held: a further start is the second one.
        OneMarelo further(ini);
        QVERIFY(!further.first());
    }

    // A start killed while it judged a lock leaves the file of its turn beside the lock: the next
    // start takes the lock all the same, and clears the turn's file.
    void aTurnLeftByAKilledStartDoesNotStopTheNextStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("beside a lock of a killed process") << "killed";
        QTest::newRow("beside an empty lock") << "empty";
    }
    void aTurnLeftByAKilledStartDoesNotStopTheNextStart()
    {
        QFETCH(QString, kind);
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        const QString lockPath = OneMarelo::LockPathFor(ini);
        const QString turn = lockPath + QStringLiteral(".rmlock");
        Write(lockPath, LeftLock(kind));
        Write(turn, {}); // made, and never locked nor written
        OneMarelo next(ini);
        QVERIFY(next.first());
        QVERIFY(next.unusableLock().isEmpty());
        QCOMPARE(InfoOf(lockPath).pid, QCoreApplication::applicationPid());
        QVERIFY(!QFileInfo::exists(turn));
    }

    // A lock of this computer whose number names a live process that is not a Marelo holding it:
    // left behind, as the lock of a killed process. A process that has the very lock open (a start
    // that wrote it while another one was looking at it, and so could not lock it) is the open one.
    void aLockNamingAnotherLiveProcess_data()
    {
        QTest::addColumn<QString>("process");
        QTest::addColumn<bool>("takenOver");
        QTest::newRow("another program") << "sleep" << true;
        QTest::newRow("a Marelo open on other settings") << "marelo" << true;
        QTest::newRow("a start with the lock open") << "holder" << false;
    }
    void aLockNamingAnotherLiveProcess()
    {
        QFETCH(QString, process);
        QFETCH(bool, takenOver);
        TestRuntimeFolder runtime;
        QTemporaryDir home, otherHome;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        const QString lockPath = OneMarelo::LockPathFor(ini);
        Write(lockPath, {});
        QProcess live;
        if (process == QLatin1String("marelo")) {
            live.setProcessEnvironment(Login(otherHome.path(), runtime.dir.path()));
            live.start(Program(), QStringList());
            QVERIFY(
                !MeetingPoint(otherHome.path() + QStringLiteral("/Marelo/Marelo.ini")).isEmpty());
        } else if (process == QLatin1String("holder")) {
            // Its descriptor 3 on the lock.
            live.start(QStringLiteral("sh"),
                       {QStringLiteral("-c"), QStringLiteral("exec sleep 30 3<\"$0\""), lockPath});
            QVERIFY(live.waitForStarted());
            const QString proc = QStringLiteral("/proc/%1/").arg(live.processId());
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(proc + QStringLiteral("fd/3")) &&
                                         QFile::symLinkTarget(proc + QStringLiteral("exe"))
                                             .endsWith(QStringLiteral("/sleep")),
                                     10000);
        } else {
            live.start(QStringLiteral("sleep"), {QStringLiteral("30")});
            QVERIFY(live.waitForStarted());
        }
        // As the toolkit writes it, the program named as the one running under that number.
        Write(lockPath, QByteArray::number(live.processId()) + '\n' +
                            (process == QLatin1String("marelo") ? "marelo" : "sleep") + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n' +
                            QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');

        OneMarelo next(ini);
        QCOMPARE(next.first(), takenOver);
        QVERIFY(next.unusableLock().isEmpty());
        QCOMPARE(InfoOf(lockPath).pid,
                 takenOver ? QCoreApplication::applicationPid() : live.processId());
        QCOMPARE(live.state(), QProcess::Running);
        live.kill();
        QVERIFY(live.waitForFinished());
    }

    // Two starts at the same moment: the first is held between making its lock and locking it
    // (as a loaded machine may hold it) while the second looks at the lock. Exactly one of them
    // runs, and the lock there is the one that runs. The pupil is told once that Marelo is
    // already open: by the start that ends, as the other is still starting (its box closes once
    // the other's windows come in front of it, and it ends), or, should the other be past its
    // start by then, by that one.
    void twoStartsAtTheSameMoment_data()
    {
        QTest::addColumn<bool>("stalledLong");
        QTest::newRow("the first still making its lock") << false;
        QTest::newRow("the first stalled longer than any start takes") << true;
    }
    void twoStartsAtTheSameMoment()
    {
        QFETCH(bool, stalledLong);
        TestRuntimeFolder runtime;
        QTemporaryDir home, marks;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        Write(ini, "[SFONDO8X6]\nlblSN1=BRUNO\n[f_SPK]\nCommand1=ON\n");
        EnginePeer engine; // both speak through it
        QVERIFY(engine.listens());
        const QString said = vb::SpokenText(AlreadyOpenMessage());
        const auto toldAloud = [&] { return SaidTexts(engine.commands()).count(said); };
        const QString lockPath = OneMarelo::LockPathFor(ini);
        const QString gate = marks.path() + QStringLiteral("/gate");
        const QString tried = marks.path() + QStringLiteral("/tried");
        QProcessEnvironment env = Login(home.path(), runtime.dir.path());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MARELO_HELD_LOCK));

        QProcess first, second;
        // What they say of the lock is read beside what the test says.
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QSignalSpy firstEnded(&first, &QProcess::finished);
        QSignalSpy secondEnded(&second, &QProcess::finished);
        QProcessEnvironment held = env;
        held.insert(QStringLiteral("MARELO_TEST_LOCK_GATE"), gate);
        first.setProcessEnvironment(held);
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        QVERIFY(Appears(lockPath)); // made, empty, not locked: the first waits at the gate
        if (stalledLong)
            QVERIFY(SetChangedAt(lockPath, QDateTime::currentDateTimeUtc().addSecs(-3600)));

        // Still making its lock, the first goes on as soon as the second first tries the lock
        // (the mark of the try opens its gate): however slow a busy computer makes the test, the
        // first is not held longer than a start can take to make its lock.
        QProcessEnvironment looking = env;
        looking.insert(QStringLiteral("MARELO_TEST_LOCK_TRIED"), stalledLong ? tried : gate);
        second.setProcessEnvironment(looking);
        second.start(Program(), QStringList());
        QVERIFY(second.waitForStarted());
        if (stalledLong) {
            QVERIFY(Listening(MeetingPoint(ini))); // the second has taken the lock over and runs
            Write(gate, {});
        } else {
            QVERIFY(Appears(gate)); // the second has tried the lock
        }

        QProcess &runs = stalledLong ? second : first;
        QProcess &ends = stalledLong ? first : second;
        QSignalSpy &ended = stalledLong ? firstEnded : secondEnded;
        // The start that ends tells, or ends once the one that runs has answered.
        QElapsedTimer waited;
        waited.start();
        while (ended.isEmpty() && toldAloud() == 0 &&
               waited.elapsed() < OneMarelo::BusyMs + Generous)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // Its box, if it has one up, closes once the one that runs has its windows in front of
        // it: the start ends by itself either way.
        if (ended.isEmpty()) {
            QCOMPARE(toldAloud(), 1);
            QVERIFY(ended.wait(OneMarelo::BusyMs + Generous));
        }
        QCOMPARE(ends.exitStatus(), QProcess::NormalExit);
        QCOMPARE(ends.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(toldAloud(), 1, Generous);
        QCOMPARE(runs.state(), QProcess::Running);
        QCOMPARE(InfoOf(lockPath).pid, runs.processId());
        QVERIFY(Listening(MeetingPoint(ini)));
        runs.kill();
        QVERIFY(runs.waitForFinished());
        QCOMPARE(toldAloud(), 1);
    }

    // The real program holds its lock through the file's lock (flock) for the whole run: also when
    // a later start was looking at the lock, and so holding it for a moment, just as the toolkit
    // locked it.
    void theOpenMareloHoldsItsLock_data()
    {
        QTest::addColumn<bool>("lookedAt");
        QTest::newRow("alone") << false;
        QTest::newRow("while a later start looks at the lock") << true;
    }
    void theOpenMareloHoldsItsLock()
    {
        QFETCH(bool, lookedAt);
        TestRuntimeFolder runtime;
        QTemporaryDir home, marks;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        Write(ini, "[SFONDO8X6]\nlblSN1=BRUNO\n");
        const QString lockPath = OneMarelo::LockPathFor(ini);
        const QString gate = marks.path() + QStringLiteral("/gate");
        const QString locked = marks.path() + QStringLiteral("/locked");
        const QString tried = marks.path() + QStringLiteral("/tried");
        const QString hold = marks.path() + QStringLiteral("/hold");
        QProcessEnvironment env = Login(home.path(), runtime.dir.path());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MARELO_HELD_LOCK));

        QProcess first, second;
        QSignalSpy secondEnded(&second, &QProcess::finished);
        QProcessEnvironment making = env;
        if (lookedAt) {
            making.insert(QStringLiteral("MARELO_TEST_LOCK_GATE"), gate);
            making.insert(QStringLiteral("MARELO_TEST_LOCK_LOCKED"), locked);
        }
        first.setProcessEnvironment(making);
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        if (lookedAt) {
            QVERIFY(Appears(lockPath)); // made, not locked yet
            QProcessEnvironment looking = env;
            looking.insert(QStringLiteral("MARELO_TEST_LOCK_TRIED"), tried);
            looking.insert(QStringLiteral("MARELO_TEST_LOCK_HOLD"), hold);
            second.setProcessEnvironment(looking);
            second.start(Program(), QStringList());
            QVERIFY(second.waitForStarted());
            QVERIFY(Appears(tried)); // the later start holds the lock while it looks at it
            Write(gate, {});
            QVERIFY(Appears(locked)); // the toolkit's lock has been refused meanwhile
            // The later start lets go of the lock once it has looked; the first, still in its own
            // start, leaves the telling to it, and its box waits for the pupil.
            Write(hold, {});
        }
        QVERIFY(WaitsForThePupil(first));
        QCOMPARE(InfoOf(lockPath).pid, first.processId());
        QTRY_COMPARE_WITH_TIMEOUT(HoldersOf(lockPath).flock, QList<qint64>{first.processId()},
                                  Generous);
        QVERIFY(secondEnded.isEmpty() || second.exitCode() == 0);
        second.kill();
        second.waitForFinished();
        first.kill();
        QVERIFY(first.waitForFinished());
    }

    // Settings on btrfs, at its top level and in a subvolume (where the system's table of locks
    // names the file by another device number than stat() gives): the start takes its lock and
    // goes on, holding it, without a word.
    void theLockIsHeldOnBtrfs_data()
    {
        QTest::addColumn<bool>("inSubvolume");
        QTest::newRow("top level") << false;
        QTest::newRow("subvolume") << true;
    }
    void theLockIsHeldOnBtrfs()
    {
        QFETCH(bool, inSubvolume);
        BtrfsMount btrfs;
        if (!btrfs.usable())
            QSKIP(qPrintable(QStringLiteral("no btrfs to try here: ") + btrfs.why()));
        TestRuntimeFolder runtime;
        const QString ini = (inSubvolume ? btrfs.subvolume() : btrfs.topLevel()) +
                            QStringLiteral("/Marelo/Marelo.ini");
        const QString lockPath = OneMarelo::LockPathFor(ini);
        {
            Warnings told;
            OneMarelo one(ini);
            QVERIFY(one.first());
            QVERIFY(one.unusableLock().isEmpty());
            QVERIFY(!told.mention(QStringLiteral("cannot lock")));
            QCOMPARE(InfoOf(lockPath).pid, QCoreApplication::applicationPid());
            QVERIFY(!FreeForAnotherProcess(lockPath));
            OneMarelo later(ini);
            QVERIFY(!later.first());
        }
        QVERIFY(!QFileInfo::exists(lockPath));
    }

    // a Marelo open there; not kept fresh for several intervals, its Marelo went off with its
    // computer, even when the file server still holds its lock for it.
    void aLockOfAnotherComputer_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("heldBySomebody");
        QTest::addColumn<bool>("takenOver");
        const qint64 interval = OneMarelo::KeepFreshMs;
        QTest::newRow("touched just now") << qint64(0) << false << false;
        QTest::newRow("touched three intervals ago") << 3 * interval << false << false;
        QTest::newRow("touched just now, held") << qint64(0) << true << false;
        QTest::newRow("not touched for five intervals") << 5 * interval << false << true;
        QTest::newRow("left a day ago") << qint64(24 * 3600 * 1000) << false << true;
        QTest::newRow("left a day ago, still held") << qint64(24 * 3600 * 1000) << true << true;
    }
    void aLockOfAnotherComputer()
    {
        QFETCH(qint64, ageMs);
        QFETCH(bool, heldBySomebody);
        QFETCH(bool, takenOver);
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        const QString lockPath = OneMarelo::LockPathFor(ini);
        // As the toolkit writes it on a computer of the lab.
        const QByteArray there = "4242\nmarelo\naula-3-pc07\n";
        QVERIFY(QSysInfo::machineHostName() != QStringLiteral("aula-3-pc07"));
        Write(lockPath, there);
        QVERIFY(SetChangedAt(lockPath, QDateTime::currentDateTimeUtc().addMSecs(-ageMs)));
        const int holder = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(holder >= 0);
        if (heldBySomebody)
            QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);

        OneMarelo next(ini);
        ::close(holder);
        QCOMPARE(next.first(), takenOver);
        QVERIFY(next.unusableLock().isEmpty());
        if (takenOver) {
            QCOMPARE(InfoOf(lockPath).pid, QCoreApplication::applicationPid());
            QCOMPARE(InfoOf(lockPath).host, QSysInfo::machineHostName());
        } else {
            QFile f(lockPath);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), there);
        }
    }

    // The open Marelo keeps its lock fresh at a steady interval however long it stays open.
    void theOpenMareloKeepsItsLockFresh()
    {
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        OneMarelo open(ini);
        QVERIFY(open.first());
        open.setKeepFreshInterval(20);
        for (int round = 0; round < 2; ++round) {
            // As if it had been open an hour without touching it.
            const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
            QVERIFY(SetChangedAt(open.lockPath(), longAgo));
            QCOMPARE(ChangedAt(open.lockPath()), longAgo);
            QTRY_VERIFY_WITH_TIMEOUT(
                ChangedAt(open.lockPath()).secsTo(QDateTime::currentDateTimeUtc()) < 60, 5000);
        }
        // Its lock held all along through the file's lock.
        QCOMPARE(HoldersOf(open.lockPath()).flock,
                 QList<qint64>{QCoreApplication::applicationPid()});
        QCOMPARE(InfoOf(open.lockPath()).pid, QCoreApplication::applicationPid());
        OneMarelo later(ini);
        QVERIFY(!later.first());
    }

    // A read of the lock that fails for a moment (over a network) stops nothing: the lock is kept
    // fresh again at the next refresh.
    void theOpenMareloKeepsItsLockAfterAFailedRead()
    {
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        OneMarelo open(ini);
        QVERIFY(open.first());
        QSignalSpy taken(&open, &OneMarelo::lockTaken);
        const QString lockPath = open.lockPath();
        const QString away = lockPath + QStringLiteral(".away");
        {
            Warnings told;
            QVERIFY(QFile::rename(lockPath, away)); // it cannot be read where it is
            open.setKeepFreshInterval(20);
            QTRY_VERIFY_WITH_TIMEOUT(told.mention(lockPath), 5000); // a refresh has failed
        }
        QVERIFY(QFile::rename(away, lockPath));
        const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
        QVERIFY(SetChangedAt(lockPath, longAgo));
        QTRY_VERIFY_WITH_TIMEOUT(ChangedAt(lockPath).secsTo(QDateTime::currentDateTimeUtc()) < 60,
                                 5000);
        QCOMPARE(taken.size(), 0);
        QCOMPARE(InfoOf(lockPath).pid, QCoreApplication::applicationPid());
    }

    // The lock of the open Marelo taken by another start (one on another computer that found it
    // not kept fresh): the open Marelo says so once, aloud, and saves nothing more; at its end it
    // leaves that start's lock and note as they are.
    void aMareloWhoseLockIsTakenSavesNothingMore()
    {
        TestRuntimeFolder runtime;
        TestProgram p;
        const QString ini = p.settings->filePath();
        auto one = std::make_unique<OneMarelo>(ini);
        QVERIFY(one->first());
        TieToForms(*one, *p.forms);
        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(*p.forms, engine, true);
        QVERIFY(p.settings->SaveSetting(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1"),
                                        QStringLiteral("ANNA")));
        SpokenBoxWatcher told(*engine);

        const QString lockPath = one->lockPath();
        const QString notePath = OneMarelo::MeetingNoteFor(ini);
        const QByteArray otherLock = "4242\nmarelo\naula-3-pc07\n";
        const QByteArray otherNote = "/run/user/1000/marelo-0123456789abcdef.socket\nxcb :0 \n";
        QVERIFY(QFile::remove(lockPath));
        Write(lockPath, otherLock);
        Write(notePath, otherNote);
        one->setKeepFreshInterval(20);
        QTRY_COMPARE_WITH_TIMEOUT(told.boxes.size(), 1, 10000);
        QCOMPARE(told.boxes[0].seen.text, LockTakenMessage(lockPath));
        QCOMPARE(told.boxes[0].seen.title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(told.boxes[0].seen.icon, QMessageBox::Warning);
        QCOMPARE(told.boxes[0].said,
                 QStringList{vb::SpokenText(LockTakenMessage(lockPath)) + QStringLiteral("..")});

        const auto before = Snapshot(QFileInfo(ini).absolutePath());
        p.settings->SaveSetting(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1"),
                                QStringLiteral("BRUNO"));
        p.settings->DeleteSetting(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1"));
        QTest::qWait(200); // ten refreshes
        QCOMPARE(told.boxes.size(), 1);
        one.reset();
        QCOMPARE(Snapshot(QFileInfo(ini).absolutePath()), before);
        QFile lock(lockPath), note(notePath);
        QVERIFY(lock.open(QIODevice::ReadOnly) && note.open(QIODevice::ReadOnly));
        QCOMPARE(lock.readAll(), otherLock);
        QCOMPARE(note.readAll(), otherNote);
        QCOMPARE(p.stored(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN1")),
                 QStringLiteral("ANNA"));
    }

    // What lies where the lock or its turn's file should be cannot be used, and a lock that cannot
    // be made is not there: the start runs without it, leaves what is there as it is, and says so
    // once, aloud when speech is on.
    void aLockThatCannotBeUsedStopsNoStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a file that cannot be read") << "unreadable";
        QTest::newRow("a folder as the turn, beside a lock left behind") << "turn folder";
        QTest::newRow("in a folder that cannot be written") << "read-only folder";
        QTest::newRow("in a folder that cannot be made") << "file as folder";
    }
    void aLockThatCannotBeUsedStopsNoStart()
    {
        QFETCH(QString, kind);
        TestRuntimeFolder runtime;
        TestProgram p;
        const QString blocker = p.dir.path() + QStringLiteral("/Marelo-files");
        const QString ini = kind == QLatin1String("file as folder")
                                ? blocker + QStringLiteral("/Marelo.ini")
                                : p.settings->filePath();
        const QString lockPath = OneMarelo::LockPathFor(ini);
        const QString turn = lockPath + QStringLiteral(".rmlock");
        const QString folder = QFileInfo(ini).absolutePath();
        QVERIFY(QDir().mkpath(p.dir.path()));
        if (kind != QLatin1String("file as folder"))
            QVERIFY(QDir().mkpath(folder));
        if (kind == QLatin1String("folder")) {
            Write(lockPath + QStringLiteral("/note.txt"), "kept");
        } else if (kind == QLatin1String("unreadable")) {
            Write(lockPath, "");
            QVERIFY(QFile::setPermissions(lockPath, {}));
        } else if (kind == QLatin1String("turn folder")) {
            Write(lockPath, LeftLock(QStringLiteral("killed")));
            QVERIFY(QDir().mkpath(turn));
        } else if (kind == QLatin1String("file as folder")) {
            Write(blocker, "a file of the teacher's");
        }
        // The start below may be another user's, who must reach the settings folder.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(p.dir.path(), open));
        if (kind != QLatin1String("file as folder"))
            QVERIFY(QFile::setPermissions(
                folder, kind == QLatin1String("read-only folder")
                            ? open & ~(QFileDevice::WriteOwner | QFileDevice::WriteOther)
                            : open));
        std::unique_ptr<OneMarelo> one;
        {
            AsAnotherUser other;
            if (!other.canBeRefused())
                QSKIP("this process reads every file and cannot become another user");
            one = std::make_unique<OneMarelo>(ini);
        }
        if (kind == QLatin1String("read-only folder"))
            QVERIFY(QFile::setPermissions(folder, open));
        const QString reported = kind == QLatin1String("turn folder") ? turn : lockPath;
        QVERIFY(one->first());
        QCOMPARE(one->unusableLock(), reported);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QFileInfo(lockPath).isDir());
            QVERIFY(QFileInfo::exists(lockPath + QStringLiteral("/note.txt")));
        } else if (kind == QLatin1String("unreadable")) {
            struct stat st = {};
            QCOMPARE(::stat(QFile::encodeName(lockPath).constData(), &st), 0);
            QVERIFY(S_ISREG(st.st_mode));
            QCOMPARE(st.st_mode & 07777, 0u);
        } else if (kind == QLatin1String("turn folder")) {
            QVERIFY(QFileInfo(turn).isDir());
        } else if (kind == QLatin1String("file as folder")) {
            QVERIFY(QFileInfo(blocker).isFile());
        } else {
            QVERIFY(!QFileInfo::exists(lockPath));
        }

        std::unique_ptr<EnginePeer> engine;
        SwitchSpeech(*p.forms, engine, true);
        SpokenBoxWatcher told(*engine);
        ReportUnusableLock(*p.forms, *one);
        QCOMPARE(told.boxes.size(), 1);
        QCOMPARE(told.boxes[0].seen.text, UnusableLockMessage(reported));
        QCOMPARE(told.boxes[0].seen.title, QStringLiteral("ATTENZIONE!"));
        QCOMPARE(told.boxes[0].seen.icon, QMessageBox::Warning);
        QCOMPARE(told.boxes[0].seen.buttons, QStringList{QStringLiteral("OK")});
        // A long text, as the engine's file holds it.
        QCOMPARE(told.boxes[0].said,
                 QStringList{vb::SpokenText(UnusableLockMessage(reported)) + QStringLiteral("..")});
    }

    // The real program past what is no file where its lock or the lock's turn should be: it says
    // so once, aloud, and runs (a pipe opened to be read would hold it for good).
    void theRealProgramPastWhatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder as the lock") << "lock folder";
        QTest::newRow("a pipe as the lock") << "lock pipe";
        QTest::newRow("a pipe as the turn, beside a lock left behind") << "turn pipe";
        QTest::newRow("a folder as the note of where it listens") << "note folder";
    }
    void theRealProgramPastWhatIsNoFile()
    {
        QFETCH(QString, kind);
        TestRuntimeFolder runtime;
        EnginePeer engine;
        QVERIFY(engine.listens());
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        Write(ini, "[f_SPK]\nCommand1=ON\n[SFONDO8X6]\nlblSN1=BRUNO\n");
        const QString lockPath = OneMarelo::LockPathFor(ini);
        const QString turn = lockPath + QStringLiteral(".rmlock");
        const QString note = OneMarelo::MeetingNoteFor(ini);
        const QString what = kind.startsWith(QLatin1String("turn"))   ? turn
                             : kind.startsWith(QLatin1String("note")) ? note
                                                                      : lockPath;
        if (kind == QLatin1String("turn pipe"))
            Write(lockPath, LeftLock(QStringLiteral("killed")));
        if (kind.endsWith(QLatin1String("folder")))
            QVERIFY(QDir().mkpath(what));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(what).constData(), 0600), 0);
        const QString message =
            what == note ? UnwritableNoteMessage(note) : UnusableLockMessage(what);
        QProcess first;
        first.setProcessEnvironment(Login(home.path(), runtime.dir.path()));
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        const QString said = vb::SpokenText(message) + QStringLiteral("..");
        const auto told = [&] { return SaidTexts(engine.commands()).count(said); };
        QTRY_COMPARE_WITH_TIMEOUT(told(), 1, Generous);
        QVERIFY(WaitsForThePupil(first));
        QCOMPARE(told(), 1);
        QCOMPARE(first.state(), QProcess::Running);
        struct stat st = {};
        QCOMPARE(::lstat(QFile::encodeName(what).constData(), &st), 0);
        QVERIFY(kind.endsWith(QLatin1String("folder")) ? S_ISDIR(st.st_mode)
                                                       : S_ISFIFO(st.st_mode));
        first.kill();
        QVERIFY(first.waitForFinished());
    }

    // The settings store's own lock left by a Marelo killed during a save: the next start does
    // not wait for it at the first save (the toolkit would, for half a minute, or for good).
    void aSettingsLockLeftBehindHoldsUpNoSave_data() { LeftLockKinds(); }
    void aSettingsLockLeftBehindHoldsUpNoSave()
    {
        QFETCH(QString, kind);
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        Write(ini, "[LOGO2]\ntxtNome=ANNA\n");
        Write(ini + QStringLiteral(".lock"), LeftLock(kind));
        OneMarelo one(ini);
        QVERIFY(one.first());
        SettingsStore store(ini);
        QVERIFY(!QFileInfo::exists(ini + QStringLiteral(".lock")));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(store.SaveSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome"),
                                  QStringLiteral("BRUNO")));
        // Well short of the half minute the toolkit would wait, however busy the machine.
        QVERIFY2(clock.elapsed() < 15000, "the save waited for a lock");
        QCOMPARE(SettingsStore(ini).GetSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome")),
                 QStringLiteral("BRUNO"));
    }

    // The settings store's lock held by another program (one writing the settings file, as the
    // toolkit does): taking the single-copy lock leaves it, as the settings store does.
    void aSettingsLockInUseStaysWhereItIs()
    {
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        const QString settingsLock = ini + QStringLiteral(".lock");
        Write(ini, "[LOGO2]\ntxtNome=ANNA\n");
        Write(settingsLock, LeftLock(QStringLiteral("killed")));
        QProcess holder; // its descriptor 3 on the lock, locked
        holder.start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), settingsLock,
                                               QStringLiteral("sleep"), QStringLiteral("30")});
        QVERIFY(holder.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(HoldersOf(settingsLock).flock.size() == 1, Generous);
        {
            OneMarelo one(ini);
            QVERIFY(one.first());
            QVERIFY(QFileInfo::exists(settingsLock));
            SettingsStore store(ini);
            QVERIFY(QFileInfo::exists(settingsLock));
        }
        QCOMPARE(holder.state(), QProcess::Running);
        holder.kill();
        QVERIFY(holder.waitForFinished());
    }

    // The real program past both locks left empty: it is the open Marelo, and the settings
    // store's lock is gone before its first save.
    void theRealProgramPastEmptyLocks()
    {
        TestRuntimeFolder runtime;
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        QString lockPath;
        {
            const OneMarelo where(ini);
            lockPath = where.lockPath();
        }
        Write(ini, "[SFONDO8X6]\nlblSN1=BRUNO\n");
        Write(lockPath, {});
        Write(ini + QStringLiteral(".lock"), {});
        QProcess first;
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        const QString socketPath = MeetingPoint(ini);
        QVERIFY(!socketPath.isEmpty());
        QVERIFY(Listening(socketPath));
        QCOMPARE(first.state(), QProcess::Running);
        QVERIFY(!QFileInfo::exists(ini + QStringLiteral(".lock")));
        first.kill();
        QVERIFY(first.waitForFinished());
    }

    // Without a usable runtime folder the lock is still beside the settings, but never the
    // settings store's own lock file, which every save takes.
    void withoutARuntimeFolderTheLockIsNotTheSettingsLock()
    {
        QTemporaryDir unusable, home;
        Write(unusable.path() + QStringLiteral("/marelo"), "a file where the folder should be");
        qputenv("XDG_RUNTIME_DIR", unusable.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        const QString ini = home.path() + QStringLiteral("/Marelo/Marelo.ini");
        {
            OneMarelo one(ini);
            QVERIFY(one.first());
            QVERIFY(one.socketPath().isEmpty());
            QVERIFY(!one.lockPath().isEmpty());
            QVERIFY(one.lockPath() != ini + QStringLiteral(".lock"));
            QCOMPARE(QFileInfo(one.lockPath()).absolutePath(), QFileInfo(ini).absolutePath());
            SettingsStore store(ini);
            QVERIFY(store.SaveSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome"),
                                      QStringLiteral("ANNA")));
            QCOMPARE(
                SettingsStore(ini).GetSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome")),
                QStringLiteral("ANNA"));
            OneMarelo later(ini);
            QVERIFY(!later.first());
            QVERIFY(!later.askTheOpenOneToComeForward(500, 500));
        }

        // The real program: its lock is there, the settings store's is not taken.
        QProcess first;
        first.start(Program(), QStringList());
        QVERIFY(first.waitForStarted());
        QVERIFY(Appears(OneMarelo::LockPathFor(ini)));
        QVERIFY(WaitsForThePupil(first));
        QVERIFY(!QFileInfo::exists(ini + QStringLiteral(".lock")));
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        QVERIFY(first.waitForFinished());
    }
};

MARELO_TEST_MAIN(TestOneMarelo)
#include "tst_onemarelo.moc"
