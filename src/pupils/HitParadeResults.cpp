/*
 * Passes the emptying on to the hit-parade window obtained through the forms registry.
 */
#include "HitParadeResults.h"

#include "common/Forms.h"
#include "records/STATISTICHE.h"

void ClearHitParadeResults(Forms &forms)
{
    forms.get<STATISTICHE>().ClearHitParade();
}
