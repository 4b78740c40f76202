#pragma once
// The Italian voice: libespeak-ng, driven from one worker thread of its own so that the engine
// keeps answering commands while it synthesises. espeak-ng is initialised once for the process
// (initialising it again hangs) and never ends the process on a missing data folder.
//
// Each text becomes one utterance with its own number. Its samples (16-bit mono PCM) arrive
// through audio() in the engine's thread, then finished(). cancelAll() drops every utterance
// queued or under way: espeak-ng cannot be interrupted from outside, so the synthesis callback
// asks to stop at its next buffer of samples.
#include "VoiceMapping.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class Synthesizer : public QObject {
    Q_OBJECT
public:
    explicit Synthesizer(QObject *parent = nullptr);
    ~Synthesizer() override;

    // Starts the worker and initialises espeak-ng with the Italian voice; false when it could not.
    bool start();
    int sampleRate() const { return sampleRate_; }

    // Queues a text; returns its utterance number.
    quint64 speak(const QString &text, const VoiceValues &voice);
    void cancelAll();

    // What espeak-ng's callback gets with each buffer, and where it hands the samples: false asks
    // espeak-ng to stop this synthesis.
    struct Running {
        Synthesizer *self;
        quint64 utterance;
    };
    bool deliver(quint64 utterance, const short *samples, int count);

signals:
    void audio(quint64 utterance, const QByteArray &pcm);
    void finished(quint64 utterance);

private:
    struct Job {
        quint64 utterance;
        QByteArray text; // UTF-8, zero-terminated
        VoiceValues voice;
    };

    void run();
    void synthesise(const Job &job);

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool quit_ = false;
    // Utterances numbered below this are dropped.
    std::atomic<quint64> keepFrom_{0};
    quint64 next_ = 1;
    int sampleRate_ = 0;
};
