#pragma once
// What the help window's tests share: a program with a current pupil slot, the help window opened
// the way a window opens it, and what the program's sound player was asked to play.
#include "EnginePeer.h"
#include "SpeechTestSupport.h"
#include "TestSupport.h"
#include "app/CORVINALE.h"
#include "app/f_SPK.h"
#include "help/AIUTO.h"
#include "help/HelpTopics.h"
#include "help/ShowHelpTopic.h"
#include "pupils/SFONDO8X6.h"

#include <QSettings>
#include <map>

struct HelpProgram : TestProgram {
    void setPupilSlot(const QString &slot) { forms->get<SFONDO8X6>().lblSN->setCaption(slot); }
    void store(const QString &key, const QString &value)
    {
        settings->SaveSetting(QStringLiteral("AIUTO"), key, value);
    }
    // The help window showing the main window's topic, active.
    AIUTO &openHelp(const HelpTopic &topic = MainWindowHelpTopic())
    {
        ShowHelpTopic(*forms, topic);
        settle();
        return forms->get<AIUTO>();
    }
    bool helpLoaded() const { return forms->isLoaded(QStringLiteral("AIUTO")); }
    // Everything section "AIUTO" holds in the file, as the next run would read it.
    std::map<QString, QString> helpSection() const
    {
        QSettings ini(settings->filePath(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("AIUTO"));
        std::map<QString, QString> all;
        for (const QString &key : ini.childKeys())
            all[key] = ini.value(key).toString();
        return all;
    }
    // How many times the sound player was given this file to open.
    int plays(const QString &literal)
    {
        const QString order = QStringLiteral("FileName=") + forms->programFile(literal);
        return int(forms->get<SFONDO8X6>().MMControl1->orders().count(order));
    }
    void setSpeech(bool on) { forms->get<f_SPK>().Command1->setEnabled(!on); }
    void setKeyboardOnly(bool on)
    {
        f_SPK &spk = forms->get<f_SPK>();
        spk.cmdFinestra->setBackColor(on ? vb::vbGreen : vb::vbGrey);
        spk.cmdFinestra->setCaption(on ? QStringLiteral("T") : QStringLiteral("M"));
    }
    void setControlNamesSpoken(bool on)
    {
        forms->get<f_SPK>().cmdEtichette->setBackColor(on ? vb::vbGreen : vb::vbGrey);
    }
    void setSoundSignals(bool on) { forms->get<CORVINALE>().mnuAudioSegAcu->setChecked(on); }
};

// A help program whose speech goes to a stand-in engine that records what it is told.
struct SpeakingHelpProgram : HelpProgram {
    TestRuntimeFolder runtime;
    std::unique_ptr<EnginePeer> engine;

    void speech(bool on) { SwitchSpeech(*forms, engine, on); }
    // The commands the engine received since the last call.
    QStringList said() { return engine ? engine->take() : QStringList(); }
};

// Closes every modal message box that comes up while it lives: with speech on and no engine to
// speak, each sentence that could not be said is reported in one.
struct MessageBoxCloser {
    QTimer timer;
    int closed = 0;
    MessageBoxCloser()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++closed;
                box->done(0);
            }
        });
        timer.start(20);
    }
};

using Section = std::map<QString, QString>;
Q_DECLARE_METATYPE(Section)
