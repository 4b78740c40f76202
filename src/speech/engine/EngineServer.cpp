#include "EngineServer.h"

#include "Engine.h"
#include "speech/SpeechWire.h"

#include <QLocalSocket>
#include <QTimer>
#include <memory>

EngineServer::EngineServer(Engine &engine, QObject *parent) : QObject(parent), engine_(engine)
{
    connect(&server_, &QLocalServer::newConnection, this, &EngineServer::accept);
}

bool EngineServer::listen(const QString &socketPath)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    return server_.listen(socketPath);
}

void EngineServer::accept()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            QString command;
            for (;;) {
                const auto took = speech::wire::TakeFrame(*buffer, command);
                if (took == speech::wire::Take::Incomplete)
                    return;
                if (took == speech::wire::Take::Invalid) {
                    socket->abort();
                    return;
                }
                const Engine::Answer answer = engine_.execute(command);
                if (answer == Engine::Answer::AcceptedAndEnd)
                    server_.close();
                socket->putChar(answer == Engine::Answer::Refused ? speech::wire::Nak
                                                                  : speech::wire::Ack);
                socket->flush();
                if (answer == Engine::Answer::AcceptedAndEnd) {
                    socket->waitForBytesWritten(200);
                    emit ended();
                    return;
                }
            }
        });
    }
}
