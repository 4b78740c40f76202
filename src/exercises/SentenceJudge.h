#pragma once
// The judgement of a sentence as it is typed, without a window: which typed positions a key
// release accepts or rejects, the typing speed of a finished sentence, and the result row it adds
// to the hit-parade.
//
// At every key release the sentence E and the typed text O are compared over the first 50
// positions, k being the positions accepted so far (in order, from the first). Position i (1 to
// 49) is accepted when the sentence goes on after it (i < length of E), O has E's character there
// and it is the next position to accept (k == i - 1). Otherwise a typed character there that
// differs from E's is rejected. Position 50 is only ever rejected, and only once 49 positions are
// accepted. A rejection at position 10 ends the release there. The last character of a sentence
// is never accepted: the sentence is finished when the whole typed text equals it.
#include <QString>
#include <QStringList>
#include <vector>

namespace sentence {

constexpr int JudgedPositions = 50;

struct Step {
    int position; // 1 to 50
    bool accepted;
    bool operator==(const Step &) const = default;
};

struct Judgement {
    std::vector<Step> steps;  // in the order they act
    int accepted = 0;         // k after the release
    bool endsRelease = false; // a rejection at position 10 ended it
};

// The judgement of one release of E against O with k positions accepted before it.
Judgement Judge(const QString &sentence, const QString &typed, int accepted);

// Keystrokes per minute: the whole part of ((length + errors) / seconds) * 60, worked in double
// precision in that order. Seconds below 1 count as 1.
int TypingSpeed(int length, int errors, int seconds);

// The numeric value of a speed or count as the labels and grid cells hold it; 0 for empty text.
double NumericValue(const QString &text);

// The hit-parade row of a result: rank (empty), Media, Errori, Data, Lezione, tab-separated.
QString ResultRow(int speed, const QString &errors, const QString &date, const QString &lesson);

// Today's date as the result row writes it: the user's short date format.
QString TodayText();

// The ten result rows with a new one: sorted by Media, highest first, rows without a number
// last, equal Media in their former order with the new row after the older ones; the eleventh
// row dropped. Each row holds the four cells Media, Errori, Data, Lezione.
std::vector<QStringList> RankWithResult(std::vector<QStringList> rows, const QStringList &result);

} // namespace sentence
