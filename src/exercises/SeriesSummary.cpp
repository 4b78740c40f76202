/*
 * Pure rules for one series of the character drill, working only on caption and typed text. They
 * pick the summary box a correct key fills and the box a wrong key marks. They also read and raise
 * counter captions, and build the drill's result and error sentences.
 */
#include "SeriesSummary.h"

#include <limits>

namespace drill {

std::optional<int> BoxToFill(const QString &typed, const QString &target,
                             const QStringList &captions)
{
    if (target.isEmpty())
        return std::nullopt;
    for (int k = 1; k <= SeriesLength && k <= captions.size(); ++k) {
        // Positions past the end of the typed text read as empty, so they never match. For
        // example, with typed "ab" and target "b", box 2 is the first that can fill.
        const QString atK = k <= typed.size() ? typed.mid(k - 1, 1) : QString();
        if (atK == target && captions.at(k - 1).isEmpty())
            return k;
    }
    return std::nullopt;
}

std::optional<int> BoxToMark(const QString &correctCount)
{
    // Only the exact texts "0" to "19" match, so "05" gives nothing and "3" marks box 4.
    for (int n = 0; n < SeriesLength; ++n)
        if (correctCount == QString::number(n))
            return n + 1;
    return std::nullopt;
}

qint64 CountOf(const QString &counter)
{
    bool ok = false;
    const qint64 n = counter.toLongLong(&ok);
    return ok && n >= 0 ? n : 0;
}

QString Raised(const QString &counter)
{
    const qint64 n = CountOf(counter);
    return QString::number(n < std::numeric_limits<qint64>::max() ? n + 1 : n);
}

QString SeriesResultLine(const QString &keys)
{
    return QStringLiteral("20 battute esatte su ") + keys + QStringLiteral("; ecco il dettaglio:");
}

QString ErrorSentence(const QString &wrongName, const QString &targetName)
{
    return QStringLiteral("Errore; Hai scritto:") + wrongName + QStringLiteral("; devi scrivere:") +
           targetName + QStringLiteral(".");
}

} // namespace drill
