/*
 * Carries out one parsed command at a time against the engine's state: named memory slots, the
 * current voice values and the synthesizer and output pair. A text goes to the Synthesizer, whose
 * utterance number is queued on the SpeechOutput; the constructor wires the synthesizer's audio
 * and finished signals to the output, so the samples reach that queued utterance. Voice values are
 * taken by each text when it is spoken, so they affect only later texts.
 */
#include "Engine.h"

#include "EngineCommand.h"
#include "SpeechOutput.h"
#include "Synthesizer.h"

namespace {
// The long-text file is never taken beyond this.
constexpr qint64 MaxLongTextBytes = 1 << 20;
} // namespace

Engine::Engine(Synthesizer &synthesizer, SpeechOutput &output, QObject *parent)
    : QObject(parent), synthesizer_(synthesizer), output_(output)
{
    connect(&synthesizer_, &Synthesizer::audio, &output_, &SpeechOutput::append);
    connect(&synthesizer_, &Synthesizer::finished, &output_, &SpeechOutput::complete);
    const QString logPath = qEnvironmentVariable("MARELO_SPEECH_LOG");
    if (!logPath.isEmpty()) {
        log_.setFileName(logPath);
        log_.open(QIODevice::WriteOnly | QIODevice::Append);
    }
}

void Engine::log(const QString &command)
{
    if (!log_.isOpen())
        return;
    QString line = command;
    // Escaping keeps every command on one log line even when its text holds line breaks.
    line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    line.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    log_.write((line + QLatin1Char('\n')).toUtf8());
    log_.flush();
}

void Engine::speak(const QString &text)
{
    // Enqueued before any samples can arrive, since the synthesizer's audio comes through queued
    // calls; samples of an unqueued utterance would be dropped.
    output_.enqueue(synthesizer_.speak(text, voice_));
}

void Engine::stop()
{
    synthesizer_.cancelAll();
    // The synthesizer is cancelled first, so no samples are made for the utterances the output
    // then drops.
    output_.stop();
}

bool Engine::readLongText(QString &text)
{
    // The working folder is the user's own runtime folder; only this one file is read there.
    QFile file(EngineCommand::longTextFile());
    // Opened by a relative name, so it is found in the current working folder; a file over the
    // limit is refused, not read in part.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxLongTextBytes)
        return false;
    text = QString::fromUtf8(file.readAll());
    // Trailing line breaks are trimmed: "ciao\r\n" is spoken as "ciao".
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return true;
}

Engine::Answer Engine::execute(const QString &command)
{
    log(command);
    const EngineCommand c = EngineCommand::parse(command);
    using K = EngineCommand::Kind;
    switch (c.kind) {
    case K::Stop:
        stop();
        return Answer::Accepted;
    case K::Unload:
        // Unloading a slot that was never filled is still accepted.
        slots_.erase(c.slot);
        return Answer::Accepted;
    case K::SynMem:
        // An existing slot is overwritten.
        slots_[c.slot] = c.text;
        return Answer::Accepted;
    case K::PlayMem: {
        const auto it = slots_.find(c.slot);
        if (it == slots_.end())
            return Answer::Refused;
        speak(it->second);
        return Answer::Accepted;
    }
    case K::SynDir: {
        QString text;
        if (!readLongText(text))
            return Answer::Refused;
        speak(text);
        return Answer::Accepted;
    }
    case K::Volume:
        voice_.volume = c.number;
        return Answer::Accepted;
    case K::Pitch:
        voice_.pitch = c.number;
        return Answer::Accepted;
    case K::Rate:
        voice_.rate = c.number;
        return Answer::Accepted;
    case K::Down:
        stop();
        // AcceptedAndEnd tells the server to close after answering.
        return Answer::AcceptedAndEnd;
    case K::Invalid:
        break;
    }
    return Answer::Refused;
}
