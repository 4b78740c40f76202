/*
 * Makes a typed name the current pupil: it reads the ten slot captions of the archive window,
 * picks a slot with ChooseSlot and, for a new name, stores it at once. It also switches off the
 * hit-parade commands when there is no pupil. DisableHitParade reaches each window through get,
 * which loads it; DisableLoadedHitParade reaches only windows already loaded, through find.
 */
#include "PupilIdentification.h"

#include "app/CORVINALE.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "exercises/FORM1.h"
#include "exercises/FORM1b.h"
#include "exercises/FORM2.h"
#include "exercises/PROSEGUIRE.h"
#include "pupils/PupilKeys.h"
#include "pupils/SFONDO8X6.h"
#include "records/STATISTICHE.h"

// One pass from slot 1. A slot holding the name returns at once; an empty slot is taken only when
// the name is nowhere in the list. For {"", "Ada", …} and "Ada", slot 1 is skipped by the search
// and slot 2 comes back with registers false. An empty name equals the first empty slot, so it is
// returned as found, not registered.
std::optional<SlotChoice> ChooseSlot(const std::array<QString, 10> &names, const QString &name)
{
    for (size_t k = 0; k < names.size(); ++k) {
        if (names[k] == name)
            return SlotChoice{int(k) + 1, false};
        if (names[k].isEmpty() && std::find(names.begin(), names.end(), name) == names.end())
            return SlotChoice{int(k) + 1, true};
    }
    return std::nullopt;
}

bool IdentifyPupil(Forms &forms, const QString &name)
{
    forms.setMousePointer(11);
    SFONDO8X6 &archive = forms.get<SFONDO8X6>();
    std::array<QString, 10> names;
    for (int k = 1; k <= 10; ++k)
        names[size_t(k - 1)] = archive.slotName(k).Caption();
    const std::optional<SlotChoice> choice = ChooseSlot(names, name);
    if (!choice) {
        const QStringList lines = {
            QStringLiteral("Archivio pieno!"),
            QString(),
            QStringLiteral("cancella il nome e premi Invio."),
            QStringLiteral("Quando sei nella finestra principale:"),
            QStringLiteral("vai al menù File > Gestione archivio,"),
            QStringLiteral("cancella qualche nominativo,"),
            QStringLiteral("chiudi e riavvia Marelo."),
        };
        // Nothing is said before it: the box says its own text.
        vb::SpokenMsgBox(forms, lines.join(QStringLiteral("\r\n")), vb::vbOKOnly,
                         QStringLiteral("ATTENZIONE!"));
        forms.setMousePointer(99);
        return false;
    }
    const QString slot = QString::number(choice->slot);
    if (choice->registers) {
        archive.slotName(choice->slot).setCaption(name);
        // A registered pupil must survive a crash: the name is stored now, not only at the exit.
        archive.SaveSetting(QStringLiteral("SFONDO8X6"), PupilNameKey(choice->slot), name);
        archive.SaveSetting(QStringLiteral("LOGO2"), QStringLiteral("txtNome"), name);
    }
    // Found and registered pupils alike end here: the slot number goes into lblSN and the name
    // into lblNome. Only a registered pupil was written to the store above.
    archive.lblSN->setCaption(slot);
    archive.lblNome->setCaption(name);
    return true;
}

namespace {
void switchOff(CORVINALE &main)
{
    main.cmdRecord->setEnabled(false);
    main.mnuVisualizzaRecord->setEnabled(false);
}

void switchOff(FORM1 &sentences)
{
    sentences.cmdClassifiche->setEnabled(false);
    sentences.mnuVisualizzaRecord->setEnabled(false);
}

void switchOff(FORM1b &freeWriting)
{
    freeWriting.mnuVisualizzaRecord->setEnabled(false);
}

void switchOff(FORM2 &drill)
{
    drill.mnuVisualizzaRecord->setEnabled(false);
}

void switchOff(PROSEGUIRE &dialog)
{
    dialog.imgBravo->setEnabled(false);
}

// find does not load, so a window that is not loaded, or is of another type, is left alone.
template <class Window> void switchOffIfLoaded(Forms &forms)
{
    if (auto *window = dynamic_cast<Window *>(forms.find(QString::fromLatin1(Window::FormName))))
        switchOff(*window);
}
} // namespace

void DisableHitParade(Forms &forms)
{
    // Each of these windows also switches its own hit-parade command off at its load when there
    // is no current pupil; touching them here loads them hidden, in this order.
    forms.get<STATISTICHE>().setEnabled(false);
    switchOff(forms.get<CORVINALE>());
    switchOff(forms.get<FORM1>());
    switchOff(forms.get<FORM1b>());
    switchOff(forms.get<FORM2>());
}

void DisableLoadedHitParade(Forms &forms)
{
    // A hit-parade window on the screen stays enabled, while a hidden loaded one is disabled.
    // PROSEGUIRE, which DisableHitParade does not touch, has its imgBravo switched off here too.
    if (Form *hitParade = forms.find(QString::fromLatin1(STATISTICHE::FormName));
        hitParade && !hitParade->isVisible())
        hitParade->setEnabled(false);
    switchOffIfLoaded<CORVINALE>(forms);
    switchOffIfLoaded<FORM1>(forms);
    switchOffIfLoaded<FORM1b>(forms);
    switchOffIfLoaded<FORM2>(forms);
    switchOffIfLoaded<PROSEGUIRE>(forms);
}
