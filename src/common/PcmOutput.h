#pragma once
// Plays 16-bit PCM on the desktop's sound server (PulseAudio, or PipeWire's PulseAudio service)
// through one stream that stays open between sounds. Sound is pushed to the server the moment it
// is handed over and starts at once; a stop drops what the server still holds without closing the
// stream. Without a sound server, or with a format it cannot take, nothing is heard and nothing is
// reported.
//
// Qt's audio sink is not used here: it reopens its stream at every stop, asking each time for the
// buffer it was granted the time before, and the server grants less at every reopening until the
// stream takes about a millisecond of sound at a time and speech comes out in pieces; its pull
// mode adds a 20 ms timer before the first sample; and a stream that has run dry waits for more
// sound than the sink lets a client write, so a short sound could stay silent.
#include <QByteArray>
#include <QElapsedTimer>
#include <memory>

class PcmOutput {
public:
    // bufferMs: how much sound the server is asked to hold ahead of what is heard.
    explicit PcmOutput(int bufferMs = 100);
    ~PcmOutput();
    PcmOutput(const PcmOutput &) = delete;
    PcmOutput &operator=(const PcmOutput &) = delete;

    // A whole sound from its start, cutting what was playing.
    void play(const QByteArray &pcm, int sampleRate, int channels);
    // Cuts whatever plays.
    void stop();
    bool playing() const;
    // Microseconds of the sound started last that have been played.
    qint64 playedUSecs() const;

    // For a caller that paces its own samples (the speech engine): open() makes the stream ready
    // for this format and is true when the server takes it; room() is how many bytes the server
    // asks for now, and write() hands sound over (it takes all of it). Sound written to a stream
    // that has run dry starts at once.
    bool open(int sampleRate, int channels);
    qint64 room() const;
    qint64 write(const char *data, qint64 bytes);

    // Bytes handed to the server since this output was made, for the program's own checks.
    qint64 bytesWritten() const { return written_; }

    struct Server;

private:
    int bufferMs_;
    std::unique_ptr<Server> server_;
    QElapsedTimer failedAt_;
    qint64 written_ = 0;
    QElapsedTimer soundClock_;
    qint64 soundUSecs_ = 0;
};
