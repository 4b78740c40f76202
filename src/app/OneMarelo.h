#pragma once
// One Marelo per user. Two copies on one settings file would each keep their own register and
// write it at the exit, so one of them would lose pupils. The first start holds a lock keyed by
// the settings file and listens for later starts; a later start asks it to come forward, and ends
// without touching the settings.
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
    // A later start: asks the open Marelo to come forward. True when it answered in time.
    bool askTheOpenOneToComeForward(int timeoutMs = 3000) const;

    // The lock and the meeting point of this settings file (empty when there is none).
    QString lockPath() const { return lockPath_; }
    QString socketPath() const { return socketPath_; }

signals:
    // The open Marelo: a later start asked it to come forward.
    void comeForwardAsked();

private:
    void listen();

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
    bool first_ = true;
};

// What the pupil reads when Marelo is started again while it is open.
QString AlreadyOpenMessage();
// The open Marelo comes forward: its active window on top with the focus, and the message.
void ComeForward(Forms &forms);
// A later start that got no answer from the open Marelo says so itself.
void ShowAlreadyOpenMessage();
