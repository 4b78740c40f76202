#pragma once
// The drawn Italian keyboard as data: for every key index its tool tip, colour group, place, size,
// and the caption and font its lamp is created with. Indices 0 to 61 are the keyboard of every
// typing window; 62 (Esc) and 63 to 74 (F1 to F12) are the function row of the key-finger window.
//
// Places are twips in the host window's client area. The five main rows lie 315 twips lower in the
// key-finger window, whose function row lies above them.
#include <QRect>
#include <QStringView>
#include <QtGlobal>
#include <array>

enum class KeyGroup { LeftHand, LeftHome, RightHand, RightHome, Control, Space, Function };

struct KeyGroupColours {
    quint32 fill;     // key shape fill, &H00BBGGRR&
    quint32 border;   // key shape border
    quint32 lampText; // caption colour of the key's lamp
};

KeyGroupColours ColoursOf(KeyGroup group);

struct LampFont {
    QStringView family;
    double points;
    bool bold;
};

struct KeyLamp {
    int index;
    QStringView toolTip;
    KeyGroup group;
    int row;  // 0 number row, 1 top letter row, 2 home row, 3 bottom letter row, 4 space row,
              // 5 function row (key-finger window only)
    int left; // twips
    int width;
    int height;
    QStringView caption; // the lamp's caption when created; empty for the character keys
    LampFont font;
};

namespace KeyLampMap {

inline constexpr int MainKeyCount = 62;      // keys 0 to 61
inline constexpr int KeyFingerKeyCount = 75; // keys 0 to 74
inline constexpr int FunctionRow = 5;

// Lamps with a fixed role.
inline constexpr int Backspace = 13;
inline constexpr int Tab = 14;
inline constexpr int Enter = 27;
inline constexpr int CapsLock = 28;
inline constexpr int LeftShift = 41;
inline constexpr int RightShift = 53;
inline constexpr int LeftCtrl = 54;
inline constexpr int Alt = 56;
inline constexpr int Space = 57;
inline constexpr int AltGr = 58;
inline constexpr int RightCtrl = 61;
inline constexpr int Esc = 62;
inline constexpr int F1 = 63; // F1 to F12 are 63 to 74

// Symbols of the special keys, drawn with Unicode glyphs of DejaVu Sans.
inline constexpr QStringView EnterSymbol = u"\u2B0B";          // heavy arrow down and left
inline constexpr QStringView CapsLockSymbol = u"\u2B06\u2B06"; // two heavy upward arrows
inline constexpr QStringView ShiftSymbol = u"\u2B06";          // heavy upward arrow
inline constexpr QStringView WindowsSymbol = u"\u229E";        // a window of four panes
inline constexpr QStringView MenuSymbol = u"\u2B09";           // heavy arrow up and left

const std::array<KeyLamp, KeyFingerKeyCount> &Keys();
const KeyLamp &Key(int index);

// Top of a row, in twips, in the exercise windows or in the key-finger window.
int RowTop(int row, bool keyFingerWindow);
// The key's rectangle in twips, in its host window.
QRect KeyRectTwips(int index, bool keyFingerWindow);

// The backdrop behind the main rows (shpTastiera) and, in the key-finger window, behind the
// function row (Shape1), in twips.
QRect BackdropTwips(bool keyFingerWindow);
QRect FunctionBackdropTwips();
inline constexpr quint32 BackdropFill = 0x00404040;
inline constexpr quint32 BackdropBorder = 0x00FFFFFF;
inline constexpr int BackdropBorderPixels = 3;

} // namespace KeyLampMap
