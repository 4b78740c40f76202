/*
 * Draws the hit-parade button pictures from SVG resources at 55 x 70. It first registers this
 * module's resources and the exercises' resources, because the reset picture comes from the
 * records resources and the other two from the exercises resources.
 */
#include "RecordsPictures.h"

#include "common/SvgPicture.h"
#include "exercises/ExerciseResources.h"

// The resource initialiser must be called from outside any namespace.
static void initRecordsQrc()
{
    Q_INIT_RESOURCE(records);
}

static void initPictures()
{
    // The function-local static runs both initialisers on the first picture requested; later calls
    // only read the flag.
    static const bool done = (initRecordsQrc(), InitExerciseResources(), true);
    Q_UNUSED(done);
}

QPixmap HitParadeHelpPicture()
{
    initPictures();
    return SvgPicture(QStringLiteral(":/exercises/drill_aiuto.svg"), 55, 70);
}

QPixmap HitParadeExitPicture()
{
    initPictures();
    return SvgPicture(QStringLiteral(":/exercises/drill_esci.svg"), 55, 70);
}

QPixmap HitParadeResetPicture()
{
    initPictures();
    return SvgPicture(QStringLiteral(":/records/avviso.svg"), 55, 70);
}
