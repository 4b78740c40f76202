#pragma once
// The rules of one series of the character drill, kept apart from the windows: which summary box
// a key fills, which box a wrong key turns red, how a counter is raised, and the texts the drill
// says and shows about a series.
#include <QString>
#include <QStringList>
#include <optional>

namespace drill {

constexpr int SeriesLength = 20; // correct keys in a series, and summary boxes
constexpr quint32 SummaryGreen = 0x00008000;
constexpr quint32 SummaryRed = 0x000000C0;

// The box (1 to 20) that takes the target t after the typed text s: the first box k whose caption
// is still empty and whose position k in s holds t. Nothing when t is empty or no box qualifies.
std::optional<int> BoxToFill(const QString &typed, const QString &target,
                             const QStringList &captions);

// The box (1 to 20) that a wrong key turns red: the one after the correct keys counted so far,
// when the count's caption is "0" to "19"; nothing for any other caption.
std::optional<int> BoxToMark(const QString &correctCount);

// A counter's caption raised by one: plain decimal text, held at its largest value instead of
// overflowing. Anything that is not a count reads as 0.
QString Raised(const QString &counter);
// A counter's caption as a number (0 when it holds no count).
qint64 CountOf(const QString &counter);

// "20 battute esatte su " & keys & "; ecco il dettaglio:"
QString SeriesResultLine(const QString &keys);
// "Errore; Hai scritto:" & wrong name & "; devi scrivere:" & target name & "."
QString ErrorSentence(const QString &wrongName, const QString &targetName);

} // namespace drill
