/*
 * Sends each hit-parade call to the STATISTICHE window that forms.get returns. That window holds
 * the live table, shows it and keeps its stored copy.
 */
#include "HitParade.h"

#include "common/Forms.h"
#include "pupils/CurrentPupil.h"
#include "records/STATISTICHE.h"

#include <QLocale>

void ShowHitParade(Forms &forms)
{
    if (CurrentPupilSlot(forms).isEmpty() || !forms.get<STATISTICHE>().isEnabled()) {
        forms.setMousePointer(99);
        return;
    }
    forms.get<STATISTICHE>().Show();
}

HitParadeTable CurrentHitParade(Forms &forms)
{
    return forms.get<STATISTICHE>().Table();
}

void AddSentenceResult(Forms &forms, int media, const QString &errori, const QString &lezione)
{
    // The order follows HitParadeEntry: speed, errors, date, lesson.
    forms.get<STATISTICHE>().InsertResult(
        {QString::number(media), errori, ResultDateText(QDate::currentDate()), lezione});
}

QString ResultDateText(const QDate &date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}
