/*
 * Queues utterances by number and hands their samples to the subclass's output as fast as room()
 * allows. append stores samples of a queued utterance, first trimming its quiet start; pump feeds
 * the front utterance and moves on only once it is complete and fully handed over. pump is driven
 * by append, complete and a 10 ms timer that runs while the queue is not empty; ended tells the
 * subclass each utterance has finished and writes the played log line.
 */
#include "SpeechOutput.h"

namespace {
// Leading samples this quiet are silence; no more than this much of it is dropped.
constexpr int SilenceLevel = 30;
constexpr int MaxLeadMs = 25;
} // namespace

SpeechOutput::SpeechOutput(int sampleRate, QObject *parent)
    : QObject(parent), sampleRate_(sampleRate)
{
    // The timer keeps the output fed between appends while room() is only freed as speech is
    // heard.
    pace_.setInterval(10);
    connect(&pace_, &QTimer::timeout, this, [this] { pump(); });
    const QString logPath = qEnvironmentVariable("MARELO_SPEECH_PLAYED_LOG");
    if (!logPath.isEmpty()) {
        playedLog_.setFileName(logPath);
        playedLog_.open(QIODevice::WriteOnly | QIODevice::Append);
    }
}

void SpeechOutput::ended(const Utterance &u, bool cut)
{
    // endUtterance follows only a startUtterance: an utterance cut before any samples gets
    // neither.
    if (u.started)
        endUtterance(cut);
    if (!playedLog_.isOpen())
        return;
    // Bytes from first to last loud sample: samples 100 to 199 give 200.
    const qint64 sounding = u.firstSound < 0 ? 0 : (u.lastSound - u.firstSound + 1) * 2;
    playedLog_.write(QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                         .arg(u.id)
                         .arg(u.synthesised)
                         .arg(u.handed)
                         .arg(u.handingMs)
                         .arg(cut ? QStringLiteral("cut") : QStringLiteral("whole"))
                         .arg(sounding)
                         .toUtf8());
    playedLog_.flush();
}

// Where the utterance's sound begins and ends, for the played log.
void SpeechOutput::markSound(Utterance &u, const char *pcm, qsizetype bytes)
{
    const auto *samples = reinterpret_cast<const qint16 *>(pcm);
    // The chunk's first sample number, counted after the dropped silence because markSound runs
    // before synthesised grows.
    const qint64 first = u.synthesised / 2;
    for (qsizetype i = 0; i < bytes / 2; ++i) {
        if (qAbs(int(samples[i])) > SoundingLevel) {
            if (u.firstSound < 0)
                u.firstSound = first + i;
            u.lastSound = first + i;
        }
    }
}

SpeechOutput::Utterance *SpeechOutput::find(quint64 utterance)
{
    for (Utterance &u : queue_)
        if (u.id == utterance)
            return &u;
    return nullptr;
}

void SpeechOutput::enqueue(quint64 utterance)
{
    Utterance u;
    u.id = utterance;
    queue_.push_back(std::move(u));
    pace_.start();
}

void SpeechOutput::append(quint64 utterance, const QByteArray &pcm)
{
    // Samples of an utterance no longer queued, as after stop, are dropped.
    if (Utterance *u = find(utterance)) {
        qsizetype from = 0;
        if (!u->leadDone) {
            const auto *samples = reinterpret_cast<const qint16 *>(pcm.constData());
            // At 22050 samples a second this is 22050 * 25 / 1000 = 551 samples.
            const qint64 most = qint64(sampleRate_) * MaxLeadMs / 1000;
            const qsizetype count = pcm.size() / 2;
            qsizetype i = 0;
            // leadDropped persists across chunks, so the limit holds for the utterance as a whole.
            while (i < count && u->leadDropped < most && qAbs(samples[i]) <= SilenceLevel) {
                ++i;
                ++u->leadDropped;
            }
            // Done only when the scan stopped inside this chunk; an all-quiet chunk under the
            // limit lets the next chunk continue it.
            u->leadDone = i < count;
            from = i * 2;
        }
        if (playedLog_.isOpen())
            markSound(*u, pcm.constData() + from, pcm.size() - from);
        u->pcm.append(pcm.constData() + from, pcm.size() - from);
        u->synthesised += pcm.size() - from;
        pump();
    }
}

void SpeechOutput::complete(quint64 utterance)
{
    if (Utterance *u = find(utterance)) {
        u->complete = true;
        pump();
    }
}

void SpeechOutput::stop()
{
    cutNow();
    // Only a started front utterance is reported as cut; waiting ones are dropped with no log
    // line.
    if (!queue_.empty() && queue_.front().started)
        ended(queue_.front(), true);
    queue_.clear();
    pace_.stop();
}

void SpeechOutput::pump()
{
    while (!queue_.empty()) {
        Utterance &u = queue_.front();
        // startUtterance waits for the first samples, not for enqueue.
        if (!u.started && u.pcm.size() > u.played) {
            u.started = true;
            startUtterance();
        }
        const qint64 waiting = u.pcm.size() - u.played;
        // Rounded down to whole samples: 7 bytes of room hands over 6.
        const qint64 bytes = qMin(waiting, room()) & ~qint64(1);
        if (bytes > 0) {
            if (!u.handing.isValid())
                u.handing.start();
            play(u.pcm.constData() + u.played, bytes);
            u.played += bytes;
            u.handed += bytes;
            u.handingMs = u.handing.elapsed();
            // Past 64 KiB handed over, the played bytes are removed so a long text does not keep
            // them all.
            if (u.played > (1 << 16)) {
                u.pcm.remove(0, u.played);
                u.played = 0;
            }
        }
        // An unfinished front utterance holds back every one behind it.
        if (!u.complete || u.played < u.pcm.size())
            return;
        ended(u, false);
        queue_.pop_front();
    }
    pace_.stop();
}
