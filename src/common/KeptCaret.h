#pragma once
// The caret of a box the pupil types into, kept where the pupil's keys and the program's writes
// left it (at the end, unless the pupil's own keys moved it). A caret moved, or a stretch
// selected, by anything else (a click, an assistive program such as a braille display's routing
// keys) goes back there, with nothing selected, before the next key: a typed key never lands
// where the pupil did not type. Each box tells where its caret stands and how it is placed.
#include <QObject>
#include <functional>

class KeptCaret {
public:
    // Where a box's caret stands, and the other end of its selection (the caret itself when
    // nothing is selected).
    struct Place {
        int caret = 0;
        int anchor = 0;
        bool operator==(const Place &) const = default;
    };

    // `read` tells where the box's caret stands; `put` places it, nothing selected, at a
    // position (one past the box's text standing for its end).
    KeptCaret(std::function<Place()> read, std::function<void(int)> put);

    // Whether the caret is kept for the keys (it is not until told).
    void setKept(bool kept);
    // A write or a key left the caret where it now stands.
    void keep();
    // Gives a key to the box's own handling (`handle`), the caret put back first, and keeps it
    // where the key moved it: the pupil's keys move it as they do in any box (arrows, Home,
    // End). The box may be gone once its handling has run.
    void handleKey(QObject *box, const std::function<void()> &handle);

private:
    std::function<Place()> read_;
    std::function<void(int)> put_;
    bool kept_ = false;
    Place place_;
};
