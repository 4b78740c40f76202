#include "UnloadAllForms.h"

#include "common/Forms.h"
#include "pupils/PlaySoundFile.h"
#include "pupils/SFONDO8X6.h"

const QStringList &ExitOrder()
{
    static const QStringList order = {
        QStringLiteral("CORVINALE"),   QStringLiteral("AIUTO"),      QStringLiteral("AVVIO"),
        QStringLiteral("Avviso"),      QStringLiteral("FORM1"),      QStringLiteral("FORM1b"),
        QStringLiteral("FORM2"),       QStringLiteral("GUIDA"),      QStringLiteral("INFORMAZIONISU"),
        QStringLiteral("LEZIONI"),     QStringLiteral("LOGO"),       QStringLiteral("LOGO2"),
        QStringLiteral("PROSEGUIRE"),  QStringLiteral("PROSEGUIRE2"), QStringLiteral("SCELTA1o2"),
        QStringLiteral("TASTIERA"),    QStringLiteral("STATISTICHE"), QStringLiteral("f_SPK"),
        QStringLiteral("SFONDO8X6"),   QStringLiteral("METTIVIA"),
    };
    return order;
}

void UnloadAllForms(Forms &forms)
{
    forms.setMousePointer(11);
    PlaySoundFile(forms, QStringLiteral("\\Avviso1.WAV"));
    // The goodbye sound may finish after the windows have gone: its player outlives the archive
    // window, and the program ends when the sound has.
    MMControl *player = forms.get<SFONDO8X6>().MMControl1;
    player->setParent(nullptr);
    forms.beginExit();
    for (const QString &name : ExitOrder())
        forms.Unload(name);
    const int linger = qBound(0, int(player->remainingMs()), 1500);
    forms.endProgram(linger, [player] { delete player; });
}
