/*
 * Holds the allowed help text sizes and colour schemes as fixed lists, built once at their first
 * use. Every check is an exact, case-sensitive match against those lists, and both the size step
 * and the scheme cycle start from the index of the current caption. The pupil slot check accepts
 * only the exact strings "1" to "10".
 */
#include "HelpTextSettings.h"

#include "common/Geometry.h"

const QStringList &HelpTextSizes()
{
    static const QStringList sizes{
        QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
        QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("32"), QStringLiteral("36"),
        QStringLiteral("40"), QStringLiteral("44"), QStringLiteral("48"), QStringLiteral("52"),
        QStringLiteral("56"), QStringLiteral("60"), QStringLiteral("64"), QStringLiteral("68"),
        QStringLiteral("72"), QStringLiteral("76"), QStringLiteral("80")};
    return sizes;
}

const QStringList &HelpColourSchemes()
{
    static const QStringList schemes{QStringLiteral("Win."), QStringLiteral("N/B"),
                                     QStringLiteral("B/N"), QStringLiteral("N/G")};
    return schemes;
}

bool IsHelpTextSize(const QString &text)
{
    return HelpTextSizes().contains(text, Qt::CaseSensitive);
}

bool IsHelpColourScheme(const QString &text)
{
    return HelpColourSchemes().contains(text, Qt::CaseSensitive);
}

// The step moves one place in the list. Example: "14" with -1 goes to index -1 and gives AtEnd;
// "18" with +1 gives "20"; "15" is not in the list and gives NotASize.
static HelpTextSizeStep step(const QString &size, int by)
{
    const QStringList &sizes = HelpTextSizes();
    const int at = sizes.indexOf(size);
    if (at < 0)
        return {HelpTextSizeStep::NotASize, QString()};
    const int to = at + by;
    if (to < 0 || to >= sizes.size())
        return {HelpTextSizeStep::AtEnd, QString()};
    return {HelpTextSizeStep::Changed, sizes.at(to)};
}

HelpTextSizeStep SmallerHelpTextSize(const QString &size)
{
    return step(size, -1);
}

HelpTextSizeStep LargerHelpTextSize(const QString &size)
{
    return step(size, +1);
}

QString NextHelpColourScheme(const QString &scheme)
{
    const QStringList &schemes = HelpColourSchemes();
    const int at = schemes.indexOf(scheme);
    if (at < 0)
        return QString();
    // The modulo wraps the last scheme back to the first: "N/G" is at index 3, and (3 + 1) % 4 is
    // 0, which gives "Win.".
    return schemes.at((at + 1) % schemes.size());
}

HelpSchemeColours HelpColoursOf(const QString &scheme)
{
    if (scheme == QLatin1String("N/B"))
        return {vb::vbBlack, vb::vbWhite};
    if (scheme == QLatin1String("B/N"))
        return {vb::vbWhite, vb::vbBlack};
    if (scheme == QLatin1String("N/G"))
        return {vb::vbBlack, vb::vbGrey};
    // Any text other than the three named schemes, a value that is not a scheme included, gets the
    // system colours of "Win.".
    return {0x80000008, 0x80000005};
}

bool IsHelpPupilSlot(const QString &slot)
{
    // The slot is compared with the exact text of each number, so "01" or " 3" is not accepted.
    for (int n = 1; n <= 10; ++n)
        if (slot == QString::number(n))
            return true;
    return false;
}
