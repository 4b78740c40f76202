#include "LOGO2.h"

#include "common/Forms.h"

LOGO2::LOGO2(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{7200, 4800, QStringLiteral("Marelo"), false, true, true, false, 0x00800000})
{
}

void LOGO2::Form_Load()
{
    Show();
}

void LOGO2::Form_Activate()
{
    forms().setMousePointer(99);
}
