#pragma once
// The current pupil, kept in the archive window's hidden labels.
#include <QString>

class Forms;

// The current pupil's slot "1" to "10", or the empty text when there is none (any other caption
// of SFONDO8X6.lblSN counts as none).
QString CurrentPupilSlot(Forms &forms);
QString CurrentPupilName(Forms &forms);
