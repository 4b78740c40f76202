/*
 * Encodes a command as a length-prefixed frame and takes whole frames back off a receive buffer;
 * the buffer is left untouched until a complete frame is in it.
 */
#include "SpeechWire.h"

#include <QtEndian>

namespace speech::wire {

QByteArray Frame(const QString &command)
{
    const QByteArray text = command.toUtf8();
    QByteArray frame(4, Qt::Uninitialized);
    // The length counts UTF-8 bytes, not characters: "è" adds 2.
    qToBigEndian<quint32>(quint32(text.size()), frame.data());
    frame.append(text);
    return frame;
}

Take TakeFrame(QByteArray &buffer, QString &command)
{
    if (buffer.size() < 4)
        return Take::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Checked before the body arrives, so a bad length is refused at once instead of buffered.
    if (length > quint32(MaxCommandBytes))
        return Take::Invalid;
    if (buffer.size() < 4 + qsizetype(length))
        return Take::Incomplete;
    command = QString::fromUtf8(buffer.constData() + 4, qsizetype(length));
    buffer.remove(0, 4 + qsizetype(length));
    return Take::Command;
}

} // namespace speech::wire
