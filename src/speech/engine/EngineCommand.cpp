/*
 * Turns the text of one frame into an EngineCommand: the exact texts are matched first, then
 * synmem with its free text, then the one-argument bracketed forms. Each branch of the chain is
 * exclusive, so a text that starts like synmem but fails its checks stays Invalid. Slot names are
 * 1 to 32 ASCII letters or digits.
 */
#include "EngineCommand.h"

namespace {

bool ValidSlot(const QString &slot)
{
    // "a1" passes; "a b" and "é" fail, the last because isLetterOrNumber alone would accept it.
    if (slot.isEmpty() || slot.size() > 32)
        return false;
    for (QChar c : slot)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return false;
    return true;
}

// "[name ARG]" -> ARG, or a null string when the command is not of that form.
QString Argument(const QString &command, const QString &name)
{
    const QString head = QLatin1Char('[') + name + QLatin1Char(' ');
    if (!command.startsWith(head) || !command.endsWith(QLatin1Char(']')))
        return QString();
    // Drops the head and the closing bracket: "[vol 7]" with name "vol" gives "7"; blanks or
    // brackets inside are kept and then fail the caller's check.
    return command.mid(head.size(), command.size() - head.size() - 1);
}

// A voice value: one or two decimal digits, 0 to 10.
bool VoiceValue(const QString &digits, int &value)
{
    if (digits.isEmpty() || digits.size() > 2)
        return false;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // At most two digits, so "07" gives 7 and "11" is refused.
    const int n = digits.toInt();
    if (n > 10)
        return false;
    value = n;
    return true;
}

} // namespace

EngineCommand EngineCommand::parse(const QString &command)
{
    EngineCommand c;
    using K = Kind;
    if (command == QLatin1String("[stop qrx]")) {
        c.kind = K::Stop;
    } else if (command == QLatin1String("[down qrx]")) {
        c.kind = K::Down;
    } else if (command == QLatin1String("[syndir ") + longTextFile() + QLatin1String(" ]")) {
        c.kind = K::SynDir;
    } else if (command.startsWith(QLatin1String("[synmem #")) &&
               command.endsWith(QLatin1Char(']'))) {
        constexpr int head = 9; // "[synmem #"
        // The last "# " is taken so the text may hold "# " itself: "[synmem #a# b# S1]" gives text
        // "a# b" and slot "S1".
        const int tail = int(command.lastIndexOf(QLatin1String("# ")));
        // Below 9 the "# " would overlap the head's own "#"; "[synmem ## S1]" has tail 9 and
        // stores an empty text.
        if (tail >= head) {
            // The slot lies between "# " and the final "]".
            const QString slot = command.mid(tail + 2, command.size() - tail - 3);
            if (ValidSlot(slot)) {
                c.kind = K::SynMem;
                c.slot = slot;
                c.text = command.mid(head, tail - head);
            }
        }
    } else if (const QString a = Argument(command, QStringLiteral("unload")); ValidSlot(a)) {
        c.kind = K::Unload;
        c.slot = a;
    } else if (const QString a = Argument(command, QStringLiteral("playmem")); ValidSlot(a)) {
        c.kind = K::PlayMem;
        c.slot = a;
    } else if (VoiceValue(Argument(command, QStringLiteral("vol")), c.number)) {
        c.kind = K::Volume;
    } else if (VoiceValue(Argument(command, QStringLiteral("pit")), c.number)) {
        c.kind = K::Pitch;
    } else if (VoiceValue(Argument(command, QStringLiteral("rate")), c.number)) {
        c.kind = K::Rate;
    }
    return c;
}
