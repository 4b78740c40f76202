#pragma once
// The help text's size and colour scheme: the values each may take, one step of the size, the
// cycle of the schemes with their colours, and the keys under which each pupil keeps them.
#include <QString>
#include <QStringList>

// The 19 sizes in points, smallest first, as the size label shows them.
const QStringList &HelpTextSizes();
// The four schemes in the order the contrast button cycles through them.
const QStringList &HelpColourSchemes();

bool IsHelpTextSize(const QString &text);
bool IsHelpColourScheme(const QString &text);

// What the window starts with, and what a pupil who has stored nothing gets.
inline const QString DesignHelpTextSize = QStringLiteral("18");
inline const QString DesignHelpColourScheme = QStringLiteral("Win.");
inline const QString StoredHelpTextSizeDefault = QStringLiteral("14");
inline const QString StoredHelpColourSchemeDefault = QStringLiteral("Win.");

// One step of the size: the next value, or the end of the list reached, or a caption that is not
// a size at all.
struct HelpTextSizeStep {
    enum Outcome { Changed, AtEnd, NotASize } outcome;
    QString size; // the new size when Changed
};
HelpTextSizeStep SmallerHelpTextSize(const QString &size);
HelpTextSizeStep LargerHelpTextSize(const QString &size);

// The scheme after this one, or empty text when this is not a scheme.
QString NextHelpColourScheme(const QString &scheme);

// The text and background colours of a scheme, as &H00BBGGRR& values; "Win." gives the system's
// window text and window background colours (&H80000008&, &H80000005&).
struct HelpSchemeColours {
    quint32 text;
    quint32 background;
};
HelpSchemeColours HelpColoursOf(const QString &scheme);

// A pupil slot exactly as the archive holds it: "1" to "10", nothing else.
bool IsHelpPupilSlot(const QString &slot);

// Settings section and keys: "contrasto3", "font3".
inline const QString HelpSettingsSection = QStringLiteral("AIUTO");
inline QString HelpSchemeKey(const QString &slot)
{
    return QStringLiteral("contrasto") + slot;
}
inline QString HelpSizeKey(const QString &slot)
{
    return QStringLiteral("font") + slot;
}
