#pragma once
// The archive window's help topic: its title and its six paragraphs joined by CR LF.
#include <QString>

extern const QString ArchiveHelpTitle;
extern const QString ArchiveHelpText;
