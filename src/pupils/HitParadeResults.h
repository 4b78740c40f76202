#pragma once
// Empties the 40 result cells of the hit-parade window's grid; the headers and ranks stay. The
// window is loaded first when it is not loaded, so it holds the current pupil's table to empty.
class Forms;

void ClearHitParadeResults(Forms &forms);
