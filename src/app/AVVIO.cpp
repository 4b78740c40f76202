#include "AVVIO.h"

#include "app/LOGO.h"
#include "common/Forms.h"

AVVIO::AVVIO(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{11910, 8520, QString(), false, false, false, true, 0x00800000, false})
{
    // Behind every other window, and never given the keyboard: a click on it leaves the active
    // window in front and with the keys.
    setWindowFlag(Qt::WindowStaysOnBottomHint);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void AVVIO::Form_Activate()
{
    // The backdrop disables itself below, so it is activated once per run.
    if (splashShown_)
        return;
    splashShown_ = true;
    forms().get<LOGO>().Show();
    setEnabled(false);
}

void AVVIO::Form_Unload()
{
    SaveSetting(QStringLiteral("AVVIO"), QStringLiteral("AggFS"), QStringLiteral("1"));
}
