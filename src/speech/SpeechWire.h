#pragma once
// The conversation with the speech engine over its local socket. Each execute is one frame: four
// bytes of length (big-endian) followed by the command as UTF-8 text. The engine answers every
// frame with one byte: Ack when it accepted the command, Nak when it refused it. One frame holds
// exactly one command, so nothing inside a spoken text can ever be taken for another command.
#include <QByteArray>
#include <QString>

namespace speech::wire {

constexpr char Ack = 0x06;
constexpr char Nak = 0x15;
// No command of the program comes near this; a longer frame ends the connection.
constexpr qsizetype MaxCommandBytes = 1 << 20;

QByteArray Frame(const QString &command);

enum class Take { Incomplete, Command, Invalid };
// Takes the first complete frame off the front of buffer into command.
Take TakeFrame(QByteArray &buffer, QString &command);

} // namespace speech::wire
