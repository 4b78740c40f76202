/*
 * Writes each utterance into a numbered WAV file in a folder, paced as a sound card would play it.
 * room() measures the bytes due against a clock that startUtterance() starts, and play() appends
 * them to a ".part" file. That file opens with a zero-sized header, which endUtterance() rewrites
 * with the true size before giving the file its final name.
 */
#include "WavFileOutput.h"

#include <QDir>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// Builds the standard 44-byte PCM header in little-endian order; the RIFF size is 36 plus the data
// size, which is the file's length minus its first 8 bytes.
QByteArray WavHeader(int sampleRate, quint32 dataBytes)
{
    QByteArray h(44, '\0');
    char *p = h.data();
    auto u32 = [](char *at, quint32 v) { qToLittleEndian<quint32>(v, at); };
    auto u16 = [](char *at, quint16 v) { qToLittleEndian<quint16>(v, at); };
    memcpy(p, "RIFF", 4);
    u32(p + 4, 36 + dataBytes);
    memcpy(p + 8, "WAVEfmt ", 8);
    u32(p + 16, 16);
    u16(p + 20, 1); // PCM
    u16(p + 22, 1); // mono
    u32(p + 24, quint32(sampleRate));
    // Byte rate is two bytes per sample for 16-bit mono, so 16000 Hz gives 32000 bytes a second;
    // the block align of 2 below follows from the same two bytes.
    u32(p + 28, quint32(sampleRate) * 2);
    u16(p + 32, 2);
    u16(p + 34, 16);
    memcpy(p + 36, "data", 4);
    u32(p + 40, dataBytes);
    return h;
}

} // namespace

WavFileOutput::WavFileOutput(const QString &folder, int sampleRate, QObject *parent)
    : SpeechOutput(sampleRate, parent), folder_(folder)
{
    QDir().mkpath(folder_);
    // Numbers go on after the files already there, so a later engine overwrites nothing.
    static const QRegularExpression name(QStringLiteral("^qrx-(\\d+)\\.wav(\\.part)?$"));
    // Unfinished ".part" files count too, so "qrx-0007.wav.part" makes the next number 8.
    for (const QString &f : QDir(folder_).entryList(QDir::Files)) {
        const auto m = name.match(f);
        if (m.hasMatch())
            next_ = qMax(next_, m.captured(1).toInt() + 1);
    }
}

WavFileOutput::~WavFileOutput()
{
    stop();
}

qint64 WavFileOutput::room()
{
    if (!clock_.isValid())
        return 0;
    // Milliseconds become samples, then bytes: 500 ms at 16000 Hz is 8000 samples, or 16000 bytes,
    // minus what play() has already taken; before any utterance the clock is invalid and nothing
    // is due.
    const qint64 due = clock_.elapsed() * sampleRate() / 1000 * 2;
    return qMax<qint64>(0, due - written_);
}

void WavFileOutput::startUtterance()
{
    finalName_ = folder_ + QStringLiteral("/qrx-%1.wav").arg(next_++, 4, 10, QLatin1Char('0'));
    file_.setFileName(finalName_ + QStringLiteral(".part"));
    // When the file cannot be opened, play() still counts the bytes, so pacing holds and nothing
    // is written.
    if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file_.write(WavHeader(sampleRate(), 0));
    written_ = 0;
    clock_.start();
}

void WavFileOutput::play(const char *data, qint64 bytes)
{
    written_ += bytes;
    if (file_.isOpen())
        file_.write(data, bytes);
}

void WavFileOutput::endUtterance(bool)
{
    clock_.invalidate();
    if (!file_.isOpen())
        return;
    file_.seek(0);
    file_.write(WavHeader(sampleRate(), quint32(written_)));
    file_.close();
    // Any older file of that name goes first, since QFile::rename does not replace an existing
    // file.
    QFile::remove(finalName_);
    file_.rename(finalName_);
}
