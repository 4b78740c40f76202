/*
 * Runs espeak-ng on one worker thread and turns texts into numbered utterances. speak queues a job
 * under the mutex and returns its number at once; the worker synthesises jobs in order, and each
 * buffer of samples and each finish are posted back to this object's thread as audio and finished.
 * start must succeed before speak is used. cancelAll drops queued jobs and makes the worker and
 * the callback skip every utterance numbered below next_.
 */
#include "Synthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <future>

namespace {
// Samples are handed over in buffers of this many milliseconds.
constexpr int BufferMs = 20;

int SynthCallback(short *samples, int count, espeak_EVENT *events)
{
    // user_data is the Running passed to espeak_Synth; without it synthesis just goes on.
    auto *running = static_cast<Synthesizer::Running *>(events ? events->user_data : nullptr);
    if (!running)
        return 0;
    // Returning 1 ends this synthesis.
    return running->self->deliver(running->utterance, samples, count) ? 0 : 1;
}
} // namespace

Synthesizer::Synthesizer(QObject *parent) : QObject(parent) {}

Synthesizer::~Synthesizer()
{
    cancelAll();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

bool Synthesizer::start()
{
    std::promise<int> ready;
    std::future<int> rate = ready.get_future();
    worker_ = std::thread([this, &ready] {
        // In synchronous mode the samples come through the callback on this thread;
        // espeakINITIALIZE_DONT_EXIT asks espeak-ng not to end the process on an error.
        const int sr = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, BufferMs, nullptr,
                                         espeakINITIALIZE_DONT_EXIT);
        if (sr <= 0 || espeak_SetVoiceByName("it") != EE_OK) {
            ready.set_value(0);
            return;
        }
        espeak_SetSynthCallback(&SynthCallback);
        ready.set_value(sr);
        run();
        espeak_Terminate();
    });
    // Blocks until the worker reports the rate or failure; on failure the thread has already
    // returned, so join ends at once.
    sampleRate_ = rate.get();
    if (sampleRate_ <= 0) {
        worker_.join();
        return false;
    }
    return true;
}

quint64 Synthesizer::speak(const QString &text, const VoiceValues &voice)
{
    Job job{next_++, text.toUtf8(), voice};
    // espeak_Synth takes the text as a NUL-terminated string.
    job.text.append('\0');
    const quint64 utterance = job.utterance;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return utterance;
}

void Synthesizer::cancelAll()
{
    // With next_ at 5, utterances 0 to 4 become stale.
    keepFrom_ = next_;
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

void Synthesizer::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A skipped job still reports finished; complete ignores a number the output no longer
        // holds.
        if (job.utterance >= keepFrom_)
            synthesise(job);
        const quint64 done = job.utterance;
        QMetaObject::invokeMethod(
            this, [this, done] { emit finished(done); }, Qt::QueuedConnection);
    }
}

void Synthesizer::synthesise(const Job &job)
{
    // Set per job, so each text keeps the voice values it was spoken with.
    espeak_SetParameter(espeakVOLUME, VolumeRange.map(job.voice.volume), 0);
    espeak_SetParameter(espeakPITCH, PitchRange.map(job.voice.pitch), 0);
    espeak_SetParameter(espeakRATE, RateRange.map(job.voice.rate), 0);
    Running running{this, job.utterance};
    // espeakENDPAUSE adds a pause after the text; the call returns when synthesis ends or the
    // callback stops it.
    espeak_Synth(job.text.constData(), size_t(job.text.size()), 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, &running);
}

bool Synthesizer::deliver(quint64 utterance, const short *samples, int count)
{
    // Returning false ends synthesis of a cancelled text part way.
    if (utterance < keepFrom_)
        return false;
    if (samples && count > 0) {
        // Copied, two bytes per sample, since the posted lambda runs later on another thread.
        QByteArray pcm(reinterpret_cast<const char *>(samples), qsizetype(count) * 2);
        QMetaObject::invokeMethod(
            this, [this, utterance, pcm] { emit audio(utterance, pcm); }, Qt::QueuedConnection);
    }
    return true;
}
