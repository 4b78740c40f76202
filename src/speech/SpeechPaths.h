#pragma once
// Where the program and its speech engine meet: one folder per user, readable and writable by
// that user alone, which is the engine's working folder and holds the conversation's socket, the
// engine's lock and the long-text file. Both sides find it the same way:
//   $XDG_RUNTIME_DIR/marelo, or /tmp/marelo-<uid> when XDG_RUNTIME_DIR is not set.
// The folder is created with mode 0700; an existing one must be a real folder of this user
// (not a link), and is closed to others when it is not already.
#include <QString>

namespace speech {

// The folder, ending without a separator; empty when it cannot be made safe or written.
QString RuntimeFolder();
// Where the folder is looked for, usable or not.
QString RuntimeFolderPath();

// Paths inside it (empty when the folder is unusable).
QString SocketPath();
QString LockPath();
// The long-text file and the file that is deleted before each long text.
QString LongTextFile();
QString OldOutputFile();

// The engine program's file name, in the program folder beside the main executable.
inline QString EngineProgramName()
{
    return QStringLiteral("qrx");
}

} // namespace speech
