/*
 * Each archive picture is rendered from its SVG resource at one common square size through the
 * shared picture() helper.
 */
#include "ArchivePictures.h"

#include "common/SvgPicture.h"

namespace {
// Changing Side resizes all three pictures together.
constexpr int Side = 55;

QPixmap picture(const QString &resource)
{
    return SvgPicture(resource, Side, Side);
}
} // namespace

QPixmap HelpPicture()
{
    return picture(QStringLiteral(":/pupils/aiuto.svg"));
}

QPixmap DoorPicture()
{
    return picture(QStringLiteral(":/pupils/porta.svg"));
}

QPixmap DeletePicture()
{
    return picture(QStringLiteral(":/pupils/cancella.svg"));
}
