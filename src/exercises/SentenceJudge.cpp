/*
 * Applies the release rule of its header in one pass over positions 1 to 49 and a last check of
 * position 50; TypingSpeed works the speed formula.
 */
#include "SentenceJudge.h"

#include <algorithm>
#include <cmath>

namespace sentence {

namespace {
// The i-th character (from 1) as text; empty past the end.
QString At(const QString &text, int i)
{
    return i <= text.size() ? QString(text.at(i - 1)) : QString();
}
} // namespace

Judgement Judge(const QString &sentence, const QString &typed, int accepted)
{
    Judgement j;
    j.accepted = accepted;
    const int length = int(sentence.size());
    // E "abc", O "abx", k 0: positions 1 and 2 are accepted (k 2); 3 is rejected, since the
    // sentence ends there and O differs; from 4 on O is empty and adds nothing.
    for (int i = 1; i < JudgedPositions; ++i) {
        const QString e = At(sentence, i), o = At(typed, i);
        if (length > i && e == o && j.accepted == i - 1) {
            j.steps.push_back({i, true});
            j.accepted = i;
        } else if (!o.isEmpty() && e != o) {
            j.steps.push_back({i, false});
            if (i == 10) {
                j.endsRelease = true;
                return j;
            }
        }
    }
    const int last = JudgedPositions;
    const QString e = At(sentence, last), o = At(typed, last);
    if (j.accepted == last - 1 && !o.isEmpty() && e != o)
        j.steps.push_back({last, false});
    return j;
}

int TypingSpeed(int length, int errors, int seconds)
{
    // 30 characters, 2 errors, 40 seconds: 32 / 40 = 0.8, times 60 gives 48.
    const double perSecond = double(length + errors) / double(std::max(1, seconds));
    return int(std::floor(perSecond * 60.0));
}

} // namespace sentence
