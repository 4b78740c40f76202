/*
 * Looks up the known programs in list order, in each absolute folder of a PATH-style value, and
 * starts the first executable found, detached, in the home folder.
 */
#include "SysInfoLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

const std::vector<SystemInformationTool> &KnownSystemInformationTools()
{
    static const std::vector<SystemInformationTool> tools{
        {QStringLiteral("hardinfo2"), {}},
        {QStringLiteral("hardinfo"), {}},
        {QStringLiteral("kinfocenter"), {}},
        {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
        {QStringLiteral("xfce4-about"), {}},
        {QStringLiteral("mate-system-monitor"), {}},
        {QStringLiteral("gnome-system-monitor"), {}},
    };
    return tools;
}

std::optional<FoundSystemInformationTool> FindSystemInformationTool(const QString &searchPath)
{
    QStringList folders;
    for (const QString &folder : searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    // The tool is the outer loop, so list order beats folder order. With PATH
    // "/usr/local/bin:/usr/bin", kinfocenter in /usr/local/bin and hardinfo in /usr/bin, hardinfo
    // is chosen.
    for (const SystemInformationTool &tool : KnownSystemInformationTools()) {
        for (const QString &folder : folders) {
            const QFileInfo file(QDir(folder).filePath(tool.name));
            // A directory or a non-executable file with the tool's name is passed over and the
            // search goes on.
            if (file.isFile() && file.isExecutable())
                return FoundSystemInformationTool{file.absoluteFilePath(), tool.arguments};
        }
    }
    return std::nullopt;
}

bool StartSystemInformationTool(const QString &searchPath)
{
    const auto found = FindSystemInformationTool(searchPath);
    if (!found)
        return false;
    // The path found, not the bare name, is started, so no further PATH lookup takes place.
    return QProcess::startDetached(found->program, found->arguments, QDir::homePath());
}
