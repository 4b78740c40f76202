#pragma once
// Finding a system information program of this desktop. Only the fixed list below decides which
// program may be started: the search path says no more than where one of them is.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct SystemInformationTool {
    QString name;          // the program's file name, as the list has it
    QStringList arguments; // what it is started with
};

// The known programs, in the order they are looked for.
const std::vector<SystemInformationTool> &KnownSystemInformationTools();

struct FoundSystemInformationTool {
    QString program; // absolute path of the executable file
    QStringList arguments;
};

// The first program of the list that is an executable file in one of the folders of the search
// path (a PATH value, folders separated by ':'). Folders that are not absolute (an empty entry
// or "." meaning the current folder) are not searched.
std::optional<FoundSystemInformationTool> FindSystemInformationTool(const QString &searchPath);

// Starts the program found, by its path and without a shell, and does not wait for it; false when
// none is found or it could not be started.
bool StartSystemInformationTool(const QString &searchPath);
