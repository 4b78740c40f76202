#pragma once
// One Marelo per settings file. Two copies on one settings file would each keep their own
// register and write it at the exit, so one of them would lose pupils. The first start holds a
// lock beside the settings file it protects (so that two logins of one user, each with its own
// runtime folder, still meet there), listens for later starts in its runtime folder and writes
// beside the lock where it listens; a later start asks it to come forward, and ends without
// touching the settings.
//
// A lock whose holder is gone never stops a start, whatever it holds (a Marelo killed while
// writing it leaves it empty). Once this start holds its lock no other Marelo uses the settings
// file, so the settings store's own lock, if one is left there, is stale and is removed.
#include <QObject>
#include <QString>
#include <memory>

class Forms;
class QLocalServer;
class QLockFile;

class OneMarelo : public QObject {
    Q_OBJECT
public:
    explicit OneMarelo(const QString &settingsPath, QObject *parent = nullptr);
    ~OneMarelo() override;

    // This start holds the lock; also true when no lock can be had here (nothing is guarded then).
    bool first() const { return first_; }
    // A later start: asks the open Marelo to come forward. True when it answered in time. False
    // at once when the open Marelo is on another screen (another login): it would come forward
    // where nobody sees it.
    bool askTheOpenOneToComeForward(int timeoutMs = 3000) const;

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

private:
    bool takeLock();
    void listen();
    void readMeetingNote();

    QString lockPath_;
    QString notePath_;
    QString socketPath_;
    QString openScreen_; // the screen of the open Marelo, as its note says
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
    bool first_ = true;
};

// What the pupil reads when Marelo is started again while it is open.
QString AlreadyOpenMessage();
// The open Marelo comes forward: its active window on top with the focus, and the message (said
// too when speech is on).
void ComeForward(Forms &forms);
// A later start that got no answer from the open Marelo says so itself.
void ShowAlreadyOpenMessage();
