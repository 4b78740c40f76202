#include "Geometry.h"

#include <QGuiApplication>
#include <QPalette>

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

QColor SystemColor(int index)
{
    const QPalette p = QGuiApplication::palette();
    switch (index) {
    case 5: // window background
        return p.color(QPalette::Base);
    case 8: // window text
        return p.color(QPalette::Text);
    case 13: // highlight
        return p.color(QPalette::Highlight);
    case 14: // highlighted text
        return p.color(QPalette::HighlightedText);
    case 15: // button face
        return p.color(QPalette::Button);
    case 18: // button text
        return p.color(QPalette::ButtonText);
    default:
        return p.color(QPalette::Window);
    }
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
