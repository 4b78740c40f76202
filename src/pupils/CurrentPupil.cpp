/*
 * Reads the current pupil from the archive window's two hidden labels, lblSN and lblNome.
 */
#include "CurrentPupil.h"

#include "common/Forms.h"
#include "pupils/SFONDO8X6.h"

QString CurrentPupilSlot(Forms &forms)
{
    const QString slot = forms.get<SFONDO8X6>().lblSN->Caption();
    // Only a caption that is exactly "1" to "10" passes; "01" or " 3" give the empty text.
    for (int n = 1; n <= 10; ++n)
        if (slot == QString::number(n))
            return slot;
    return QString();
}

QString CurrentPupilName(Forms &forms)
{
    return forms.get<SFONDO8X6>().lblNome->Caption();
}
