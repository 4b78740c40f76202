#include "ExerciseResources.h"

#include <QtGlobal>

// The resource initialiser must be called from outside any namespace.
static void initExercisesQrc()
{
    Q_INIT_RESOURCE(exercises);
}

void InitExerciseResources()
{
    static const bool done = (initExercisesQrc(), true);
    Q_UNUSED(done);
}
