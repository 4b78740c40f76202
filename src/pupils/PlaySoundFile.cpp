/*
 * Sends the archive window's player the same sequence of orders for every sound: "close" first, so
 * whatever plays stops, then the settings, the path resolved by programFile, "Open" and "Play".
 */
#include "PlaySoundFile.h"

#include "common/Forms.h"
#include "pupils/SFONDO8X6.h"

void PlaySoundFile(Forms &forms, const QString &fileLiteral)
{
    MMControl &player = *forms.get<SFONDO8X6>().MMControl1;
    player.setCommand(QStringLiteral("close"));
    player.setNotify(false);
    player.setWait(true);
    player.setShareable(false);
    player.setDeviceType(QStringLiteral("WaveAudio"));
    player.setFileName(forms.programFile(fileLiteral));
    player.setCommand(QStringLiteral("Open"));
    player.setCommand(QStringLiteral("Play"));
}
