#pragma once
// What the engine does with each command it receives (see EngineCommand.h): memory slots, the
// voice values for the next texts, speaking, stopping, ending. When MARELO_SPEECH_LOG names a
// file, every command received is appended to it, one per line (a line break inside a command is
// written as \n or \r).
#include "VoiceMapping.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <map>

class Synthesizer;
class SpeechOutput;

class Engine : public QObject {
    Q_OBJECT
public:
    enum class Answer { Accepted, Refused, AcceptedAndEnd };

    Engine(Synthesizer &synthesizer, SpeechOutput &output, QObject *parent = nullptr);

    Answer execute(const QString &command);

private:
    void log(const QString &command);
    void speak(const QString &text);
    void stop();
    static bool readLongText(QString &text);

    Synthesizer &synthesizer_;
    SpeechOutput &output_;
    std::map<QString, QString> slots_;
    VoiceValues voice_;
    QFile log_;
};
