#include "Speech.h"

#include "EngineConversation.h"
#include "SpeechPaths.h"
#include "app/Switches.h"
#include "app/f_SPK.h"
#include "common/Forms.h"
#include "common/Label.h"
#include "common/MsgBox.h"
#include "common/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>

namespace {

// The memory slot that every text goes through, and where short and long texts part.
const QString MemorySlot = QStringLiteral("Id1");
constexpr int LongTextLength = 100;
// How long a freshly started engine may take to open its socket.
constexpr int EngineStartTimeoutMs = 5000;

// What the client keeps for one program: the reference to the link label. The conversation
// itself belongs to the label, so it ends when the label's window is unloaded.
class SpeechClient : public QObject {
public:
    explicit SpeechClient(Forms &forms) : QObject(&forms) { setObjectName(Name()); }
    QPointer<Label> link;
    // A speech failure is reported once: the box would otherwise give the focus back to a control
    // that speaks again, fails again and opens the box again, for ever.
    bool failureReported = false;

    static SpeechClient &of(Forms &forms)
    {
        QObject *found = forms.findChild<QObject *>(Name(), Qt::FindDirectChildrenOnly);
        if (auto *c = dynamic_cast<SpeechClient *>(found))
            return *c;
        return *new SpeechClient(forms);
    }

private:
    static QString Name() { return QStringLiteral("SpeechClient"); }
};

EngineConversation *Conversation(Forms &forms)
{
    Label *link = SpeechClient::of(forms).link;
    return link ? link->findChild<EngineConversation *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

bool Execute(Forms &forms, const QString &command)
{
    EngineConversation *c = Conversation(forms);
    if (!c)
        return false;
    // A conversation that ended (the engine answered one command too late) is opened again to
    // the running engine before the command counts as failed.
    if (!c->isOpen() && !c->open(speech::SocketPath()))
        return false;
    return c->execute(command);
}

QString WithFinalComma(const QString &text)
{
    if (text.isEmpty() || text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char(',')) ||
        text.endsWith(QLatin1Char('?')) || text.endsWith(QLatin1Char('!')))
        return text;
    return text + QLatin1Char(',');
}

bool WriteLongText(const QString &text)
{
    const QString path = speech::LongTextFile();
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray line = (text + QStringLiteral("..\r\n")).toUtf8();
    const bool written = file.write(line) == line.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool SendText(Forms &forms, const QString &text)
{
    if (!Execute(forms, QStringLiteral("[stop qrx]")))
        return false;
    if (!Execute(forms, QStringLiteral("[unload ") + MemorySlot + QLatin1Char(']')))
        return false;
    if (text.size() < LongTextLength) {
        if (!Execute(forms, QStringLiteral("[synmem #") + text + QStringLiteral("# ") + MemorySlot +
                                QLatin1Char(']')))
            return false;
        return Execute(forms, QStringLiteral("[playmem ") + MemorySlot + QLatin1Char(']'));
    }
    if (!WriteLongText(text))
        return false;
    // From here on nothing is reported.
    const QString old = speech::OldOutputFile();
    if (!old.isEmpty())
        QFile::remove(old);
    Execute(forms, QStringLiteral("[syndir Infile.spk ]"));
    return true;
}

QString EnginePath(Forms &forms)
{
    return forms.programFile(QStringLiteral("\\") + speech::EngineProgramName());
}

bool LaunchEngine(const QString &program)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("1")});
    process.setWorkingDirectory(speech::RuntimeFolder());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

QString SpeechFailureMessage()
{
    return QStringLiteral("Impossibile sintetizzare il testo o impostare parametri di sintesi: \r\n"
                          "controllare che il modulo sintetizzatore vocale \r\n"
                          "sia presente e correttamente configurato");
}

QString EngineFolderFailureMessage(const QString &folder)
{
    return QStringLiteral("E' impossibile avviare la sintesi vocale.\r\n"
                          "La cartella di lavoro della sintesi vocale:\r\n\"") +
           folder +
           QStringLiteral("\"\r\n"
                          "non si può usare: deve essere una cartella tua,\r\n"
                          "in cui si possa scrivere.");
}

QString EngineStartFailureMessage(const QString &enginePath)
{
    return QStringLiteral("E' impossibile avviare la sintesi vocale.\r\n"
                          "Assicurati che il file \"QRX.EXE\"\r\n"
                          "sia installato nella posizione:\r\n\"") +
           enginePath +
           QStringLiteral("\"\r\n"
                          "\r\n"
                          "La versione con sintesi vocale è\r\n"
                          "distribuita unitamente a Lettorix,\r\n"
                          "richiedi gratuitamente il CD-ROM");
}

void SaySentence(Forms &forms, const QString &text)
{
    if (!SpeechOn(forms))
        return;
    StopSpeech(forms);
    SendVoiceParameters(forms);
    Speak(forms, text);
}

void Speak(Forms &forms, const QString &text)
{
    SpeechClient &client = SpeechClient::of(forms);
    if (SendText(forms, WithFinalComma(text))) {
        client.failureReported = false;
        return;
    }
    if (client.failureReported)
        return;
    client.failureReported = true;
    // The speech failure box has no title.
    vb::MsgBox(forms, SpeechFailureMessage(), vb::vbExclamation, QString());
}

void StopSpeech(Forms &forms)
{
    Execute(forms, QStringLiteral("[stop qrx]"));
}

void SendVoiceParameters(Forms &forms)
{
    // Each value is read at the moment it is sent.
    Execute(forms, QStringLiteral("[vol %1]").arg(forms.get<f_SPK>().Slider1->value()));
    Execute(forms, QStringLiteral("[pit %1]").arg(forms.get<f_SPK>().Slider2->value()));
    Execute(forms, QStringLiteral("[rate %1]").arg(forms.get<f_SPK>().Slider3->value()));
}

void SetLinkLabel(Forms &forms, Label *link)
{
    SpeechClient::of(forms).link = link;
}

bool StartEngine(Forms &forms)
{
    const QString program = EnginePath(forms);
    bool opened = false;
    if (Label *link = SpeechClient::of(forms).link) {
        delete link->findChild<EngineConversation *>(QString(), Qt::FindDirectChildrenOnly);
        auto *conversation = new EngineConversation(link);
        const QString socket = speech::SocketPath();
        // An engine of this user already running is used as it is: one engine at most.
        opened = !socket.isEmpty() &&
                 (conversation->open(socket) ||
                  (LaunchEngine(program) && conversation->open(socket, EngineStartTimeoutMs)));
    }
    if (opened) {
        SpeechClient::of(forms).failureReported = false;
        return true;
    }
    // Where the engine's working folder is what fails, the message names the folder rather than
    // an engine program that is there.
    const QString folder = speech::RuntimeFolder();
    vb::MsgBox(forms,
               folder.isEmpty() ? EngineFolderFailureMessage(speech::RuntimeFolderPath())
                                : EngineStartFailureMessage(program),
               vb::vbOKOnly, QStringLiteral("ATTENZIONE!"));
    return false;
}

bool ShutDownEngine(Forms &forms)
{
    return Execute(forms, QStringLiteral("[down qrx]"));
}

void WriteEngineIni()
{
    const QString folder = WindowsDirectory();
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("QRX.INI"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write("[data]\r\n"
               "data_path=\\Lettorix\r\n"
               "\r\n"
               "[Font]\r\n"
               "font_number=3\r\n");
}

QString WindowsDirectory()
{
    return SettingsStore::ConfigFolder();
}
