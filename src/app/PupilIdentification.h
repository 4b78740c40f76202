#pragma once
// Who is typing: the name given at the start is found among the ten pupil slots or registered in
// the first free one, or the run goes on without a pupil.
#include <QString>
#include <array>
#include <optional>

class Forms;

// The slot (1 to 10) for a name among the ten slot names: the lowest slot holding exactly the
// name; else the lowest free (empty) slot; none when every slot holds another name.
struct SlotChoice {
    int slot;
    bool registers; // the name goes into a free slot
};
std::optional<SlotChoice> ChooseSlot(const std::array<QString, 10> &names, const QString &name);

// Finds or registers the name and makes it the current pupil. A new pupil's name is written to
// the store at once. False, after the full-archive message, when no slot is left.
bool IdentifyPupil(Forms &forms, const QString &name);

// The run without a pupil: every way to the hit-parade is switched off.
void DisableHitParade(Forms &forms);

// The current pupil has been removed and the run goes on without a pupil: every way to the
// hit-parade in the windows loaded now is switched off, as at a start without a name; a window
// loaded later switches its own off at its load. No window is loaded for it, and a hit-parade
// window on the screen is left to the pupil, who can still close it.
void DisableLoadedHitParade(Forms &forms);
