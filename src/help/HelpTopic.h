#pragma once
// A help topic as a window hands it to the help window: a title and a text of paragraphs joined
// by CR LF, with no line break after the last one.
#include <QString>
#include <QStringList>

struct HelpTopic {
    QString title;
    QString text;
};

inline QString JoinHelpParagraphs(const QStringList &paragraphs)
{
    return paragraphs.join(QStringLiteral("\r\n"));
}
