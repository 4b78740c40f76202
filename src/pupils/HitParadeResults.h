#pragma once
// Empties the 40 result cells of the hit-parade window's grid; the headers and ranks stay.
class Forms;

void ClearHitParadeResults(Forms &forms);
