#pragma once
// One Marelo per settings file. Two copies on one settings file would each keep their own
// register and write it at the exit, so one of them would lose pupils. The first start holds a
// lock beside the settings file it protects (so that two logins of one user, each with its own
// runtime folder, and two computers sharing one home over the network still meet there), listens
// for later starts in its runtime folder and writes beside the lock where it listens; a later
// start asks it to come forward, and ends without touching the settings.
//
// A lock whose holder is gone never stops a start, whatever it holds. The toolkit makes a lock in
// three steps (the file, its lock, its text), so an empty lock that nobody holds may be a start
// still making it: it is left behind only once it is older than any start can take to make it,
// and meanwhile this start looks again. The open Marelo keeps its lock fresh (touches it at a
// steady interval): a lock written on another computer, whose holder cannot be asked from here,
// is left behind once nobody has kept it fresh for several intervals.
//
// A lock whose number names a process that has not this very lock open (a Marelo on other
// settings, another program) is left behind too. A start killed while it judged a lock (its
// turn's file left beside the lock) stops no later start.
//
// A lock that cannot be used at all (a file that cannot be read or removed, a folder or a pipe
// where the lock or its turn's file should be) or cannot even be made (a folder that cannot be
// written, a full disk) stops no start: this one runs unguarded and says so once. What stands
// there is looked at without opening it: a pipe would hold the start for good. A note of where it
// listens that cannot be written is said once too: later starts then tell the pupil themselves.
// Should another start take the lock all the same (one on another computer that found it not kept
// fresh), this Marelo says so once and saves nothing more.
//
// The open Marelo holds the file's lock (the toolkit's flock) for the whole run, also when a later
// start looking at the lock kept the toolkit from taking it, and it reads its lock only through a
// descriptor it keeps. A later start that had no answer in time, or was answered by a Marelo with
// its own start not over yet (two starts at the same moment), tells the pupil itself, and the open
// Marelo then says nothing of it: the message comes once, from the start that ends. That start
// keeps asking, without handing the message over, and closes its box and ends as soon as the open
// Marelo answers that it can tell: its windows are in front of the box by then.
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class Forms;
class QLocalServer;
class QLockFile;
class QTimer;

class OneMarelo : public QObject {
    Q_OBJECT
public:
    // How often the open Marelo touches its lock.
    static constexpr int KeepFreshMs = 30 * 1000;
    // A lock written on another computer and not touched for this many intervals is left behind.
    static constexpr int UnkeptIntervals = 4;
    // The longest a start may take between making its lock and writing it.
    static constexpr int MakingMs = 5 * 1000;

    explicit OneMarelo(const QString &settingsPath, QObject *parent = nullptr);
    ~OneMarelo() override;

    // This start holds the lock; also true when no lock can be had here (nothing is guarded then).
    bool first() const { return first_; }
    // The lock, or its turn's file, cannot be used (it cannot be read or removed, or is not a
    // file), or the lock cannot be made: this start runs unguarded. What cannot be used, else the
    // lock that cannot be made; empty otherwise.
    QString unusableLock() const { return unusableLock_; }
    // The longest a later start waits for an open Marelo that is busy (starting, on a slow
    // computer) but getting on.
    static constexpr int BusyMs = 60 * 1000;
    // A later start: asks the open Marelo to come forward, waiting for its answer while it gets on
    // (within busyMs), and for timeoutMs while it stands still (stopped, hung, or on another
    // computer, where it cannot be watched). True when it answered in time: the open Marelo tells
    // the pupil. False otherwise, and the open Marelo then tells nothing; false at once when it is
    // on another screen (another login): it would come forward where nobody sees it.
    bool askTheOpenOneToComeForward(int timeoutMs = 3000, int busyMs = BusyMs) const;
    // A later start that tells the pupil itself: from now on it asks the open Marelo on this screen
    // again at a steady interval, without handing the message over (so that it says nothing), and
    // calls tookOver once, as soon as that Marelo answers that it can tell the pupil itself: its
    // windows are in front by then, above whatever this start shows.
    void watchTheOpenOne(std::function<void()> tookOver);

    // The open Marelo: whether it can tell the pupil now (its start is over). A later start asked
    // while it cannot is told so, and tells the pupil itself. Always, unless set.
    void setCanTell(std::function<bool()> canTell) { canTell_ = std::move(canTell); }

    // How often the lock held is touched (KeepFreshMs unless changed).
    void setKeepFreshInterval(int ms);

    // The note of where this Marelo listens could not be written: later starts will not find it.
    // Its path; empty otherwise.
    QString unwritableNote() const { return unwritableNote_; }

    // The lock beside the settings file, and where the open Marelo of that file listens (this
    // one's when it is the first, else the one written by the open Marelo; empty when none).
    QString lockPath() const { return lockPath_; }
    QString socketPath() const { return socketPath_; }

    // The files beside the settings file: the lock, and the note of where its holder listens.
    static QString LockPathFor(const QString &settingsPath);
    static QString MeetingNoteFor(const QString &settingsPath);

signals:
    // The open Marelo: a later start asked it to come forward.
    void comeForwardAsked();
    // The open Marelo found another start's lock where its own was; once.
    void lockTaken();

private:
    enum class Taking { Taken, HeldElsewhere, Unusable, Failed };
    Taking takeLock();
    void keepFresh();
    void keepLocked();
    // The process of the open Marelo, when it runs on this computer; 0 otherwise.
    qint64 openOnesProcess() const;
    void listen();
    void askAgain();

    QString lockPath_;
    QString notePath_;
    QString socketPath_;
    QString openScreen_; // the screen of the open Marelo, as its note says
    QString unusableLock_;
    QString unwritableNote_;
    // This Marelo's own descriptor of the lock it holds; -1 when it holds none.
    int held_ = -1;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
    QTimer *freshness_ = nullptr;
    QTimer *watch_ = nullptr;
    QPointer<QLocalSocket> asking_;
    std::function<void()> tookOver_;
    bool first_ = true;
    std::function<bool()> canTell_;
};

// What the pupil reads when Marelo is started again while it is open.
QString AlreadyOpenMessage();
// The open Marelo comes forward: its active window on top with the focus, and the message (said
// too when speech is on). A message box of its own already in front stays as it is, and is said
// again (its text and the button that has the focus), so that a pupil who cannot see the screen
// hears where she is.
void ComeForward(Forms &forms);
// A later start that got no answer from the open Marelo says so itself (said too when the
// settings there say speech is on); it writes nothing beside them. Its box closes by itself once
// the open Marelo can tell the pupil itself, whose windows then come in front of it.
void ShowAlreadyOpenMessage(const QString &settingsPath, OneMarelo &later);

// What the pupil reads when the lock cannot be used and Marelo runs without it.
QString UnusableLockMessage(const QString &lockPath);
// Tells it once, at the start, when so (said too when speech is on).
void ReportUnusableLock(Forms &forms, const OneMarelo &one);

// What the pupil reads when the note of where the open Marelo listens cannot be written.
QString UnwritableNoteMessage(const QString &notePath);
// Tells it once, at the start, when so (said too when speech is on).
void ReportUnwritableNote(Forms &forms, const OneMarelo &one);

// What the pupil reads when another start has taken the lock of the open Marelo.
QString LockTakenMessage(const QString &lockPath);
// The open Marelo with its windows: it comes forward when asked; when its lock is taken it saves
// nothing more and says so (said too when speech is on). Tells of a lock that cannot be used, or
// of a note that cannot be written.
void TieToForms(OneMarelo &one, Forms &forms);
