#include "SCELTA1o2.h"

#include "common/Forms.h"

SCELTA1o2::SCELTA1o2(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 6825, QStringLiteral("CARATTERI O FRASI?"), true, true, true, false,
                     0x00FF0000})
{
    lbl1 = new Label(this, QStringLiteral("lbl1"));
    lbl1->place(735, 525, 7995, 645);
    lbl1->setTextFormat(Qt::PlainText);
    lbl1->setCentred();
    lbl1->setTransparent();
    lbl1->setForeColor(0x0000FFFF);
    lbl1->setFontVb(QStringLiteral("Arial Black"), 20.25);

    auto finger = [this](const char *name, int left, int top) {
        auto *l = new Label(this, QString::fromLatin1(name));
        l->place(left, top, 435, 435);
        l->setCentred();
        l->setBackColor(0x0000FFFF);
        l->setFontVb(QStringLiteral("Arial"), 18, true);
        l->hide();
        return l;
    };
    lblS1 = finger("lblS1", 3150, 2205);
    lblS2 = finger("lblS2", 2625, 1365);
    lblS3 = finger("lblS3", 1995, 1260);
    lblS4 = finger("lblS4", 1365, 1365);
    lblS5 = finger("lblS5", 840, 1575);
    lblD1 = finger("lblD1", 5880, 2205);
    lblD2 = finger("lblD2", 6405, 1365);
    lblD3 = finger("lblD3", 7035, 1260);
    lblD4 = finger("lblD4", 7665, 1365);
    lblD5 = finger("lblD5", 8190, 1575);

    lblNota = new Label(this, QStringLiteral("lblNota"),
                        QStringLiteral("Verifica, se necessario, il settaggio della tastiera in "
                                       "Pannello di controllo e consulta il manuale di Marelo: "
                                       "Finestra tasto = dito"));
    lblNota->place(3570, 1365, 2325, 2325);
    lblNota->setCentred();
    lblNota->setTransparent();
    lblNota->setForeColor(0x00FFFFFF);
    lblNota->setFontVb(QStringLiteral("Arial"), 12, true);
    lblNota->hide();

    lblLezione = new Label(this, QStringLiteral("lblLezione"));
    lblLezione->place(0, 0, 540, 330);
    lblLezione->hide();
    lblSpeech = new Label(this, QStringLiteral("lblSpeech"));
    lblSpeech->place(1575, 0, 7680, 330);
    lblSpeech->hide();
}

Label *SCELTA1o2::fingerLabel(const QString &name) const
{
    for (Label *l : {lblS1, lblS2, lblS3, lblS4, lblS5, lblD1, lblD2, lblD3, lblD4, lblD5})
        if (l->objectName() == name)
            return l;
    return nullptr;
}

void SCELTA1o2::Form_Activate()
{
    // Ends the hourglass of the lesson button that opened the dialog.
    forms().setMousePointer(99);
}
