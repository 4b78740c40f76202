#include "PcmOutput.h"

#include <pulse/pulseaudio.h>

namespace {
// After a failed connection the server is not asked again before this.
constexpr int RetryMs = 2000;
} // namespace

// The connection to the sound server and the one playback stream, served by a thread of
// libpulse's own; everything that touches them holds that thread's lock.
struct PcmOutput::Server {
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    int rate = 0;
    int channels = 0;
    qint64 bufferBytes = 0;
    // The stream is playing: set when it is started, cleared when it runs dry or is flushed.
    bool started = false;

    struct Lock {
        pa_threaded_mainloop *loop;
        explicit Lock(pa_threaded_mainloop *l) : loop(l) { pa_threaded_mainloop_lock(loop); }
        ~Lock() { pa_threaded_mainloop_unlock(loop); }
    };

    static void signal(void *self) { pa_threaded_mainloop_signal(static_cast<Server *>(self)->loop, 0); }

    ~Server()
    {
        if (!loop)
            return;
        {
            Lock lock(loop);
            closeStream();
            if (context) {
                pa_context_disconnect(context);
                pa_context_unref(context);
                context = nullptr;
            }
        }
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
    }

    bool connect()
    {
        loop = pa_threaded_mainloop_new();
        if (!loop)
            return false;
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Marelo");
        if (!context)
            return false;
        pa_context_set_state_callback(
            context, [](pa_context *, void *self) { signal(self); }, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop) < 0)
            return false;
        Lock lock(loop);
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY)
                return true;
            if (!PA_CONTEXT_IS_GOOD(state))
                return false;
            pa_threaded_mainloop_wait(loop);
        }
    }

    // With the lock held.
    bool ready() const
    {
        return context && pa_context_get_state(context) == PA_CONTEXT_READY && stream &&
               pa_stream_get_state(stream) == PA_STREAM_READY;
    }

    // With the lock held.
    void closeStream()
    {
        if (!stream)
            return;
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        started = false;
    }

    // With the lock held.
    bool openStream(int sampleRate, int channelCount, int bufferMs)
    {
        closeStream();
        const pa_sample_spec format{PA_SAMPLE_S16LE, uint32_t(sampleRate), uint8_t(channelCount)};
        if (!pa_sample_spec_valid(&format))
            return false;
        stream = pa_stream_new(context, "Marelo", &format, nullptr);
        if (!stream)
            return false;
        pa_stream_set_state_callback(
            stream, [](pa_stream *, void *self) { signal(self); }, this);
        pa_stream_set_underflow_callback(
            stream, [](pa_stream *, void *self) { static_cast<Server *>(self)->started = false; },
            this);
        // The same length is asked for every time; the server holds no more than that ahead of
        // what is heard, so a stop is heard at once.
        bufferBytes = qint64(pa_usec_to_bytes(pa_usec_t(bufferMs) * 1000, &format));
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(bufferBytes);
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0)
            return false;
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(stream);
            if (state == PA_STREAM_READY)
                break;
            if (!PA_STREAM_IS_GOOD(state))
                return false;
            pa_threaded_mainloop_wait(loop);
        }
        rate = sampleRate;
        channels = channelCount;
        return true;
    }
};

PcmOutput::PcmOutput(int bufferMs) : bufferMs_(bufferMs) {}

PcmOutput::~PcmOutput() = default;

bool PcmOutput::open(int sampleRate, int channels)
{
    if (server_) {
        Server::Lock lock(server_->loop);
        if (server_->ready() && server_->rate == sampleRate && server_->channels == channels)
            return true;
        if (server_->context && pa_context_get_state(server_->context) == PA_CONTEXT_READY &&
            server_->openStream(sampleRate, channels, bufferMs_))
            return true;
    }
    // No server yet, or it went away: ask again, but not at every sample.
    if (failedAt_.isValid() && failedAt_.elapsed() < RetryMs)
        return false;
    server_.reset();
    auto server = std::make_unique<Server>();
    bool ok = server->connect();
    if (ok) {
        Server::Lock lock(server->loop);
        ok = server->openStream(sampleRate, channels, bufferMs_);
    }
    if (!ok) {
        failedAt_.start();
        return false;
    }
    failedAt_.invalidate();
    server_ = std::move(server);
    return true;
}

qint64 PcmOutput::room() const
{
    if (!server_)
        return 0;
    Server::Lock lock(server_->loop);
    if (!server_->ready())
        return 0;
    const size_t writable = pa_stream_writable_size(server_->stream);
    const qint64 asked = writable == size_t(-1) ? 0 : qint64(writable);
    // A stream that has run dry takes a whole buffer at once, whether or not the server has
    // asked for it yet.
    return server_->started ? asked : qMax(asked, server_->bufferBytes);
}

qint64 PcmOutput::write(const char *data, qint64 bytes)
{
    if (!server_ || bytes <= 0)
        return 0;
    Server::Lock lock(server_->loop);
    if (!server_->ready() ||
        pa_stream_write(server_->stream, data, size_t(bytes), nullptr, 0, PA_SEEK_RELATIVE) < 0)
        return 0;
    written_ += bytes;
    if (!server_->started) {
        // The server would wait for a full buffer before it plays a stream that has run dry: a
        // short sound would wait for ever, and a long one a little. It starts now.
        if (pa_operation *o = pa_stream_trigger(server_->stream, nullptr, nullptr))
            pa_operation_unref(o);
        server_->started = true;
    }
    return bytes;
}

void PcmOutput::stop()
{
    soundUSecs_ = 0;
    soundClock_.invalidate();
    if (!server_)
        return;
    Server::Lock lock(server_->loop);
    if (!server_->ready())
        return;
    if (pa_operation *o = pa_stream_flush(server_->stream, nullptr, nullptr))
        pa_operation_unref(o);
    server_->started = false;
}

void PcmOutput::play(const QByteArray &pcm, int sampleRate, int channels)
{
    stop();
    if (pcm.isEmpty() || !open(sampleRate, channels))
        return;
    // A sound of the program is short: it is handed over whole, and the server plays it through.
    if (write(pcm.constData(), pcm.size()) <= 0)
        return;
    soundUSecs_ = qint64(pcm.size()) / (2 * channels) * 1000000 / sampleRate;
    soundClock_.start();
}

bool PcmOutput::playing() const
{
    return soundUSecs_ > 0 && playedUSecs() < soundUSecs_;
}

qint64 PcmOutput::playedUSecs() const
{
    if (!soundClock_.isValid())
        return 0;
    return qMin(soundClock_.nsecsElapsed() / 1000, soundUSecs_);
}
