#pragma once
// The engine's commands, read from the text of one frame:
//   "[stop qrx]"            stop whatever is being spoken, at once
//   "[unload ID]"           empty the memory slot ID
//   "[synmem #TEXT# ID]"    put TEXT into the memory slot ID; TEXT is everything between
//                           "[synmem #" and the final "# ID]", whatever it holds
//   "[playmem ID]"          speak the memory slot ID
//   "[syndir Infile.spk ]"  speak the text of the file Infile.spk in the working folder; no other
//                           file is ever read
//   "[vol N]", "[pit N]", "[rate N]"   voice values 0 to 10 for the texts spoken from now on
//   "[down qrx]"            end the engine
// Anything else is refused.
#include <QString>

struct EngineCommand {
    enum class Kind { Invalid, Stop, Unload, SynMem, PlayMem, SynDir, Volume, Pitch, Rate, Down };

    Kind kind = Kind::Invalid;
    QString slot;   // Unload, SynMem, PlayMem
    QString text;   // SynMem
    int number = 0; // Volume, Pitch, Rate

    static EngineCommand parse(const QString &command);
    // The only file that "[syndir ...]" reads.
    static QString longTextFile() { return QStringLiteral("Infile.spk"); }
};
