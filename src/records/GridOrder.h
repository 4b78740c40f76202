#pragma once
// How the flexible grid orders rows: two key texts compare as numbers when both read as numbers,
// otherwise as text; rows compare key column by key column, leftmost first.
#include <QList>
#include <QString>
#include <QStringList>

// True when the text, spaces aside, is a number ("96", " 12.5", "-3"); the empty text is not.
bool ReadsAsNumber(const QString &text);
// Negative, zero or positive as a is below, equal to or above b.
int CompareGeneric(const QString &a, const QString &b);
// Orders the rows by the cells firstKey to lastKey (indexes into each row), highest first when
// descending; rows equal in every key keep their order.
void SortRows(QList<QStringList> &rows, int firstKey, int lastKey, bool descending);
// The number a text begins with, as a typed-in value is read: leading spaces, a sign, digits and
// a decimal point; 0 when it begins with anything else (the empty text included).
double NumericValue(const QString &text);
