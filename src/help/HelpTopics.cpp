/*
 * Builds the help topics of three windows as title and text pairs. Each function returns a fixed
 * upper-case title and a list of paragraphs, which JoinHelpParagraphs turns into one text, and
 * builds a new value on every call. Each paragraph becomes its own line in the help window, so a
 * list item such as "- il numero di errori;" is a separate paragraph and not a line break inside
 * one.
 */
#include "HelpTopics.h"

// Seven paragraphs, so the text has six CR LF breaks and none after the last. Adjacent literals
// inside one QStringLiteral are joined with nothing between them, so each piece ends with the
// space before the next word; without that space two words would run together.
HelpTopic MainWindowHelpTopic()
{
    return {QStringLiteral("FINESTRA PRINCIPALE"),
            JoinHelpParagraphs({
                QStringLiteral("Ad ogni pressione del tasto Tab, verrà attivato uno dei quattro "
                               "pulsanti colorati e nella casella in basso potrai leggerne la "
                               "funzione."),
                QStringLiteral("Il pulsante attivo, è contornato in celeste."),
                QStringLiteral("Per attivare il pulsante precedente, premi Shift+Alt."),
                QStringLiteral("Queste due azioni puoi effettuarle anche posizionandoti col mouse "
                               "direttamente sui pulsanti."),
                QStringLiteral("Attenzione! Il pulsante che raffigura una coppa (e ti permette di "
                               "visionare la Hit-parade), sarà attivivabile solo se hai scritto il "
                               "tuo nome all'avvio di Marelo!"),
                QStringLiteral("Se la videata non copre tutta la superfice del monitor, premi "
                               "\"F2\" e cerca l'argomento \"Modalità di Visualizzazione\"."),
                QStringLiteral("Dai menù puoi accedere, tra l'altro, alle finestre di gestione "
                               "della sintesi vocale e dell'archivio."),
            })};
}

// Six paragraphs and five breaks. The \" escapes put plain double quotes into the text, as around
// M and T.
HelpTopic SpeechSettingsHelpTopic()
{
    return {QStringLiteral("SINTESI VOCALE"),
            JoinHelpParagraphs({
                QStringLiteral("I pulsanti di questa finestra sono sensibili al mouse e le "
                               "etichette con le relative descrizioni sono visualizzate nella "
                               "parte bassa del monitor."),
                QStringLiteral("Gli slider che regolano volume, tono e velocità di pronuncia, "
                               "possono essere azionati anche dai tasti freccia (sulle etichette "
                               "laterali puoi leggere il valore delle regolazioni)."),
                QStringLiteral("Cliccando sul pulsante Prova, potrai sentire l'effetto delle "
                               "regolazioni audio correnti."),
                QStringLiteral("Puoi Chiedere a Marelo di navigare fra i comandi utilizzando solo "
                               "la tastiera, in questo caso verranno pronunciati i nomi delle "
                               "finestre; oppure in modalità mista (utilizza il pusante "
                               "\"M\"/\"T\")."),
                QStringLiteral("Puoi Chiedere alla sintesi vocale di pronunciare o non pronunciare "
                               "i nomi delle etichette dei comandi; il relarivo pulsante si colora "
                               "di verde (pronuncia attiva), grigio (disattiva)."),
                QStringLiteral("L'utilizzo della sintesi vocale può rallentare anche in misura "
                               "considerevole l'esecuzione del programma."),
            })};
}

// Eleven paragraphs and ten breaks. Both bulleted lists are one paragraph per item, and each list
// follows the paragraph that ends in a colon.
HelpTopic HitParadeHelpTopic()
{
    return {QStringLiteral("HIT-PARADE"),
            JoinHelpParagraphs({
                QStringLiteral("Una finestra solo da guardare!..."),
                QStringLiteral("La tabella, di sola lettura, che occupa praticamente tutto lo "
                               "schermo, riporta i tuoi 10 risultati migliori; le informazioni "
                               "riguardano:"),
                QStringLiteral("- la media di battute al minuto;"),
                QStringLiteral("- il numero di errori;"),
                QStringLiteral("- la data della prestazione;"),
                QStringLiteral("- il numero della lezione."),
                QStringLiteral("Marelo aggiorna, ricorda e visualizza i tuoi prograssi solo se "
                               "scrivi il tuo nome all'avvio del programma!"),
                QStringLiteral("Quando termini di scrivere una frase, nella finestra \"Vuoi "
                               "proseguire\", il risoltato sarà festeggiato se:"),
                QStringLiteral("- E' il miglior in assoluto;"),
                QStringLiteral("- E' il miglior del giorno;"),
                QStringLiteral("- entra in \"Hit-parade\", (fra i migliori 10)."),
            })};
}
