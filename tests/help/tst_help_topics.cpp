// The help topics of the windows built so far: each title and paragraph as the window gives it,
// the paragraphs joined by CR LF with none after the last.
#include "TestSupport.h"
#include "help/HelpTopics.h"

// Lets HelpTopic serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(HelpTopic)

class TestHelpTopics : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a topic with its exact title and with the paragraphs that its text must split
    // into at CR LF.
    void topicTexts_data()
    {
        QTest::addColumn<HelpTopic>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("paragraphs");
        // Seven paragraphs. theMainWindowAndTheArchiveShowTheirTopics expects the same seven as
        // blocks in the text box.
        QTest::newRow("main window")
            << MainWindowHelpTopic() << "FINESTRA PRINCIPALE"
            << QStringList{
                   "Ad ogni pressione del tasto Tab, verrà attivato uno dei quattro pulsanti "
                   "colorati e nella casella in basso potrai leggerne la funzione.",
                   "Il pulsante attivo, è contornato in celeste.",
                   "Per attivare il pulsante precedente, premi Shift+Alt.",
                   "Queste due azioni puoi effettuarle anche posizionandoti col mouse "
                   "direttamente sui pulsanti.",
                   "Attenzione! Il pulsante che raffigura una coppa (e ti permette di visionare "
                   "la Hit-parade), sarà attivivabile solo se hai scritto il tuo nome all'avvio "
                   "di Marelo!",
                   "Se la videata non copre tutta la superfice del monitor, premi \"F2\" e cerca "
                   "l'argomento \"Modalità di Visualizzazione\".",
                   "Dai menù puoi accedere, tra l'altro, alle finestre di gestione della sintesi "
                   "vocale e dell'archivio."};
        // Six paragraphs, matching the six blocks expected when the speech settings window shows
        // its topic.
        QTest::newRow("speech settings window")
            << SpeechSettingsHelpTopic() << "SINTESI VOCALE"
            << QStringList{
                   "I pulsanti di questa finestra sono sensibili al mouse e le etichette con le "
                   "relative descrizioni sono visualizzate nella parte bassa del monitor.",
                   "Gli slider che regolano volume, tono e velocità di pronuncia, possono essere "
                   "azionati anche dai tasti freccia (sulle etichette laterali puoi leggere il "
                   "valore delle regolazioni).",
                   "Cliccando sul pulsante Prova, potrai sentire l'effetto delle regolazioni "
                   "audio correnti.",
                   "Puoi Chiedere a Marelo di navigare fra i comandi utilizzando solo la "
                   "tastiera, in questo caso verranno pronunciati i nomi delle finestre; oppure "
                   "in modalità mista (utilizza il pusante \"M\"/\"T\").",
                   "Puoi Chiedere alla sintesi vocale di pronunciare o non pronunciare i nomi "
                   "delle etichette dei comandi; il relarivo pulsante si colora di verde "
                   "(pronuncia attiva), grigio (disattiva).",
                   "L'utilizzo della sintesi vocale può rallentare anche in misura considerevole "
                   "l'esecuzione del programma."};
    }
    // Checks the title, then the text: split at CR LF it must give the row's paragraphs, and
    // joined again it must give back the text exactly.
    void topicTexts()
    {
        QFETCH(HelpTopic, topic);
        QFETCH(QString, title);
        QFETCH(QStringList, paragraphs);
        QCOMPARE(topic.title, title);
        // The title must already be upper case, so toUpper leaves it unchanged.
        QCOMPARE(topic.title, topic.title.toUpper());
        // Paragraph by paragraph first, so that a difference names its paragraph.
        const QStringList got = topic.text.split(QStringLiteral("\r\n"));
        // The count is compared first, so the loop below never reads past either list.
        QCOMPARE(got.size(), paragraphs.size());
        for (int i = 0; i < got.size(); ++i)
            QCOMPARE(got.at(i), paragraphs.at(i));
        // The join also catches a difference the split cannot show, such as a break at either end.
        QCOMPARE(topic.text, paragraphs.join(QStringLiteral("\r\n")));
        // No stray line breaks of another kind, none at the end, no empty paragraph.
        QCOMPARE(topic.text.count(QLatin1Char('\n')), paragraphs.size() - 1);
        QCOMPARE(topic.text.count(QLatin1Char('\r')), paragraphs.size() - 1);
        QVERIFY(!topic.text.endsWith(QLatin1Char('\n')));
        // An empty element would come from two breaks in a row or from a break at either end.
        QVERIFY(!got.contains(QString()));
        // Both rows fall inside this range, with 7 and 6 paragraphs.
        QVERIFY(paragraphs.size() >= 3 && paragraphs.size() <= 11);
        // Accented letters are the composed Italian letters, not a letter and a combining mark.
        QCOMPARE(topic.text.normalized(QString::NormalizationForm_C), topic.text);
    }
};

MARELO_TEST_MAIN(TestHelpTopics)
#include "tst_help_topics.moc"
