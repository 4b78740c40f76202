#include "HitParadeResults.h"

void ClearHitParadeResults(Forms &) {}
