#include "UnloadAllForms.h"

#include "app/f_SPK.h"
#include "common/Forms.h"
#include "common/SettingsStore.h"
#include "pupils/PlaySoundFile.h"
#include "pupils/SFONDO8X6.h"

const QStringList &ExitOrder()
{
    static const QStringList order = {
        QStringLiteral("CORVINALE"),      QStringLiteral("AIUTO"),
        QStringLiteral("AVVIO"),          QStringLiteral("Avviso"),
        QStringLiteral("FORM1"),          QStringLiteral("FORM1b"),
        QStringLiteral("FORM2"),          QStringLiteral("GUIDA"),
        QStringLiteral("INFORMAZIONISU"), QStringLiteral("LEZIONI"),
        QStringLiteral("LOGO"),           QStringLiteral("LOGO2"),
        QStringLiteral("PROSEGUIRE"),     QStringLiteral("PROSEGUIRE2"),
        QStringLiteral("SCELTA1o2"),      QStringLiteral("TASTIERA"),
        QStringLiteral("STATISTICHE"),    QStringLiteral("f_SPK"),
        QStringLiteral("SFONDO8X6"),      QStringLiteral("METTIVIA"),
    };
    return order;
}

void UnloadAllForms(Forms &forms)
{
    forms.setMousePointer(11);
    PlaySoundFile(forms, QStringLiteral("\\Avviso1.WAV"));
    // The goodbye sound may finish after the windows have gone: its player outlives the archive
    // window, and the program ends when the sound has (or goes with the program object).
    MMControl *player = forms.get<SFONDO8X6>().MMControl1;
    player->setParent(&forms);
    forms.beginExit();
    const QString speech = QString::fromLatin1(f_SPK::FormName);
    {
        // Each window stores its settings as it goes; they reach the file in one write once the
        // last has gone, so that a large file is written once, and a stop in the middle of the
        // exit leaves the file as it was. The speech settings window stores its own with them,
        // but stays until the write is over, so that a failure is said aloud.
        SettingsStore::Deferral oneWrite(forms.settings());
        for (const QString &name : ExitOrder()) {
            if (name != speech)
                forms.Unload(name);
            else if (auto *spk = dynamic_cast<f_SPK *>(forms.find(speech)))
                spk->StoreSettings();
        }
    }
    // Settings another program's lock has kept from the file until now: written if the lock is
    // free by now, else the pupil is told they are not saved.
    forms.settings().lastChance();
    forms.Unload(speech);
    const int linger = qBound(0, int(player->remainingMs()), 1500);
    forms.endProgram(linger, [player] { delete player; });
}
