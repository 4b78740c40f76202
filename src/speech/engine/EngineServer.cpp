/*
 * Serves the engine's local socket: accepts conversations, takes frames from each socket's own
 * buffer, runs each command through the Engine and answers with one byte. conversations_ counts
 * open sockets, going down when one is destroyed; the single-shot unused_ timer runs only while
 * that count is zero and, on firing, ends the server unless speech is still heard. listen must
 * succeed before anything is served.
 */
#include "EngineServer.h"

#include "Engine.h"
#include "speech/SpeechWire.h"

#include <QLocalSocket>
#include <memory>

EngineServer::EngineServer(Engine &engine, QObject *parent) : QObject(parent), engine_(engine)
{
    connect(&server_, &QLocalServer::newConnection, this, &EngineServer::accept);
    unused_.setSingleShot(true);
    unused_.setInterval(UnusedEndMs);
    connect(&unused_, &QTimer::timeout, this, &EngineServer::endIfUnused);
}

EngineServer::~EngineServer()
{
    // The conversations still open go with the server: nothing is counted any more.
    const auto sockets = server_.findChildren<QLocalSocket *>();
    for (QLocalSocket *socket : sockets)
        disconnect(socket, nullptr, this, nullptr);
}

bool EngineServer::listen(const QString &socketPath, std::function<bool()> stillHeard)
{
    // The socket file is open to this user only.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socketPath))
        return false;
    stillHeard_ = std::move(stillHeard);
    // Started at once, so the program that started the engine has UnusedEndMs to connect.
    unused_.start();
    return true;
}

void EngineServer::end()
{
    unused_.stop();
    server_.close();
    emit ended();
}

void EngineServer::conversationEnded()
{
    // Counting on destroyed covers both a peer disconnect and an abort after a bad frame; a closed
    // server does not re-arm.
    if (--conversations_ == 0 && server_.isListening())
        unused_.start();
}

void EngineServer::endIfUnused()
{
    // A program that has just come is taken in first: it is using the engine.
    if (server_.hasPendingConnections())
        accept();
    if (conversations_ > 0 || !server_.isListening())
        return;
    // What was given to be said is heard to its end; then the engine waits as long again.
    if (stillHeard_ && stillHeard_()) {
        // Re-armed for a full interval each time, so the engine ends UnusedEndMs after the speech
        // stops.
        unused_.start();
        return;
    }
    end();
}

void EngineServer::accept()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        ++conversations_;
        unused_.stop();
        connect(socket, &QObject::destroyed, this, &EngineServer::conversationEnded);
        // One buffer per socket, shared with its read handler, keeps a partly received frame
        // between reads.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            QString command;
            // One read may hold several frames; each is answered in order.
            for (;;) {
                const auto took = speech::wire::TakeFrame(*buffer, command);
                if (took == speech::wire::Take::Incomplete)
                    return;
                if (took == speech::wire::Take::Invalid) {
                    // A frame over the size limit ends the conversation without an answer.
                    socket->abort();
                    socket->deleteLater();
                    return;
                }
                const Engine::Answer answer = engine_.execute(command);
                if (answer == Engine::Answer::AcceptedAndEnd) {
                    unused_.stop();
                    // Closed before the answer, so no new conversation can start once "[down qrx]"
                    // is accepted.
                    server_.close();
                }
                socket->putChar(answer == Engine::Answer::Refused ? speech::wire::Nak
                                                                  : speech::wire::Ack);
                socket->flush();
                if (answer == Engine::Answer::AcceptedAndEnd) {
                    // Gives the answer up to 200 ms to leave before ended(); frames after the down
                    // command are not run.
                    socket->waitForBytesWritten(200);
                    emit ended();
                    return;
                }
            }
        });
    }
}
