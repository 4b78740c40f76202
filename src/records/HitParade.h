#pragma once
// What the other windows do with the hit-parade. Each call loads the hit-parade window, hidden,
// when it is not loaded yet, which reads the current pupil's table from the store.
#include "records/HitParadeTable.h"

#include <QDate>
#include <QString>

class Forms;

// Opens the hit-parade window above the caller, which stays open beneath it. Without a current
// pupil (or with the window switched off) nothing opens and the ordinary pointer comes back.
void ShowHitParade(Forms &forms);

// The live table, as the grid holds it now. A finished sentence asks it for praise before its
// result enters: EntersHitParade(speed), IsAbsoluteBest(speed).
HitParadeTable CurrentHitParade(Forms &forms);

// A finished sentence's result enters the live table: speed in keystrokes per minute, the error
// count and the lesson number as their labels show them, and today's date. It takes its place
// by speed, the eleventh row goes, the ranks read 1 to 10, and a named pupil's table is stored
// at once. It enters the table in a run without a pupil too, and is never stored then.
void AddSentenceResult(Forms &forms, int media, const QString &errori, const QString &lezione);

// The date of a result as the table shows it: the short date format of the user's locale.
QString ResultDateText(const QDate &date);
