#include "Geometry.h"

namespace vb {

QFont Font(const QString &family, double points, bool bold)
{
    QFont f(family);
    // Sizes are points at 96 dpi, whatever the screen says, so that layouts given in twips fit.
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    if (family == QLatin1String("Arial Black"))
        f.setWeight(QFont::Black);
    else if (bold)
        f.setBold(true);
    return f;
}

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Black"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Symbol"), {QStringLiteral("DejaVu Sans")});
}

} // namespace vb
