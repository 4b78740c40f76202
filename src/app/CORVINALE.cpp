#include "CORVINALE.h"

CORVINALE::CORVINALE(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9600, 7200, QStringLiteral("MARELO"), false, true, true, false, 0x00800000})
{
    mnuAudioSegAcu = new QAction(this);
    mnuAudioSegAcu->setCheckable(true);
    mnuAudioSegAcu->setChecked(true);
    mnuFileT1 = new QAction(this);
    mnuFileT1->setCheckable(true);
    mnuFileT2 = new QAction(this);
    mnuFileT2->setCheckable(true);
}
