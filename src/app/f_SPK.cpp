#include "f_SPK.h"

f_SPK::f_SPK(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9480, 6690, QStringLiteral("GESTIONE SINTESI VOCALE"), true, true, true, false,
                     0x00FF0000})
{
    Command1 = new CommandButton(this, QStringLiteral("Command1"));
    cmdEtichette = new CommandButton(this, QStringLiteral("cmdEtichette"));
    cmdEtichette->setBackColor(vb::vbGreen);
    cmdFinestra = new CommandButton(this, QStringLiteral("cmdFinestra"), QStringLiteral("M"));
    cmdFinestra->setBackColor(vb::vbGrey);
    auto slider = [this](const char *name, int value) {
        auto *s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 10);
        s->setValue(value);
        return s;
    };
    Slider1 = slider("Slider1", 8);
    Slider2 = slider("Slider2", 5);
    Slider3 = slider("Slider3", 6);
    Label1 = new Label(this, QStringLiteral("Label1"));
    Label1->hide();
    lblSpegni = new Label(this, QStringLiteral("lblSpegni"));
    lblSpegni->hide();
}
