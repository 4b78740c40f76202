/*
 * Plays WAV sounds through libsndfile and PcmOutput, driven by property-style orders. Each setter
 * records its order in a bounded log, and setCommand dispatches "close", "stop", "open" and
 * "play". open reads the whole file into memory as interleaved short samples, and play hands that
 * buffer to the output. DeviceType and FileName must be set before "Open", and "Play" does nothing
 * until an open has succeeded.
 */
#include "MMControl.h"

#include <QFile>
#include <sndfile.h>

MMControl::MMControl(QObject *parent) : QObject(parent) {}

MMControl::~MMControl()
{
    close();
}

void MMControl::note(const QString &order)
{
    orders_ << order;
    // The log keeps only the last 64 orders, dropping the oldest first.
    if (orders_.size() > 64)
        orders_.removeFirst();
}

void MMControl::setCommand(const QString &command)
{
    note(QStringLiteral("Command=") + command);
    const QString c = command.toLower();
    // Commands are compared after lowering, so "Open" and "open" act alike; any other command is
    // only logged.
    if (c == QLatin1String("close") || c == QLatin1String("stop"))
        close();
    else if (c == QLatin1String("open"))
        open();
    else if (c == QLatin1String("play"))
        play();
}

// Notify, Wait and Shareable are only logged and change nothing in playback.
void MMControl::setNotify(bool on)
{
    note(QStringLiteral("Notify=") + (on ? QStringLiteral("True") : QStringLiteral("False")));
}

void MMControl::setWait(bool on)
{
    note(QStringLiteral("Wait=") + (on ? QStringLiteral("True") : QStringLiteral("False")));
}

void MMControl::setShareable(bool on)
{
    note(QStringLiteral("Shareable=") + (on ? QStringLiteral("True") : QStringLiteral("False")));
}

void MMControl::setDeviceType(const QString &type)
{
    note(QStringLiteral("DeviceType=") + type);
    deviceType_ = type;
}

void MMControl::setFileName(const QString &path)
{
    note(QStringLiteral("FileName=") + path);
    fileName_ = path;
}

bool MMControl::playing() const
{
    return output_.playing();
}

qint64 MMControl::remainingMs() const
{
    // Example: 22050 frames at 11025 Hz last 2000 ms; after 500000 µs have played, 1500 ms remain.
    // The result is clamped at 0.
    if (!playing() || sampleRate_ <= 0)
        return 0;
    const qint64 total = frames_ * 1000 / sampleRate_;
    return qMax<qint64>(0, total - output_.playedUSecs() / 1000);
}

// fileName_, deviceType_, sampleRate_ and channels_ survive a close. Emptying opened_ and pcm_ is
// what stops a later play.
void MMControl::close()
{
    output_.stop();
    pcm_.clear();
    opened_.clear();
    frames_ = 0;
}

void MMControl::open()
{
    // Closing first means a failed open leaves nothing playable rather than the previous sound.
    close();
    if (deviceType_.compare(QLatin1String("WaveAudio"), Qt::CaseInsensitive) != 0)
        return;
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(fileName_).constData(), SFM_READ, &info);
    if (!f)
        return;
    // Refused are: more than two channels, rates under 4000 Hz, files without frames, and more
    // than 48000 × 60 = 2,880,000 frames, which bounds the buffer allocated below.
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 4000 || info.frames <= 0 ||
        info.frames > 48000 * 60) {
        sf_close(f);
        return;
    }
    pcm_.resize(qsizetype(info.frames * info.channels * sizeof(short)));
    const sf_count_t got = sf_readf_short(f, reinterpret_cast<short *>(pcm_.data()), info.frames);
    sf_close(f);
    if (got <= 0) {
        pcm_.clear();
        return;
    }
    // A file that delivers fewer frames than it declares has its buffer shrunk to what was read,
    // so frames_ and remainingMs match the data.
    pcm_.resize(qsizetype(got * info.channels * sizeof(short)));
    sampleRate_ = info.samplerate;
    channels_ = info.channels;
    frames_ = got;
    // opened_ is set last, only once reading has succeeded, and play() depends on it.
    opened_ = fileName_;
}

void MMControl::play()
{
    if (opened_.isEmpty() || pcm_.isEmpty())
        return;
    output_.play(pcm_, sampleRate_, channels_);
}
