#pragma once
// The 62 lessons as the lesson choice presents them: for each lesson the title, the sentence and
// the finger labels that its button hands to the choice dialog, and the description and spoken
// text of the button itself. Lesson 0 (free writing) has a description and a spoken text only.
#include <QString>
#include <optional>
#include <vector>

// One finger label of the choice dialog that a lesson makes visible: the label's name ("lblS5")
// and either the caption written into it or, when keepsCaption is set, none (the label only
// becomes visible and keeps its empty design caption).
struct FingerMark {
    QString label;
    QString caption;
    bool keepsCaption = false;

    bool operator==(const FingerMark &) const = default;
};

struct LessonRow {
    int number = 0;
    QString title;                   // the choice dialog's title label
    QString sentence;                // the choice dialog's hidden sentence
    std::vector<FingerMark> fingers; // in the order the lesson button handles them
    bool note = false;               // the keyboard-layout note is shown
    QString description;             // the lesson choice's description line
    QString spoken;                  // said when the lesson button gets the focus
};

namespace lessons {

constexpr int FirstLesson = 0;
constexpr int LastLesson = 61;
constexpr int LessonCount = 62;

// The row of lesson n, 0 to 61 (n outside that range is a programming error).
const LessonRow &CatalogueRow(int n);
// All 62 rows, lesson 0 first.
const std::vector<LessonRow> &Catalogue();

// The lesson that a text names exactly: decimal digits without sign, blanks or leading zero
// ("7", "61"; not "07", " 7" or "+7"), within first to last. Anything else gives nothing.
std::optional<int> LessonFromText(const QString &text, int first = FirstLesson,
                                  int last = LastLesson);
// The lesson that a text gives read as a whole number: "07" is lesson 7 as "7" is. A text that
// is no whole number, or a number beyond the lessons ("62"), gives nothing.
std::optional<int> LessonFromNumber(const QString &text);

} // namespace lessons
