#pragma once
// Which characters a typing window knows: the exercise windows also know "®", the Enter inside a
// text to type (102 characters); free writing and the key-finger window do not (101).

enum class CharacterSet {
    WithEnter,    // the sentence exercise window and the character drill
    WithoutEnter, // free writing and the key-finger window
};

// Enter inside a text to type: the typing boxes turn a typed Enter into this character.
inline constexpr char16_t kEnterInText = u'\u00AE';
