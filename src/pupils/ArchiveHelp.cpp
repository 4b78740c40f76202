/*
 * Holds the archive window's help topic as two global strings; the text is built at static
 * initialisation by joining its paragraphs.
 */
#include "ArchiveHelp.h"

#include <QStringList>

const QString ArchiveHelpTitle = QStringLiteral("GESTIONE ARCHIVIO");

// The join puts CR LF between paragraphs but not after the last. These strings are namespace-scope
// globals, and C++ leaves their initialisation order relative to globals in other files
// unspecified, so another file's static initialiser should not read them.
const QString ArchiveHelpText =
    QStringList{
        QStringLiteral("Questa finestra permette di monitorare e gestire gli alunni di Marelo."),
        QStringLiteral("Il programma può gestire 10 diversi nominativi."),
        QStringLiteral("Agendo sui pulsanti numerati è possibile: accedere alla tabella dei record "
                       "dell'alunno selezionato, modificarne il nome e cancellarlo dall'archivio."),
        QStringLiteral("La tabella relativa all'alunno corrente è sempre aggiornata: i risultati "
                       "e gli azzeramenti vengono registrati subito!"),
        QStringLiteral("Detta tabella è perciò uguale a quella visualizzata attraverso la "
                       "finestra \"Hit-parade\"."),
        QStringLiteral("Per ridurre il rischio di errori, i pulsanti di questa finestra non sono "
                       "sensibili al mouse; per spostarsi tra i comandi, utilizzare i tasti "
                       "freccia, Alt/Shift+Alt o fare click sul pulsante direttamente col mouse."),
    }
        .join(QStringLiteral("\r\n"));
