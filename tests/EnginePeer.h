#pragma once
// A stand-in for the speech engine on the real socket: it listens where the engine would (the
// runtime folder of the current XDG_RUNTIME_DIR), in a thread of its own so that the program's
// blocking conversation can be answered, records every command and acknowledges it, or refuses
// or ignores the commands it is told to.
#include "speech/SpeechPaths.h"
#include "speech/SpeechWire.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QThread>
#include <future>
#include <mutex>

class EnginePeer : public QThread {
public:
    EnginePeer()
    {
        std::future<bool> ready = listening_.get_future();
        start();
        listens_ = ready.get();
    }
    ~EnginePeer() override
    {
        quit();
        wait();
    }
    bool listens() const { return listens_; }

    QStringList commands() const
    {
        std::lock_guard lock(mutex_);
        return commands_;
    }
    // The commands received since the last call.
    QStringList take()
    {
        std::lock_guard lock(mutex_);
        QStringList got = commands_.mid(taken_);
        taken_ = commands_.size();
        return got;
    }
    // Commands beginning with prefix are refused, or left without any answer.
    void refuse(const QString &prefix)
    {
        std::lock_guard lock(mutex_);
        refused_ << prefix;
    }
    void ignore(const QString &prefix)
    {
        std::lock_guard lock(mutex_);
        ignored_ << prefix;
    }
    // Every command is answered again.
    void answerAll()
    {
        std::lock_guard lock(mutex_);
        refused_.clear();
        ignored_.clear();
    }

protected:
    void run() override
    {
        QLocalServer server;
        QLocalServer::removeServer(speech::SocketPath());
        server.setSocketOptions(QLocalServer::UserAccessOption);
        const bool ok = server.listen(speech::SocketPath());
        QObject::connect(&server, &QLocalServer::newConnection, [&server, this] {
            while (QLocalSocket *s = server.nextPendingConnection())
                serve(s);
        });
        listening_.set_value(ok);
        exec();
    }

private:
    static bool matches(const QStringList &prefixes, const QString &command)
    {
        for (const QString &p : prefixes)
            if (command.startsWith(p))
                return true;
        return false;
    }
    void serve(QLocalSocket *socket)
    {
        auto *buffer = new QByteArray;
        QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            QString command;
            while (speech::wire::TakeFrame(*buffer, command) == speech::wire::Take::Command) {
                char answer = speech::wire::Ack;
                {
                    std::lock_guard lock(mutex_);
                    commands_ << command;
                    if (matches(ignored_, command))
                        continue;
                    if (matches(refused_, command))
                        answer = speech::wire::Nak;
                }
                socket->putChar(answer);
                socket->flush();
            }
        });
    }

    std::promise<bool> listening_;
    bool listens_ = false;
    mutable std::mutex mutex_;
    QStringList commands_, refused_, ignored_;
    qsizetype taken_ = 0;
};
