/*
 * Holds one local-socket connection to the speech engine and runs blocking command and
 * acknowledgement exchanges over it. open() retries the connection until its deadline. execute()
 * drops stale bytes, writes one framed command and waits for one answer byte, all within
 * AnswerTimeoutMs. On a timeout, renew() drops the socket and reconnects.
 */
#include "EngineConversation.h"

#include "SpeechWire.h"

#include <QElapsedTimer>
#include <QThread>

EngineConversation::EngineConversation(QObject *parent) : QObject(parent) {}

bool EngineConversation::open(const QString &socketPath, int timeoutMs)
{
    close();
    socketPath_ = socketPath;
    if (socketPath.isEmpty())
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        socket_.connectToServer(socketPath, QIODevice::ReadWrite);
        // qMax keeps the wait at 1 ms or more. With timeoutMs 0, one attempt waits 1 ms, and then
        // elapsed >= 0 ends the loop.
        if (socket_.waitForConnected(qMax(1, timeoutMs - int(clock.elapsed()))))
            return true;
        socket_.abort();
        if (clock.elapsed() >= timeoutMs)
            return false;
        // The engine is still starting: its socket is not there yet.
        QThread::msleep(5);
    }
}

bool EngineConversation::isOpen() const
{
    return socket_.state() == QLocalSocket::ConnectedState;
}

void EngineConversation::close()
{
    socket_.abort();
}

void EngineConversation::renew()
{
    socket_.abort();
    if (socketPath_.isEmpty())
        return;
    socket_.connectToServer(socketPath_, QIODevice::ReadWrite);
    if (!socket_.waitForConnected(AnswerTimeoutMs))
        socket_.abort();
}

bool EngineConversation::execute(const QString &command)
{
    if (!isOpen())
        return false;
    // Nothing may be waiting here: every answer belongs to one command.
    if (socket_.bytesAvailable() > 0)
        socket_.readAll();
    QElapsedTimer clock;
    clock.start();
    socket_.write(speech::wire::Frame(command));
    socket_.flush();
    // Writing and waiting for the answer share one clock, so the whole command gets
    // AnswerTimeoutMs in total.
    while (socket_.bytesToWrite() > 0) {
        const int left = AnswerTimeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket_.waitForBytesWritten(left)) {
            renew();
            return false;
        }
    }
    while (socket_.bytesAvailable() < 1) {
        const int left = AnswerTimeoutMs - int(clock.elapsed());
        if (left <= 0 || !isOpen() || !socket_.waitForReadyRead(left)) {
            // A byte can arrive even as the wait fails, and it is still taken as the answer.
            if (socket_.bytesAvailable() >= 1)
                break;
            renew();
            return false;
        }
    }
    char answer = 0;
    socket_.getChar(&answer);
    // Only the first byte is read, and it must equal Ack.
    return answer == speech::wire::Ack;
}
