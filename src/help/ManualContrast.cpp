/*
 * Keeps the three contrast values in one static list, which both the check and the cycle use, and
 * maps each value to its background colour.
 */
#include "ManualContrast.h"

#include "common/Geometry.h"

const QStringList &ManualContrasts()
{
    static const QStringList values{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    return values;
}

bool IsManualContrast(const QString &text)
{
    return ManualContrasts().contains(text, Qt::CaseSensitive);
}

QString NextManualContrast(const QString &contrast)
{
    const QStringList &values = ManualContrasts();
    const int at = values.indexOf(contrast);
    if (at < 0)
        return QString();
    // From "3", index 2 gives (2 + 1) % 3 = 0, which wraps back to "1".
    return values.at((at + 1) % values.size());
}

quint32 ManualContrastColour(const QString &contrast)
{
    if (contrast == QLatin1String("2"))
        return vb::vbWhite;
    if (contrast == QLatin1String("3"))
        return vb::vbGrey;
    return 0x80000005;
}
