#pragma once
// The engine's end of the conversation: a local socket open to this user alone. Every frame is one
// command, answered at once with one byte (accepted or refused). After "[down qrx]" the socket is
// closed before the answer goes out, so nobody can reach this engine any more, and ended() follows.
#include <QLocalServer>
#include <QObject>

class Engine;

class EngineServer : public QObject {
    Q_OBJECT
public:
    explicit EngineServer(Engine &engine, QObject *parent = nullptr);

    bool listen(const QString &socketPath);

signals:
    void ended();

private:
    void accept();
    void serve(class QLocalSocket *socket);

    Engine &engine_;
    QLocalServer server_;
};
