#pragma once
// What the speech tests share: a private runtime folder for the conversation, and a watcher that
// answers every message box the program puts up and keeps what it showed.
#include "EnginePeer.h"
#include "TestSupport.h"
#include "app/f_SPK.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

// XDG_RUNTIME_DIR pointed at a fresh folder for as long as it lives, and back where it was then.
struct TestRuntimeFolder {
    QTemporaryDir dir;
    QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    bool wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    TestRuntimeFolder() { qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8()); }
    ~TestRuntimeFolder()
    {
        if (wasSet)
            qputenv("XDG_RUNTIME_DIR", before);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    TestRuntimeFolder(const TestRuntimeFolder &) = delete;
    TestRuntimeFolder &operator=(const TestRuntimeFolder &) = delete;
    QString folder() const { return dir.path() + QStringLiteral("/marelo"); }
    QString file(const QString &name) const { return folder() + QLatin1Char('/') + name; }
};

// Whether a process runs: an ended one that nobody has reaped yet does not.
inline bool ProcessRunning(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    return !status.readAll().contains("State:\tZ");
}

// Waits, without polling, until a process (not necessarily a child) has ended; false when it
// still runs after timeoutMs.
inline bool EndsWithin(qint64 pid, int timeoutMs)
{
    const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (fd < 0)
        return errno == ESRCH || !ProcessRunning(pid);
    pollfd ended{fd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&ended, 1, timeoutMs);
    while (ready < 0 && errno == EINTR);
    ::close(fd);
    return ready == 1;
}

// The running engine of the current runtime folder writes its process id into its lock file; 0
// when there is none.
inline qint64 EnginePid()
{
    QFile lock(speech::LockPath());
    return lock.open(QIODevice::ReadOnly) ? lock.readAll().trimmed().toLongLong() : 0;
}

// Speech switched on or off as the speech settings window does it; the stand-in engine that
// answers is started at the first switch-on.
inline void SwitchSpeech(Forms &forms, std::unique_ptr<EnginePeer> &engine, bool on)
{
    f_SPK &spk = forms.get<f_SPK>();
    if (on && spk.Command1->isEnabled()) {
        if (!engine)
            engine = std::make_unique<EnginePeer>();
        spk.Command1_Click();
    } else if (!on && !spk.Command1->isEnabled()) {
        spk.Command2_Click();
    }
}

struct SeenBox {
    QString text, title;
    QMessageBox::Icon icon;
    QStringList buttons;
};

class BoxWatcher {
public:
    BoxWatcher()
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    QList<SeenBox> boxes;

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox seen{box->text(), box->windowTitle(), box->icon(), {}};
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        boxes << seen;
        box->buttons().first()->click();
    }
    QTimer timer_;
};

// The short and long command sequences of one spoken text.
inline QStringList ShortTextCommands(const QString &text)
{
    return {QStringLiteral("[stop qrx]"), QStringLiteral("[unload Id1]"),
            QStringLiteral("[synmem #") + text + QStringLiteral("# Id1]"),
            QStringLiteral("[playmem Id1]")};
}
inline QStringList LongTextCommands()
{
    return {QStringLiteral("[stop qrx]"), QStringLiteral("[unload Id1]"),
            QStringLiteral("[syndir Infile.spk ]")};
}
inline QStringList VoiceCommands(int volume, int pitch, int rate)
{
    return {QStringLiteral("[vol %1]").arg(volume), QStringLiteral("[pit %1]").arg(pitch),
            QStringLiteral("[rate %1]").arg(rate)};
}
// SaySentence of a short text: stop, the three voice values, then the text.
inline QStringList SaidShort(const QString &text, int volume = 8, int pitch = 5, int rate = 6)
{
    return QStringList{QStringLiteral("[stop qrx]")} + VoiceCommands(volume, pitch, rate) +
           ShortTextCommands(text);
}

inline const QString SpeechFailureText =
    QStringLiteral("Impossibile sintetizzare il testo o impostare parametri di sintesi: \r\n"
                   "controllare che il modulo sintetizzatore vocale \r\n"
                   "sia presente e correttamente configurato");

inline QString StartFailureText(const QString &enginePath)
{
    return QStringLiteral("E' impossibile avviare la sintesi vocale.\r\n"
                          "Assicurati che il file \"QRX.EXE\"\r\n"
                          "sia installato nella posizione:\r\n") +
           QLatin1Char('"') + enginePath + QLatin1Char('"') +
           QStringLiteral("\r\n\r\n"
                          "La versione con sintesi vocale è\r\n"
                          "distribuita unitamente a Lettorix,\r\n"
                          "richiedi gratuitamente il CD-ROM");
}

// The texts the engine was given to speak, short and long alike; a long one as the long-text file
// holds it when this is called.
inline QStringList SaidTexts(const QStringList &commands)
{
    QStringList texts;
    for (const QString &c : commands) {
        if (c.startsWith(QStringLiteral("[synmem #")) && c.endsWith(QStringLiteral("# Id1]"))) {
            texts << c.mid(9, c.size() - 9 - 6);
        } else if (c == QStringLiteral("[syndir Infile.spk ]")) {
            QFile f(speech::LongTextFile());
            if (f.open(QIODevice::ReadOnly))
                texts << QString::fromUtf8(f.readAll()).trimmed();
        }
    }
    return texts;
}

// Answers each message box the program puts up once the engine has been given a text to speak
// while the box is open (or after five seconds without one), and keeps each box with what was
// said while it was open. It never waits inside the poll: the program speaks from the box's own
// event loop, and may be yielding in the middle of it.
class SpokenBoxWatcher {
public:
    struct Box {
        SeenBox seen;
        QStringList said;
    };
    QList<Box> boxes;

    explicit SpokenBoxWatcher(EnginePeer &engine) : engine_(engine)
    {
        from_ = engine_.commands().size();
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            from_ = engine_.commands().size();
            return;
        }
        if (box != open_) {
            open_ = box;
            waited_.start();
        }
        const QStringList said = SaidTexts(engine_.commands().mid(from_));
        if (said.isEmpty() && waited_.elapsed() < 5000)
            return;
        SeenBox seen{box->text(), box->windowTitle(), box->icon(), {}};
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        boxes << Box{seen, said};
        open_ = nullptr;
        box->buttons().first()->click();
    }
    EnginePeer &engine_;
    qsizetype from_ = 0;
    QPointer<QMessageBox> open_;
    QElapsedTimer waited_;
    QTimer timer_;
};
