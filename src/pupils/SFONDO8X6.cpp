#include "SFONDO8X6.h"

#include "common/Forms.h"

using namespace vb;

SFONDO8X6::SFONDO8X6(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9600, 6825, QStringLiteral("GESTIONE ALLIEVI DI MARELO"), true, true, true,
                     false, 0x00FF0000})
{
    lblTabelle = new Label(this, QStringLiteral("lblTabelle"));
    lblTabelle->place(5250, 840, 3900, 4320);
    lblTabelle->setForeColor(0x00FFFFFF);
    lblTabelle->setBackColor(0x00400000);
    lblTabelle->setFontVb(QStringLiteral("Arial"), 14.25, true);
    lblTabelle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTabelle->setFrameShape(QFrame::Box);

    for (int n = 1; n <= 10; ++n) {
        auto *l = new Label(this, QStringLiteral("lblSN%1").arg(n));
        l->place(945, 945 + 420 * (n - 1), 4215, 330);
        l->setCentred();
        l->setFontVb(QStringLiteral("Arial"), 15.75, true);
        l->setBackColor(n % 2 ? 0x00C0FFFF : 0x0080C0FF);
        lblSNn[size_t(n - 1)] = l;
    }

    lblSN = new Label(this, QStringLiteral("lblSN"));
    lblSN->place(840, 0, 435, 330);
    lblSN->hide();
    lblNome = new Label(this, QStringLiteral("lblNome"));
    lblNome->place(1470, 0, 3375, 225);
    lblNome->hide();

    MMControl1 = new MMControl(this);
}

void SFONDO8X6::Form_Load()
{
    LoadPupilRegister();
}

void SFONDO8X6::Form_Unload()
{
    SavePupilRegister();
}

void SFONDO8X6::LoadPupilRegister()
{
    for (int n = 1; n <= 10; ++n)
        slotName(n).setCaption(
            GetSetting(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN%1").arg(n)));
}

void SFONDO8X6::SavePupilRegister()
{
    for (int n = 1; n <= 10; ++n)
        SaveSetting(QStringLiteral("SFONDO8X6"), QStringLiteral("lblSN%1").arg(n),
                    slotName(n).Caption());
}
