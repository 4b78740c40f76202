#pragma once
// Where the engine's utterances go, one after the other, at the pace of real speech: the sound
// card, or numbered WAV files that hold exactly what would have been heard. stop() ends the
// utterance being heard at once and drops the ones waiting. The silence that espeak-ng puts before
// some words (about 11 ms before "di" or "gi") is dropped, up to 25 ms, so that a name is heard as
// soon after the key as any other.
//
// When MARELO_SPEECH_PLAYED_LOG names a file, one line is appended to it for every utterance that
// ends, heard whole or cut:
//     <number> <bytes synthesised (leading silence dropped)> <bytes handed to the output> <ms from
//     its first bytes handed over to its last> whole|cut <bytes from its first sample louder than
//     SoundingLevel to its last>
// so that speech handed over more slowly than it is heard shows at once, and so that how long an
// utterance is heard can be held against the sound itself, without the pause espeak-ng closes it
// with.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <deque>

class SpeechOutput : public QObject {
    Q_OBJECT
public:
    // A sample louder than this (in either direction) is sound, not the quiet around it.
    static constexpr int SoundingLevel = 300;

    explicit SpeechOutput(int sampleRate, QObject *parent = nullptr);

    // An utterance to be heard after those already queued.
    void enqueue(quint64 utterance);
    // Its samples (16-bit mono), as they are made; samples of an utterance not queued are dropped.
    void append(quint64 utterance, const QByteArray &pcm);
    // No more samples will come for it.
    void complete(quint64 utterance);
    void stop();
    // Some utterance is still waiting to be heard, or being heard.
    bool busy() const { return !queue_.empty(); }

protected:
    int sampleRate() const { return sampleRate_; }
    // How many bytes the output takes now.
    virtual qint64 room() = 0;
    // The first samples of an utterance are here.
    virtual void startUtterance() = 0;
    virtual void play(const char *data, qint64 bytes) = 0;
    // The utterance has been heard to its end, or was cut.
    virtual void endUtterance(bool cut) = 0;
    // Whatever the output still holds is dropped.
    virtual void cutNow() {}

private:
    struct Utterance {
        quint64 id = 0;
        QByteArray pcm;
        qsizetype played = 0;
        bool complete = false;
        bool started = false;
        qint64 synthesised = 0;
        // Leading silence dropped so far; done once the first sound has come.
        qint64 leadDropped = 0;
        bool leadDone = false;
        qint64 handed = 0;
        QElapsedTimer handing;
        qint64 handingMs = 0;
        // Sample numbers (after the leading silence) of the first and last sound; -1 before any.
        qint64 firstSound = -1;
        qint64 lastSound = -1;
    };
    Utterance *find(quint64 utterance);
    void markSound(Utterance &u, const char *pcm, qsizetype bytes);
    void pump();
    void ended(const Utterance &u, bool cut);

    int sampleRate_;
    std::deque<Utterance> queue_;
    QTimer pace_;
    QFile playedLog_;
};
