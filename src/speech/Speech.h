#pragma once
// The program's only road to speech: the client of the speech engine program qrx. Every window
// speaks through SaySentence; the speech settings window starts and ends the engine.
//
// The engine is commanded with bracketed text commands, one per execute, over the conversation
// held by the speech settings window's hidden link label. Until that window has pointed the
// client at its link label, every command fails.
#include <QString>

class Forms;
class Label;

// When speech is on: stop the sentence being spoken, send the three voice values, speak the text.
void SaySentence(Forms &forms, const QString &text);

// Speaks a text: "," is appended unless it ends in ".", ",", "?" or "!"; under 100 characters
// it goes by the engine's memory slot, otherwise through the long-text file. A failure shows the
// speech failure message.
void Speak(Forms &forms, const QString &text);
// Sends "[stop qrx]"; every failure is ignored.
void StopSpeech(Forms &forms);
// Sends volume, pitch and rate from the speech settings window's three sliders; every failure is
// ignored and the next command is sent all the same.
void SendVoiceParameters(Forms &forms);

// Points the client at the link label that carries the conversation.
void SetLinkLabel(Forms &forms, Label *link);
// Opens the conversation with this user's engine, starting the engine program beside the
// executable (argument "1", not waited for) when none is running. False after the start failure
// message.
bool StartEngine(Forms &forms);
// Sends "[down qrx]"; true when the engine accepted it. No message.
bool ShutDownEngine(Forms &forms);
// Writes the engine's INI file "QRX.INI" into WindowsDirectory().
void WriteEngineIni();
// The folder that takes the engine's INI file: the user's configuration folder, ending in the
// separator.
QString WindowsDirectory();

// The three parts of the speech failure message and the engine start failure message, as shown.
QString SpeechFailureMessage();
QString EngineStartFailureMessage(const QString &enginePath);
// The engine start failure when the engine's working folder cannot be used.
QString EngineFolderFailureMessage(const QString &folder);
