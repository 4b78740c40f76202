/*
 * Each command puts up the hourglass through the window collection before it acts: showing the
 * manual or the key-finger window, opening the hit-parade, or unloading the given window.
 */
#include "ExerciseCommands.h"

#include "common/Form.h"
#include "common/Forms.h"
#include "exercises/TASTIERA.h"
#include "help/GUIDA.h"
#include "records/HitParade.h"

namespace exercise {

void OpenManual(Forms &forms)
{
    forms.setMousePointer(11);
    forms.get<GUIDA>().Show();
}

void OpenKeyFinger(Forms &forms)
{
    forms.setMousePointer(11);
    forms.get<TASTIERA>().Show();
}

void OpenHitParade(Forms &forms)
{
    forms.setMousePointer(11);
    ShowHitParade(forms);
}

void CloseWindow(Form &window)
{
    Forms &forms = window.forms();
    forms.setMousePointer(11);
    forms.Unload(&window);
}

} // namespace exercise
