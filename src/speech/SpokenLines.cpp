/*
 * Joins the non-empty parts with "; ": {"Ok", "", "GIULIA"} gives "Ok; GIULIA".
 */
#include "SpokenLines.h"

QString SpokenLines(const QStringList &parts)
{
    QStringList said;
    for (const QString &part : parts)
        if (!part.isEmpty())
            said << part;
    return said.join(QStringLiteral("; "));
}
