/*
 * Implements the grid's ordering and number reading. CompareGeneric picks a numeric or a text
 * comparison for two cells, and SortRows applies it key column by key column in a stable insertion
 * sort. NumericValue stands apart: it reads only the number a text begins with.
 */
#include "GridOrder.h"

bool ReadsAsNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

int CompareGeneric(const QString &a, const QString &b)
{
    if (ReadsAsNumber(a) && ReadsAsNumber(b)) {
        const double x = a.trimmed().toDouble();
        const double y = b.trimmed().toDouble();
        // Both cells are numbers, so "9" comes below "10", where a text comparison would put it
        // above.
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // At least one cell is not a number, so this is QString's case-sensitive comparison by
    // character code; the empty text comes below any other text.
    return a.compare(b);
}

void SortRows(QList<QStringList> &rows, int firstKey, int lastKey, bool descending)
{
    const auto above = [=](const QStringList &x, const QStringList &y) {
        for (int k = firstKey; k <= lastKey; ++k) {
            const int c = CompareGeneric(x.value(k), y.value(k));
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    };
    // Insertion, stable and safe whatever texts the cells hold (the tables are a dozen rows).
    for (int i = 1; i < rows.size(); ++i) {
        int j = i;
        // The loop stops at the first earlier row that is not strictly below this one, so equal
        // rows keep their order. For example, speeds 50, 80, 80 sorted descending give 80, 80, 50
        // with the two 80s in their first order.
        while (j > 0 && above(rows[i], rows[j - 1]))
            --j;
        rows.move(i, j);
    }
}

double NumericValue(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // QChar::isDigit also accepts non-ASCII digits; the code below 128 keeps only 0 to 9.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}
