#pragma once
// What the drill and flow tests share: a program with a current pupil (or none), typing into the
// focused control as a keyboard would, and reading what the sound player was told.
#include "EnginePeer.h"
#include "SpeechTestSupport.h"
#include "TestSupport.h"
#include "app/CORVINALE.h"
#include "app/f_SPK.h"
#include "exercises/FORM1b.h"
#include "exercises/FORM2.h"
#include "exercises/PROSEGUIRE2.h"
#include "exercises/TargetRandom.h"
#include "keyboard/CharacterNameTable.h"
#include "pupils/SFONDO8X6.h"

#include <QApplication>

struct DrillProgram {
    TestRuntimeFolder runtime;
    std::unique_ptr<EnginePeer> engine; // stands in for the speech engine once speech is on
    TestProgram p;
    Forms &forms;

    explicit DrillProgram(const QString &slot = QStringLiteral("3"),
                          const QString &name = QStringLiteral("ANNA"),
                          const QString &appPath = QCoreApplication::applicationDirPath())
        : p(appPath), forms(*p.forms)
    {
        SFONDO8X6 &archive = forms.get<SFONDO8X6>();
        archive.lblSN->setCaption(slot);
        archive.lblNome->setCaption(name);
        TargetRandom::For(forms).seed(12345);
    }

    void settle() { p.settle(); }
    FORM2 &drill() { return forms.get<FORM2>(); }
    bool loaded(const char *name) const { return forms.isLoaded(QString::fromLatin1(name)); }
    QString active() const
    {
        return forms.activeForm() ? forms.activeForm()->formName() : QString();
    }

    // The drill opened on a lesson, as the choice dialog opens it: lesson first, then Show.
    FORM2 &open(const QString &lesson = QStringLiteral("1"))
    {
        FORM2 &d = drill();
        if (!lesson.isNull())
            d.lblLezione->setCaption(lesson);
        d.Show();
        settle();
        return d;
    }
    // Free writing shown on the first keyboard, chosen in the main window's menu.
    FORM1b &showFreeWriting()
    {
        CORVINALE &main = forms.get<CORVINALE>();
        main.mnuFileT1->setChecked(true);
        main.mnuFileT2->setChecked(false);
        FORM1b &w = forms.get<FORM1b>();
        w.Show();
        settle();
        return w;
    }

    QWidget *focused()
    {
        Form *f = forms.activeForm();
        if (!f)
            return nullptr;
        return f->focusWidget() ? f->focusWidget() : f;
    }

    // A key pressed and released on the focused control of the active window.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &text = QString())
    {
        QWidget *w = focused();
        QTest::sendKeyEvent(QTest::Press, w, k, text, m);
        QTest::sendKeyEvent(QTest::Release, focused() ? focused() : w, k, text, m);
    }
    // One character typed, as the keyboard sends it ("®" is the Enter key).
    void type(QChar c)
    {
        if (c == QChar(0x00AE)) {
            key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            return;
        }
        const int code = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        key(Qt::Key(code), Qt::NoModifier, QString(c));
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            type(c);
    }
    // The character the drill asks for, typed.
    QString typeTarget()
    {
        const QString t = drill().txtE->Text();
        type(t.at(0));
        return t;
    }

    // Speech switched on or off as the speech settings window does it.
    void speech(bool on, bool keyboardOnly = false)
    {
        SwitchSpeech(forms, engine, on);
        forms.get<f_SPK>().cmdFinestra->setBackColor(keyboardOnly ? vb::vbGreen : vb::vbGrey);
    }
    void controlNamesSpoken(bool on)
    {
        forms.get<f_SPK>().cmdEtichette->setBackColor(on ? vb::vbGreen : vb::vbGrey);
    }
    // The commands the engine received since the last call.
    QStringList said() { return engine ? engine->take() : QStringList(); }
    static QString NameOf(const QString &c) { return LookUpCharacterName(c).value_or(QString()); }
    void soundSignals(bool on) { forms.get<CORVINALE>().mnuAudioSegAcu->setChecked(on); }

    QStringList orders() { return forms.get<SFONDO8X6>().MMControl1->orders(); }
    // The file the player opened last, as its literal ("\Errore.WAV"), or empty.
    QString lastSound()
    {
        const QStringList all = orders();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (it->startsWith(QLatin1String("FileName=")))
                return QStringLiteral("\\") + it->section(QLatin1Char('/'), -1);
        return QString();
    }

    QString stored(const QString &key) const
    {
        return p.stored(QStringLiteral("FORM2"), key, QStringLiteral("<none>"));
    }
    void store(const QString &key, const QString &value)
    {
        p.settings->SaveSetting(QStringLiteral("FORM2"), key, value);
    }

    PROSEGUIRE2 &summary() { return forms.get<PROSEGUIRE2>(); }
    QStringList boxes() { return summary().boxCaptions(); }
    QList<int> redBoxes()
    {
        QList<int> red;
        for (int k = 1; k <= 20; ++k)
            if (summary().box(k).BackColor() == 0x000000C0)
                red << k;
        return red;
    }
};
