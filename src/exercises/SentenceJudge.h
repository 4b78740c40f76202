#pragma once
// The judgement of a sentence as it is typed, without a window: which typed positions a key
// release accepts or rejects, and the typing speed of a finished sentence.
//
// At every key release the sentence E and the typed text O are compared over the first 50
// positions, k being the positions accepted so far (in order, from the first). Position i (1 to
// 49) is accepted when the sentence goes on after it (i < length of E), O has E's character there
// and it is the next position to accept (k == i - 1). Otherwise a typed character there that
// differs from E's is rejected. Position 50 is only ever rejected, and only once 49 positions are
// accepted. A rejection at position 10 ends the release there. The last character of a sentence
// is never accepted: the sentence is finished when the whole typed text equals it.
#include <QString>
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

} // namespace sentence
