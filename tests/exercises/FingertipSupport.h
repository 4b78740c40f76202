#pragma once
// Where a mark drawn over a hand picture lies against the finger under it: the mark of a finger
// covers that finger's tip and sits across the finger, the mark of a thumb covers the thumb's tip
// and sits across the thumb, which points aside.
#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>

namespace fingertip {

// A pixel of the hand (fill or outline, antialiased edges included), not the ground around it.
inline bool IsHand(const QImage &picture, int x, int y, const QColor &ground)
{
    if (!picture.rect().contains(x, y))
        return false;
    const QColor c = picture.pixelColor(x, y);
    return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
               std::abs(c.blue() - ground.blue()) >
           90;
}

// The run of hand pixels through (x, y) along a row (across) or a column (down): first and last.
struct Run {
    int first = 0, last = -1;
    bool empty() const { return last < first; }
    double middle() const { return (first + last) / 2.0; }
    int length() const { return last - first + 1; }
};

inline Run RunThrough(const QImage &picture, int x, int y, bool across, const QColor &ground)
{
    Run run;
    if (!IsHand(picture, x, y, ground))
        return run;
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    int lo = 0, hi = 0;
    while (IsHand(picture, x - (lo + 1) * dx, y - (lo + 1) * dy, ground))
        ++lo;
    while (IsHand(picture, x + (hi + 1) * dx, y + (hi + 1) * dy, ground))
        ++hi;
    const int at = across ? x : y;
    run.first = at - lo;
    run.last = at + hi;
    return run;
}

constexpr double Slack = 2.0; // pixels between the mark's middle and the finger's

inline QString Describe(const char *what, double found, double wanted)
{
    return QStringLiteral("%1 at %2, the mark's middle at %3").arg(what).arg(found).arg(wanted);
}

// Empty when the mark `mark` (in the picture's pixels) lies on the tip of a finger pointing up;
// else what is wrong.
inline QString FingerMisplaced(const QImage &picture, const QRect &mark, const QColor &ground)
{
    const double midX = mark.left() + (mark.width() - 1) / 2.0;
    const int cx = int(std::lround(midX)), cy = mark.center().y();
    // The tip: the highest point of the hand under the mark's width lies under the mark.
    int tipY = -1;
    for (int y = 0; y < picture.height() && tipY < 0; ++y)
        for (int x = mark.left(); x <= mark.right(); ++x)
            if (IsHand(picture, x, y, ground)) {
                tipY = y;
                break;
            }
    if (tipY < mark.top() || tipY > mark.bottom())
        return QStringLiteral("the fingertip's top at row %1, the mark from %2 to %3")
            .arg(tipY)
            .arg(mark.top())
            .arg(mark.bottom());
    if (IsHand(picture, cx, mark.top() - 4, ground))
        return QStringLiteral("the hand shows above the mark");
    // Across the finger: through the mark's middle and just under the mark.
    for (int y : {cy, mark.bottom() + 3}) {
        const Run run = RunThrough(picture, cx, y, true, ground);
        if (run.empty())
            return QStringLiteral("no finger at row %1 under the mark's middle").arg(y);
        if (run.length() > mark.width() * 3 / 2)
            return QStringLiteral("at row %1 the run of hand is %2 wide, not a finger")
                .arg(y)
                .arg(run.length());
        if (std::abs(run.middle() - midX) > Slack)
            return Describe(qPrintable(QStringLiteral("the finger's middle at row %1").arg(y)),
                            run.middle(), midX);
    }
    return QString();
}

// Empty when the mark lies on the tip of a thumb pointing aside: to the right on a left hand,
// to the left on a right hand.
inline QString ThumbMisplaced(const QImage &picture, const QRect &mark, const QColor &ground,
                              bool leftHand)
{
    const double midY = mark.top() + (mark.height() - 1) / 2.0;
    const int cx = mark.center().x(), cy = int(std::lround(midY));
    const Run down = RunThrough(picture, cx, cy, false, ground);
    if (down.empty())
        return QStringLiteral("no thumb under the mark's middle");
    if (down.length() > mark.height() * 3 / 2)
        return QStringLiteral("the run of hand down the mark's middle is %1 high, not a thumb")
            .arg(down.length());
    if (std::abs(down.middle() - midY) > Slack)
        return Describe("the thumb's middle", down.middle(), midY);
    // The tip ends under the mark, with the ground just beyond it.
    const Run across = RunThrough(picture, cx, cy, true, ground);
    const int tip = leftHand ? across.last : across.first;
    if (tip < mark.left() || tip > mark.right())
        return QStringLiteral("the thumb's tip at column %1, the mark from %2 to %3")
            .arg(tip)
            .arg(mark.left())
            .arg(mark.right());
    if (IsHand(picture, leftHand ? mark.right() + 4 : mark.left() - 4, cy, ground))
        return QStringLiteral("the hand shows beyond the mark");
    return QString();
}

} // namespace fingertip
