#pragma once
// Places, sizes, colours and fonts as the windows describe them: places and sizes in twips
// (15 twips make one pixel at 96 dpi), colours as &H00BBGGRR& numbers, fonts by family and points.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QtGlobal>

namespace vb {

constexpr int Twips(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / 15; }

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

// A system colour by its index (5 window background, 8 window text, 15 button face, 18 button
// text...), taken from the application's palette.
QColor SystemColor(int index);

// &H00BBGGRR& -> QColor; a value with the top bit set (&H80000005&) names a system colour.
inline QColor Color(quint32 bgr)
{
    if (bgr & 0x80000000u)
        return SystemColor(int(bgr & 0xFF));
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// QColor -> &H00BBGGRR&
inline quint32 ColorValue(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// The handful of named colours the windows compare against.
constexpr quint32 vbBlack = 0x00000000;
constexpr quint32 vbWhite = 0x00FFFFFF;
constexpr quint32 vbRed = 0x000000FF;
constexpr quint32 vbGreen = 0x0000FF00;
constexpr quint32 vbBlue = 0x00FF0000;
constexpr quint32 vbYellow = 0x0000FFFF;
constexpr quint32 vbCyan = 0x00FFFF00;
constexpr quint32 vbGrey = 0x00C0C0C0;
// The system button face of the classic desktop theme.
constexpr quint32 vbButtonFace = 0x00C8D0D4;

// A font given as family and points. "Arial" is served by Liberation Sans through fontconfig;
// "Arial Black" and the symbol font go through the substitution table set up at start.
QFont Font(const QString &family, double points, bool bold = false);

// Registers the substitutions for families that Debian does not ship.
void InstallFontSubstitutions();

} // namespace vb
