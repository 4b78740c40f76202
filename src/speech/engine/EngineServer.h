#pragma once
// The engine's end of the conversation: a local socket open to this user alone. Every frame is one
// command, answered at once with one byte (accepted or refused). After "[down qrx]" the socket is
// closed before the answer goes out, so nobody can reach this engine any more, and ended() follows.
//
// A program keeps its conversation open for as long as it runs, so the engine knows it is still
// used without asking anyone: once no conversation has been open for UnusedEndMs and nothing is
// still being heard, the socket is closed and ended() follows as well: however the last program
// ended (quit, killed, its display lost), its conversation ended with it. A freshly started engine
// gives the program that started it as long to come.
#include <QLocalServer>
#include <QObject>
#include <QTimer>
#include <functional>

class Engine;

class EngineServer : public QObject {
    Q_OBJECT
public:
    static constexpr int UnusedEndMs = 5000;

    explicit EngineServer(Engine &engine, QObject *parent = nullptr);
    ~EngineServer() override;

    // Listens, and from then on ends the engine when it is no longer used; stillHeard tells
    // whether speech is still being heard.
    bool listen(const QString &socketPath, std::function<bool()> stillHeard);

signals:
    void ended();

private:
    void accept();
    void conversationEnded();
    void endIfUnused();
    void end();

    Engine &engine_;
    QLocalServer server_;
    std::function<bool()> stillHeard_;
    int conversations_ = 0;
    QTimer unused_;
};
