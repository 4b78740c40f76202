#pragma once
// The program's end of the conversation with the speech engine: a local socket to the engine of
// this user. execute() sends one command and waits for its acknowledgement, without running any
// other event of the program meanwhile; no conversation, a refusal or no answer in time is a
// failure. A command that got no answer in time ends the conversation, so a late answer can never
// be taken for the answer to a later command, and a new one is opened to the engine at once: the
// engine stays for as long as some conversation with it is open.
#include <QLocalSocket>
#include <QObject>
#include <QString>

class EngineConversation : public QObject {
    Q_OBJECT
public:
    // How long a command waits for the engine's acknowledgement.
    static constexpr int AnswerTimeoutMs = 400;

    explicit EngineConversation(QObject *parent = nullptr);

    // Connects to the engine's socket, trying again until timeoutMs has passed (0: once).
    bool open(const QString &socketPath, int timeoutMs = 0);
    bool isOpen() const;
    void close();

    bool execute(const QString &command);

private:
    void renew();

    QLocalSocket socket_;
    QString socketPath_;
};
