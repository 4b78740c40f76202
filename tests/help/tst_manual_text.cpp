// The written manual against the program: its outline, the lesson list against the lessons'
// contents, and the shortcut list against the real windows' menus and keys.
#include "HelpTestSupport.h"
#include "app/LOGO.h"
#include "app/METTIVIA.h"
#include "exercises/Avviso.h"
#include "exercises/FORM1.h"
#include "exercises/FORM1b.h"
#include "exercises/FORM2.h"
#include "exercises/KeyFingerControlKeys.h"
#include "exercises/PROSEGUIRE.h"
#include "exercises/SCELTA1o2.h"
#include "exercises/TASTIERA.h"
#include "help/GUIDA.h"
#include "keyboard/KeyLampMap.h"
#include "keyboard/KeyboardPanel.h"
#include "lessons/LEZIONI.h"
#include "lessons/LessonContent.h"
#include "records/HitParade.h"
#include "records/STATISTICHE.h"

#include <QAction>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QStringList kChapters{
    QStringLiteral("Referenze"),
    QStringLiteral("A cosa serve Marelo"),
    QStringLiteral("Organizzazione del programma"),
    QStringLiteral("Personalizzazione di Marelo"),
    QStringLiteral("Presentazione iniziale – \"Ti conosco?\""),
    QStringLiteral("Finestra principale - \"Cosa vuoi fare?\""),
    QStringLiteral("Finestra \"Tasto = dito\""),
    QStringLiteral("Finestra \"Scegli lezione\""),
    QStringLiteral("Esercizi sui caratteri"),
    QStringLiteral("Esercizi sulle frasi"),
    QStringLiteral("I record - \"Hit-parade\""),
    QStringLiteral("Modalità di visualizzazione"),
    QStringLiteral("Sintesi vocale e navigazione"),
    QStringLiteral("Segnali acustici"),
    QStringLiteral("Gestione archivio"),
};

// The manual as the viewer holds it, one line per paragraph, hard blanks as blanks.
struct Manual {
    QTextDocument doc;
    QStringList lines;
    Manual()
    {
        doc.setHtml(GUIDA::StoredManual());
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            lines << b.text().replace(QChar(0x00A0), QLatin1Char(' '));
    }
    int find(const QString &line, int from = 0) const { return lines.indexOf(line, from); }
    // Whether the character at a position of a line is underlined.
    bool underlined(int line, int at) const
    {
        QTextCursor c(doc.findBlockByNumber(line));
        c.setPosition(c.block().position() + at + 1);
        return c.charFormat().fontUnderline();
    }
    // Appendix 2: key, three blanks, meaning.
    struct Shortcut {
        int line;
        QString key, meaning;
    };
    QList<Shortcut> shortcuts() const
    {
        QList<Shortcut> all;
        static const QRegularExpression form(QStringLiteral("^(\\S+)   (.+)$"));
        // The whole line must match: the appendix's heading, not the index's entry.
        const int start = lines.indexOf(QRegularExpression(QStringLiteral("Appendice 2:.*")));
        Q_ASSERT(start > 0);
        for (int i = start + 1; i < lines.size(); ++i) {
            const auto m = form.match(lines[i]);
            if (m.hasMatch())
                all.append({i, m.captured(1), m.captured(2)});
        }
        return all;
    }
    const Shortcut *shortcut(const QString &key, const QString &meaningPart) const
    {
        return shortcutIn(key, meaningPart, {});
    }
    // A line that names the window it speaks of ("Nella lezione 0: ...") counts only for a
    // window one of whose places it names; a line that names none counts everywhere.
    const Shortcut *shortcutIn(const QString &key, const QString &meaningPart,
                               const QStringList &places) const
    {
        static QList<Shortcut> all;
        all = shortcuts();
        static const QRegularExpression qualified(QStringLiteral("^(Nell|Negli|Solo )"));
        for (const Shortcut &s : all) {
            if (s.key != key || !s.meaning.contains(meaningPart))
                continue;
            if (places.isEmpty() || !s.meaning.contains(qualified) ||
                std::any_of(places.begin(), places.end(),
                            [&](const QString &place) { return s.meaning.contains(place); }))
                return &s;
        }
        return nullptr;
    }
};

// The characters a lesson line names: single characters, "Spazio", "Invio", or a Shift key with
// the characters it brings in brackets.
QSet<QChar> namedCharacters(const QString &keys)
{
    QSet<QChar> named;
    if (keys.startsWith(QLatin1String("Invio"))) {
        named.insert(QChar(0x00AE));
        return named;
    }
    QString list = keys;
    if (keys.startsWith(QLatin1String("Shift")))
        list = keys.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    for (const QString &token : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("Spazio"))
            named.insert(QLatin1Char(' '));
        else if (token.size() == 1)
            named.insert(token.at(0));
        else
            named.insert(QChar(0xFFFD)); // a word the list does not know: never a match
    }
    return named;
}

QSet<QChar> asSet(const QString &s)
{
    return QSet<QChar>(s.begin(), s.end());
}

// The keys a piece of the manual's prose names: Esc, Invio, F1 to F12, single capital letters.
QSet<QString> namedKeys(const QString &prose)
{
    static const QRegularExpression key(QStringLiteral("\\b(Esc|Invio|F1[0-2]|F[1-9]|[A-Z])\\b"));
    QSet<QString> keys;
    for (auto it = key.globalMatch(prose); it.hasNext();)
        keys.insert(it.next().captured(1));
    return keys;
}

// The keys to try in a window: Esc, F1 to F12, every letter, and every key of the manual's list
// of shortcuts (Maiusc with a function key, Ctrl).
QList<std::pair<QString, QKeySequence>> commandKeys(const QList<Manual::Shortcut> &listed)
{
    QList<std::pair<QString, QKeySequence>> keys{{QStringLiteral("Esc"), Qt::Key_Escape}};
    for (int f = 1; f <= 12; ++f)
        keys.append({QStringLiteral("F%1").arg(f), Qt::Key(Qt::Key_F1 + f - 1)});
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.append({QString(QLatin1Char(c)), Qt::Key(Qt::Key_A + (c - 'A'))});
    for (const Manual::Shortcut &s : listed) {
        const bool known =
            std::any_of(keys.begin(), keys.end(), [&](const auto &k) { return k.first == s.key; });
        if (known)
            continue;
        if (s.key == QLatin1String("Ctrl")) {
            keys.append({s.key, Qt::Key_Control});
            continue;
        }
        const QKeySequence sequence = QKeySequence::fromString(
            QString(s.key).replace(QStringLiteral("Maiusc+"), QStringLiteral("Shift+")),
            QKeySequence::PortableText);
        if (sequence.count() != 1)
            qFatal("A key of the list that is no key: %s", qPrintable(s.key));
        keys.append({s.key, sequence});
    }
    return keys;
}

Form &showWindow(TestProgram &p, const QString &name)
{
    Form *w = nullptr;
    if (name == QLatin1String("FORM1")) {
        // A pupil with a name: the hit-parade item is there for them only.
        p.forms->get<SFONDO8X6>().lblNome->setCaption(QStringLiteral("ANNA"));
        FORM1 &sentences = p.forms->get<FORM1>();
        sentences.lblLezione->setCaption(QStringLiteral("1"));
        sentences.Show();
        w = &sentences;
    } else if (name == QLatin1String("FORM1b")) {
        w = &p.forms->get<FORM1b>();
        w->Show();
    } else if (name == QLatin1String("TASTIERA")) {
        w = &p.forms->get<TASTIERA>();
        w->Show();
    } else {
        ShowHitParade(*p.forms);
        w = &p.forms->get<STATISTICHE>();
    }
    p.settle();
    // A window's keys that are menu shortcuts act only in the active window, which a busy X
    // server makes it late (the keys' checks tell a window that never is).
    static_cast<void>(QTest::qWaitFor([&] { return QApplication::activeWindow() == w; }, 30000));
    return *w;
}

// What each key does in a window, found by pressing it where the window keeps the focus:
// "closes", or the name of the window it opens; keys that do neither are left out.
std::map<QString, QString> whatKeysDo(HelpProgram &p, const QString &name)
{
    static const QStringList opened{QStringLiteral("AIUTO"), QStringLiteral("GUIDA"),
                                    QStringLiteral("TASTIERA"), QStringLiteral("STATISTICHE"),
                                    QStringLiteral("LEZIONI")};
    std::map<QString, QString> done;
    for (const auto &[label, key] : commandKeys(Manual().shortcuts())) {
        Form &w = showWindow(p, name);
        QWidget *target = w.focusWidget() ? w.focusWidget() : &w;
        const QKeyCombination combination = key[0];
        if (combination.key() == Qt::Key_Control)
            QTest::keyClick(target, Qt::Key_Control, Qt::ControlModifier);
        else
            QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
        p.settle();
        if (!p.forms->isLoaded(name) || !p.forms->find(name)->isVisible())
            done[label] = QStringLiteral("closes");
        for (const QString &other : opened) {
            if (other == name || !p.forms->isLoaded(other))
                continue;
            if (p.forms->find(other)->isVisible())
                done[label] = other;
            p.forms->Unload(other);
        }
        p.settle();
    }
    return done;
}

QSet<QString> keysThatDo(const std::map<QString, QString> &done, const QString &what)
{
    QSet<QString> keys;
    for (const auto &[key, result] : done)
        if (result == what)
            keys.insert(key);
    return keys;
}

// A dialog over the sentence window on lesson 1, active: the sentence-continue dialog in its
// result stage, or in its choice stage after Enter, or the end-of-lesson dialog.
Form &openDialog(HelpProgram &p, const QString &name, bool choices)
{
    p.forms->get<SFONDO8X6>().lblNome->setCaption(QStringLiteral("ANNA"));
    FORM1 &sentences = p.forms->get<FORM1>();
    sentences.lblLezione->setCaption(QStringLiteral("1"));
    sentences.Show();
    p.settle();
    Form *dialog = name == QLatin1String("PROSEGUIRE")
                       ? static_cast<Form *>(&p.forms->get<PROSEGUIRE>())
                       : &p.forms->get<Avviso>();
    dialog->Show();
    p.settle();
    if (choices) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        p.settle();
    }
    return *dialog;
}

// What a key did in a dialog over the sentence window: the window it opened, "leaves" when the
// dialog and the sentence window have both gone, "next lesson" or "FORM1" when only the dialog
// has gone (with the lesson after, or the same), "choices" when the buttons came up; or nothing.
QString dialogOutcome(HelpProgram &p, const QString &name, bool choicesBefore)
{
    for (const char *opened : {"AIUTO", "GUIDA", "TASTIERA", "STATISTICHE", "LEZIONI", "FORM2"}) {
        const Form *f = p.forms->find(QString::fromLatin1(opened));
        if (f && f->isVisible())
            return QString::fromLatin1(opened);
    }
    const bool sentences = p.forms->isLoaded(QStringLiteral("FORM1"));
    if (!p.forms->isLoaded(name))
        return !sentences ? QStringLiteral("leaves")
               : p.forms->get<FORM1>().lblLezione->Caption() == QLatin1String("1")
                   ? QStringLiteral("FORM1")
                   : QStringLiteral("next lesson");
    if (name == QLatin1String("PROSEGUIRE") && !choicesBefore &&
        p.forms->get<PROSEGUIRE>().choiceStage())
        return QStringLiteral("choices");
    return {};
}

} // namespace

class TestManualText : public QObject {
    Q_OBJECT
private slots:
    // The title block, the index of fifteen chapters and two appendices, each chapter's heading
    // in the body in the index's order, and the separators between them.
    void theOutline()
    {
        Manual m;
        QCOMPARE(m.lines.value(3), QStringLiteral("Marelo"));
        const int index = m.find(QStringLiteral("Indice:"));
        QVERIFY(index > 0);
        int at = index;
        for (int n = 1; n <= kChapters.size(); ++n) {
            const QString entry = QString::number(n) +
                                  (n < 13 ? QStringLiteral(" \t") : QStringLiteral("  \t")) +
                                  kChapters[n - 1];
            const int found = m.find(entry, at);
            QVERIFY2(found > at, qPrintable(entry));
            at = found;
        }
        QVERIFY(m.find(QStringLiteral("Appendice 1 - elenco delle lezioni"), at) > at);
        QVERIFY(m.find(QStringLiteral("Appendice 2 - elenco dei tasti di scelta rapida utilizzati"),
                       at) > at);
        for (int n = 1; n <= kChapters.size(); ++n) {
            const QString heading = QString::number(n) + QStringLiteral(".   ") + kChapters[n - 1];
            const int found = m.find(heading, at);
            QVERIFY2(found > at, qPrintable(heading));
            // The heading comes right after a separator and an empty line.
            QCOMPARE(m.lines[found - 2], QString(51, QLatin1Char('=')));
            at = found;
        }
        QVERIFY(m.find(QStringLiteral("Appendice 1:   Elenco delle lezioni"), at) > at);
        QVERIFY(m.find(QStringLiteral("Appendice 2:   Elenco dei tasti di scelta rapida:"), at) >
                at);
        QCOMPARE(m.lines.count(QString(51, QLatin1Char('='))), 18);
    }

    // Appendix 1 names, line by line, the keys each lesson brings.
    void theLessonList()
    {
        Manual m;
        const int header = m.find(QStringLiteral("N.\tTasti introdotti"));
        QVERIFY(header > 0);
        int lesson = 0;
        for (int i = header + 1; i < m.lines.size() && lesson <= 61; ++i) {
            const QString line = m.lines[i].trimmed();
            if (line.isEmpty())
                continue;
            const QString number = line.section(QLatin1Char('\t'), 0, 0);
            const QString keys = line.section(QLatin1Char('\t'), 1);
            QCOMPARE(number, QString::number(lesson));
            if (lesson == 0)
                QCOMPARE(keys, QStringLiteral("Lezione preliminare \"Scrivi liberamente\""));
            else
                QVERIFY2(namedCharacters(keys) == asSet(lessons::CharactersAdded(lesson)),
                         qPrintable(line));
            ++lesson;
        }
        QCOMPARE(lesson, 62);
        QVERIFY(m.lines.join(QLatin1Char('\n')).contains(QStringLiteral("28\tInvio")));
    }

    // Every menu item with a shortcut in the main window, the exercise windows and free writing
    // has its line: the same key, the item's caption, the item's choosing letter underlined, and
    // where the line says which windows it is for, this window among them.
    void theMenuShortcuts()
    {
        Manual m;
        TestProgram p;
        const QStringList exercises{QStringLiteral("finestre degli esercizi")};
        const std::vector<std::pair<Form *, QStringList>> windows{
            {&p.forms->get<CORVINALE>(), {QStringLiteral("finestra principale")}},
            {&p.forms->get<FORM2>(), exercises + QStringList{"esercizi sui caratteri"}},
            {&p.forms->get<FORM1>(), exercises + QStringList{"esercizi sulle frasi"}},
            {&p.forms->get<FORM1b>(), {QStringLiteral("lezione 0")}}};
        int checked = 0;
        for (const auto &[w, places] : windows) {
            for (QAction *a : w->findChildren<QAction *>()) {
                if (a->shortcut().isEmpty())
                    continue;
                QString key = a->shortcut().toString(QKeySequence::PortableText);
                key.replace(QStringLiteral("Shift+"), QStringLiteral("Maiusc+"));
                QString caption = a->text();
                const int letter = caption.indexOf(QLatin1Char('&'));
                caption.remove(QLatin1Char('&'));
                while (caption.endsWith(QLatin1Char('!')))
                    caption.chop(1);
                const Manual::Shortcut *line = m.shortcutIn(key, caption, places);
                const QString what =
                    w->formName() + QLatin1Char(' ') + key + QLatin1Char(' ') + caption;
                QVERIFY2(line, qPrintable(what));
                const int at = key.size() + 3 + line->meaning.indexOf(caption) + letter;
                QVERIFY2(m.underlined(line->line, at), qPrintable(what));
                // Only the letter: the key and the blanks before the caption are not.
                QVERIFY2(!m.underlined(line->line, 0), qPrintable(what));
                QVERIFY2(!m.underlined(line->line, key.size() + 1), qPrintable(what));
                ++checked;
            }
        }
        QVERIFY(checked >= 60);
    }

    // Keys that windows handle themselves do what their lines say.
    void theWindowKeys()
    {
        Manual m;
        QVERIFY(m.shortcut(QStringLiteral("F5"),
                           QStringLiteral("finestra di aiuto: testo più piccolo")));
        QVERIFY(m.shortcut(QStringLiteral("F6"),
                           QStringLiteral("finestra di aiuto: testo più grande")));
        QVERIFY(m.shortcut(QStringLiteral("F7"), QStringLiteral("aiuto e nella guida: Contrasto")));
        QVERIFY(m.shortcut(QStringLiteral("H"), QStringLiteral("Finestra di aiuto")));
        QVERIFY(m.shortcut(QStringLiteral("H"), QStringLiteral("finestra di aiuto: questa guida")));
        QVERIFY(m.shortcut(QStringLiteral("E"), QStringLiteral("finestra principale: uscita")));
        QVERIFY(
            m.shortcut(QStringLiteral("L"), QStringLiteral("Scegli lezione (finestra principale")));

        HelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        p.settle();
        QTest::keyClick(main.cmdImpara, Qt::Key_H);
        p.settle();
        AIUTO &help = p.forms->get<AIUTO>();
        QCOMPARE(p.forms->activeForm(), &help);
        QTest::keyClick(help.txtAiuto, Qt::Key_F6);
        QCOMPARE(help.lblFont->Caption(), QStringLiteral("16"));
        QTest::keyClick(help.txtAiuto, Qt::Key_F5);
        QCOMPARE(help.lblFont->Caption(), QStringLiteral("14"));
        QTest::keyClick(help.txtAiuto, Qt::Key_F7);
        QCOMPARE(help.lblColore->Caption(), QStringLiteral("N/B"));
        QTest::keyClick(help.txtAiuto, Qt::Key_H);
        p.settle();
        GUIDA &guide = p.forms->get<GUIDA>();
        QCOMPARE(p.forms->activeForm(), &guide);
        QTest::keyClick(guide.RichTextBox1, Qt::Key_F7);
        QCOMPARE(guide.lblColore->Caption(), QStringLiteral("2"));
        QTest::keyClick(guide.RichTextBox1, Qt::Key_Escape);
        QTest::keyClick(help.txtAiuto, Qt::Key_Escape);
        p.settle();
        QCOMPARE(p.forms->activeForm(), &main);
        QTest::keyClick(main.cmdImpara, Qt::Key_L);
        QVERIFY(p.forms->isLoaded(QStringLiteral("LEZIONI")));
        p.forms->Unload(QStringLiteral("LEZIONI"));
        p.settle();
        QTest::keyClick(main.cmdImpara, Qt::Key_E);
        QVERIFY(p.forms->isLoaded(QStringLiteral("METTIVIA")));
    }

    void theWindowsKeysAsTheManualNamesThem_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("sentences"); // pieces of the manual's paragraphs
        QTest::addColumn<QStringList>("does");      // for each: "closes", or the window opened
        QTest::addColumn<QString>("withShift");     // the sentence saying Maiusc changes nothing
        QTest::newRow("free writing")
            << "FORM1b"
            << QStringList{"La finestra si chiude anche con Esc o F4.", "all'aiuto (anche con F1)",
                           "alla finestra \"Tasto = dito\" (anche con F3)", "F2 apre questa guida",
                           "F8 l'Hit-parade"}
            << QStringList{"closes", "AIUTO", "TASTIERA", "GUIDA", "STATISTICHE"} << "";
        QTest::newRow("hit-parade")
            << "STATISTICHE"
            << QStringList{"Esc, F4 o E chiudono la finestra", "F1 o H aprono l'aiuto"}
            << QStringList{"closes", "AIUTO"}
            << "Questi tasti funzionano anche premuti insieme a Maiusc.";
        QTest::newRow("key-finger") << "TASTIERA" << QStringList() << QStringList() << "";
        QTest::newRow("sentences")
            << "FORM1"
            << QStringList{"Con la tastiera, Esc o F4 chiudono la finestra", "F1 apre l'aiuto",
                           "F2 questa guida", "F3 la finestra \"Tasto = dito\"",
                           "e F8 l'Hit-parade."}
            << QStringList{"closes", "AIUTO", "GUIDA", "TASTIERA", "STATISTICHE"} << "";
    }
    // The keys the manual gives to free writing, the hit-parade, the key-finger window and the
    // sentence window are the ones that act there: every key is pressed in the window, and the keys
    // that close it or open another window are those the manual's sentences name, and no others.
    void theWindowsKeysAsTheManualNamesThem()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, sentences);
        QFETCH(QStringList, does);
        QFETCH(QString, withShift);
        const QString manual = Manual().lines.join(QLatin1Char('\n'));
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        const auto done = whatKeysDo(p, window);
        QSet<QString> acting;
        for (int i = 0; i < sentences.size(); ++i) {
            QVERIFY2(manual.contains(sentences[i]), qPrintable(sentences[i]));
            const QSet<QString> named = namedKeys(sentences[i]);
            QVERIFY(!named.isEmpty());
            // A key of the list tried with Maiusc counts as its own key, where the manual says so.
            QSet<QString> found;
            for (const QString &key : keysThatDo(done, does[i])) {
                if (key.startsWith(QLatin1String("Maiusc+"))) {
                    QVERIFY2(!withShift.isEmpty(), qPrintable(key));
                    acting.insert(key);
                }
                found.insert(QString(key).remove(QStringLiteral("Maiusc+")));
            }
            QCOMPARE(found, named);
            acting += named;
        }
        if (!withShift.isEmpty()) {
            QVERIFY(manual.contains(withShift));
            QVERIFY(std::any_of(acting.begin(), acting.end(), [](const QString &key) {
                return key.startsWith(QLatin1String("Maiusc+"));
            }));
        }
        if (sentences.isEmpty())
            QVERIFY(manual.contains(
                QStringLiteral("nessuno chiude la finestra o apre l'aiuto, nemmeno Esc, F1 o F4")));
        // No key does anything the manual leaves unsaid.
        for (const auto &[key, result] : done)
            QVERIFY2(acting.contains(key), qPrintable(key + QLatin1Char(' ') + result));
    }

    // The keys that type no character: those the manual names light their lamp at their
    // release, and they are all the window's table has but Tab, which takes the focus on.
    void theKeyFingerWindowsOtherKeys()
    {
        const QString manual = Manual().lines.join(QLatin1Char('\n'));
        QVERIFY(manual.contains(QStringLiteral(
            "Backspace, Invio, Blocca maiuscole, Esc e i tasti da F1 a F12 quando si lasciano")));
        std::map<int, Qt::Key> named{{8, Qt::Key_Backspace},
                                     {13, Qt::Key_Return},
                                     {20, Qt::Key_CapsLock},
                                     {27, Qt::Key_Escape}};
        for (int f = 0; f < 12; ++f)
            named[112 + f] = Qt::Key(Qt::Key_F1 + f);
        QSet<int> inTable;
        for (int code = 0; code < 256; ++code)
            if (KeyFingerControlKeys::Released(code))
                inTable.insert(code);
        QVERIFY(inTable.remove(9));
        QSet<int> inManual;
        for (const auto &[code, key] : named)
            inManual.insert(code);
        QCOMPARE(inTable, inManual);

        HelpProgram p;
        TASTIERA &w = p.forms->get<TASTIERA>();
        w.Show();
        p.settle();
        for (const auto &[code, key] : named) {
            QTest::keyClick(w.txtO, key);
            QVERIFY2(w.keyboard->LampVisible(KeyFingerControlKeys::Released(code)->lamp),
                     qPrintable(QString::number(code)));
            QVERIFY(p.forms->isLoaded(QStringLiteral("TASTIERA")));
        }
        // Without speech the switch of the spoken keys is not there.
        QVERIFY(!w.cmdSpeechCar->isVisible());
        // The way out with the keyboard.
        QVERIFY(manual.contains(QStringLiteral(
            "Tab porta dalla casella al pulsante di aiuto, un secondo Tab al pulsante con la "
            "porta, e Invio lo preme.")));
        w.txtO->setFocus();
        QTest::keyClick(w.txtO, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cmdGuida);
        QTest::keyClick(w.cmdGuida, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cmdEsci);
        QTest::keyClick(w.cmdEsci, Qt::Key_Return);
        QVERIFY(!p.forms->isLoaded(QStringLiteral("TASTIERA")));
    }

    // With speech on the key-finger window shows "Audio/video", which silences the keys.
    void theKeyFingerSpeechSwitch()
    {
        const QString manual = Manual().lines.join(QLatin1Char('\n'));
        QVERIFY(manual.contains(QStringLiteral(
            "il pulsante verde \"Audio/video\": premuto, diventa \"Solo video\" e i tasti non "
            "vengono più pronunciati; premuto di nuovo, la pronuncia torna.")));
        SpeakingHelpProgram p;
        p.speech(true);
        p.setKeyboardOnly(false);
        TASTIERA &w = p.forms->get<TASTIERA>();
        w.Show();
        p.settle();
        QVERIFY(w.cmdSpeechCar->isVisible());
        QCOMPARE(w.cmdSpeechCar->Caption(), QStringLiteral("Audio/video"));
        auto typeA = [&] {
            p.said();
            w.txtO->setFocus();
            QTest::keyClick(w.txtO, Qt::Key_A);
            return p.said().filter(QStringLiteral("mignolo sinistro"));
        };
        QVERIFY(!typeA().isEmpty());
        QTest::mouseClick(w.cmdSpeechCar, Qt::LeftButton);
        QCOMPARE(w.cmdSpeechCar->Caption(), QStringLiteral("Solo video"));
        QVERIFY(typeA().isEmpty());
        QTest::mouseClick(w.cmdSpeechCar, Qt::LeftButton);
        QCOMPARE(w.cmdSpeechCar->Caption(), QStringLiteral("Audio/video"));
        QVERIFY(!typeA().isEmpty());
    }

    // A result that enters the hit-parade is in the archive's table at once, as the manual says.
    void theArchiveShowsTheNewResult()
    {
        QVERIFY(Manual()
                    .lines.join(QLatin1Char('\n'))
                    .contains(QStringLiteral(
                        "salvata nell'archivio appena un nuovo risultato vi entra")));
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("3"));
        AddSentenceResult(*p.forms, 187, QStringLiteral("2"), QStringLiteral("14"));
        SFONDO8X6 &archive = p.forms->get<SFONDO8X6>();
        archive.ShowRecordsTable(3);
        QVERIFY2(archive.lblTabelle->Caption().contains(QStringLiteral("187")),
                 qPrintable(archive.lblTabelle->Caption()));
    }

    // Free writing's audio keys as the manual gives them: Ctrl says the window's name and reads
    // the text back, F12 reads the text alone, F9 silences the characters, and the beep item beeps
    // at each key let go instead.
    void theFreeWritingAudioKeys()
    {
        const QString manual = Manual().lines.join(QLatin1Char('\n'));
        QVERIFY(manual.contains(QStringLiteral(
            "In questa finestra Ctrl dice il nome della finestra e rilegge tutto il testo scritto; "
            "F12 rilegge soltanto il testo scritto, senza il nome della finestra. F9 accende o "
            "spegne la pronuncia dei caratteri; la voce "
            "\"Segnale acustico carattere\" del menu Audio fa suonare invece un segnale a ogni "
            "tasto lasciato.")));
        SpeakingHelpProgram p;
        p.speech(true);
        p.setKeyboardOnly(false);
        p.setControlNamesSpoken(false);
        FORM1b &w = p.forms->get<FORM1b>();
        w.Show();
        p.settle();
        QTest::keyClicks(w.txtO, QStringLiteral("ciao"));
        // What was last given to the engine to say.
        auto lastSaid = [&p]() -> QString {
            const QStringList texts = p.said().filter(QStringLiteral("[synmem #"));
            return texts.isEmpty() ? QString() : texts.last();
        };
        lastSaid();
        QTest::keyClick(w.txtO, Qt::Key_Control);
        QCOMPARE(lastSaid(),
                 QStringLiteral("[synmem #Marelo; Finestra scrivi liberamente; hai già scritto:"
                                "ciao.# Id1]"));
        QTest::keyClick(w.txtO, Qt::Key_F12);
        QCOMPARE(lastSaid(), QStringLiteral("[synmem #Hai scritto:ciao.# Id1]"));
        QTest::keyClick(w.txtO, Qt::Key_A);
        QVERIFY(lastSaid().startsWith(QStringLiteral("[synmem #a")));
        QTest::keyClick(w.txtO, Qt::Key_F9);
        QVERIFY(!w.mnuAudioPronCar->isChecked());
        lastSaid();
        QTest::keyClick(w.txtO, Qt::Key_B);
        QCOMPARE(lastSaid(), QString());
        QCOMPARE(w.txtO->Text(), QStringLiteral("ciaoab"));
        const int beeps = p.forms->beepCount();
        w.mnuAudioSegAcu->trigger();
        QTest::keyClick(w.txtO, Qt::Key_C);
        QCOMPARE(p.forms->beepCount(), beeps + 1);
        QCOMPARE(lastSaid().contains(QStringLiteral("Hai scritto")), false);
    }

    // The sound signals switch governs what chapter 14 says and nothing more: the sounds of the
    // windows that open, the choice dialog's among them, which beeps instead when it is off; the
    // start and the errors sound either way.
    void theSoundSignalsSwitch_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void theSoundSignalsSwitch()
    {
        QFETCH(bool, on);
        const QString manual = Manual().lines.join(QLatin1Char('\n'));
        QVERIFY(manual.contains(QStringLiteral(
            "Questa voce riguarda soltanto i suoni con cui le finestre si presentano quando si "
            "aprono o tornano attive")));
        QVERIFY(manual.contains(QStringLiteral(
            "Con i segnali spenti questi suoni tacciono, e le finestre di scelta tra caratteri e "
            "frasi, di fine esercizio e di fine lezione fanno sentire al loro posto un breve "
            "segnale del computer.")));
        QVERIFY(manual.contains(QStringLiteral(
            "Gli altri suoni si sentono sempre, anche con i segnali spenti: il suono dell'avvio, "
            "quello della finestra \"Ti conosco?\", quello degli errori negli esercizi, quello "
            "che accompagna l'accensione della sintesi vocale e quello dell'uscita.")));
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        p.setKeyboardOnly(false);
        p.setSoundSignals(on);
        p.forms->get<LOGO>();
        p.forms->Unload(QStringLiteral("LOGO"));
        QCOMPARE(p.plays(QStringLiteral("\\Avvio.WAV")), 1);

        LEZIONI &lessons = p.forms->get<LEZIONI>();
        lessons.Show();
        p.settle();
        QCOMPARE(p.plays(QStringLiteral("\\Conferma.WAV")), on ? 1 : 0);
        const int beeps = p.forms->beepCount();
        lessons.lessonButton(1).setFocus();
        lessons.lessonButton(1).click();
        p.settle();
        QCOMPARE(p.forms->activeForm(), &p.forms->get<SCELTA1o2>());
        QCOMPARE(p.plays(QStringLiteral("\\Avviso2.WAV")), on ? 1 : 0);
        QCOMPARE(p.forms->beepCount(), on ? beeps : beeps + 1);

        QTest::keyClick(p.forms->get<SCELTA1o2>().focusWidget(), Qt::Key_F);
        p.settle();
        FORM1 &sentences = p.forms->get<FORM1>();
        QCOMPARE(p.forms->activeForm(), &sentences);
        QTest::keyClick(sentences.txtO, Qt::Key_9, Qt::NoModifier);
        QCOMPARE(sentences.lblErrori->Caption(), QStringLiteral("1"));
        QCOMPARE(p.plays(QStringLiteral("\\Errore.WAV")), 1);
    }

    // Ctrl in the hit-parade says the window's name, as the manual says.
    void theHitParadeCtrl()
    {
        QVERIFY(Manual()
                    .lines.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Ctrl ripete a voce il nome della finestra.")));
        SpeakingHelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        p.speech(true);
        p.setKeyboardOnly(false);
        Form &w = showWindow(p, QStringLiteral("STATISTICHE"));
        p.said();
        QTest::keyClick(w.focusWidget(), Qt::Key_Control);
        QCOMPARE(p.said().filter(QStringLiteral("[synmem #")),
                 QStringList{QStringLiteral("[synmem #Marelo; finestra itpareidd.# Id1]")});
    }

    // The letters of the choice between characters and sentences.
    void theChoiceDialogLetters_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("opens"); // the window loaded afterwards, or none
        QTest::newRow("A cancels") << int(Qt::Key_A) << "Annulla (finestra di scelta"
                                   << "";
        QTest::newRow("C characters")
            << int(Qt::Key_C) << "Esercizi sui caratteri (finestra di scelta"
            << "FORM2";
    }
    void theChoiceDialogLetters()
    {
        QFETCH(int, key);
        QFETCH(QString, line);
        QFETCH(QString, opens);
        Manual m;
        QVERIFY(m.shortcut(QKeySequence(key).toString(), line));
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        LEZIONI &lessons = p.forms->get<LEZIONI>();
        lessons.Show();
        p.settle();
        lessons.lessonButton(7).setFocus();
        lessons.lessonButton(7).click();
        p.settle();
        SCELTA1o2 &dialog = p.forms->get<SCELTA1o2>();
        QCOMPARE(p.forms->activeForm(), &dialog);
        QTest::keyClick(dialog.focusWidget(), Qt::Key(key));
        QVERIFY(!p.forms->isLoaded(QStringLiteral("SCELTA1o2")));
        if (!opens.isEmpty())
            QVERIFY(p.forms->isLoaded(opens));
    }

    // Each exercise window keeps its own choices for each named pupil, as chapter 4 says: what
    // the sentence window was left with comes back there, not in the drill, not for another pupil.
    void theExerciseWindowsRememberTheirOwnChoices()
    {
        QVERIFY(Manual()
                    .lines.join(QLatin1Char('\n'))
                    .contains(QStringLiteral(
                        "ricordano quattro scelte: la modalità di visualizzazione, la combinazione "
                        "di colori, la pronuncia del carattere da scrivere e il segnale acustico "
                        "del carattere. Ognuna delle due finestre tiene le proprie")));
        HelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        auto openSentences = [&p] {
            FORM1 &w = p.forms->get<FORM1>();
            w.lblLezione->setCaption(QStringLiteral("1"));
            w.Show();
            p.settle();
            return &w;
        };
        FORM1 *sentences = openSentences();
        QVERIFY(sentences->mnuVisualizzaNormale->isChecked());
        QVERIFY(!sentences->mnuAudioSegAcu->isChecked());
        QTest::keyClick(sentences->txtO, Qt::Key_F6);
        QTest::keyClick(sentences->txtO, Qt::Key_F8, Qt::ShiftModifier);
        sentences->mnuAudioSegAcu->trigger();
        p.forms->Unload(QStringLiteral("FORM1"));

        FORM2 &drill = p.forms->get<FORM2>();
        drill.lblLezione->setCaption(QStringLiteral("1"));
        drill.Show();
        p.settle();
        QVERIFY(drill.mnuVisualizzaNormale->isChecked());
        QVERIFY(drill.mnuColoriPredefiniti->isChecked());
        QVERIFY(!drill.mnuAudioSegAcu->isChecked());
        p.forms->Unload(QStringLiteral("FORM2"));

        sentences = openSentences();
        QVERIFY(sentences->mnuVisualizzaZoomCar->isChecked());
        QVERIFY(sentences->colourItem(QStringLiteral("mnuColoriRosa"))->isChecked());
        QVERIFY(sentences->mnuAudioSegAcu->isChecked());
        p.forms->Unload(QStringLiteral("FORM1"));

        p.setPupilSlot(QStringLiteral("2"));
        sentences = openSentences();
        QVERIFY(sentences->mnuVisualizzaNormale->isChecked());
        QVERIFY(!sentences->colourItem(QStringLiteral("mnuColoriRosa"))->isChecked());
        QVERIFY(!sentences->mnuAudioSegAcu->isChecked());
    }

    void theDialogKeysAsTheManualNamesThem_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("choices");
        QTest::addColumn<QStringList>("sentences"); // pieces of the manual's paragraphs
        QTest::addColumn<QStringList>("does");      // for each: what its keys do
        const QStringList always{"o F8, apre l'Hit-parade.", "l'aiuto (H o F1)",
                                 "il ritorno alla finestra principale (E, Esc o F4)"};
        const QStringList alwaysDoes{"STATISTICHE", "AIUTO", "leaves"};
        QTest::newRow("sentence dialog, result")
            << "PROSEGUIRE" << false
            << always + QStringList{"invita a premere Invio, che mostra cinque pulsanti"}
            << alwaysDoes + QStringList{"choices"};
        QTest::newRow("sentence dialog, choices")
            << "PROSEGUIRE" << true
            << always + QStringList{"una nuova frase (F)",
                                    "gli esercizi sui caratteri della stessa lezione (C)",
                                    "la scelta delle lezioni (L)",
                                    "Da quel momento Invio preme il pulsante su cui si trova il "
                                    "cursore, all'inizio quello della nuova frase."}
            << alwaysDoes + QStringList{"FORM1", "FORM2", "LEZIONI", "FORM1"};
        QTest::newRow("end of lesson")
            << "Avviso" << false
            << QStringList{"passano alla lezione successiva (A)",
                           "fanno ricominciare la lezione dalla prima frase (I)",
                           "aprono la scelta delle lezioni (L) o l'aiuto (H o F1)",
                           "oppure riportano alla finestra principale (E, Esc o F4)",
                           "Invio preme il pulsante su cui si trova il cursore, all'inizio quello "
                           "della lezione successiva."}
            << QStringList{"next lesson", "FORM1", "LEZIONI|AIUTO", "leaves", "next lesson"};
    }
    // The keys of the two dialogs over the sentence window, in each stage: every key is pressed
    // and then let go, and the keys that act are those the manual's sentences name for what
    // they do, and no others; only Enter acts as it goes down, the others when they come up.
    void theDialogKeysAsTheManualNamesThem()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, choices);
        QFETCH(QStringList, sentences);
        QFETCH(QStringList, does);
        const QString manual = Manual().lines.join(QLatin1Char('\n'));
        QVERIFY(manual.contains(QStringLiteral(
            "In queste due finestre i tasti agiscono quando si lasciano, tranne Invio, che agisce "
            "appena premuto. Le lettere e i tasti funzione valgono anche premuti insieme a "
            "Maiusc.")));
        QVERIFY(manual.contains(QStringLiteral(
            "Le lettere F, C e L funzionano solo dopo Invio, quando i pulsanti sono comparsi; H, "
            "F1, F8, E, Esc e F4 funzionano fin da subito.")));
        // What the manual says each key does. A piece naming two things ("LEZIONI|AIUTO")
        // names its letters for the first and the rest for the second.
        std::map<QString, QString> said;
        for (int i = 0; i < sentences.size(); ++i) {
            QVERIFY2(manual.contains(sentences[i]), qPrintable(sentences[i]));
            const QStringList what = does[i].split(QLatin1Char('|'));
            const QSet<QString> named = namedKeys(sentences[i]);
            QVERIFY(!named.isEmpty());
            for (const QString &key : named)
                said[key] = what.size() == 1 || key == QLatin1String("L") ? what[0] : what[1];
        }

        HelpProgram p;
        p.setPupilSlot(QStringLiteral("1"));
        auto keys = commandKeys(Manual().shortcuts());
        keys.append({QStringLiteral("Invio"), Qt::Key_Return});
        for (char c = 'A'; c <= 'Z'; ++c)
            keys.append({QStringLiteral("Maiusc+") + QLatin1Char(c),
                         QKeySequence(Qt::SHIFT | Qt::Key(Qt::Key_A + (c - 'A')))});
        // With Maiusc each key does what it does alone.
        for (const auto &[label, sequence] : keys) {
            const QString alone = QString(label).remove(QStringLiteral("Maiusc+"));
            if (alone != label && said.count(alone))
                said[label] = said[alone];
        }
        std::map<QString, QString> done;
        QSet<QString> atPress;
        for (const auto &[label, sequence] : keys) {
            openDialog(p, dialog, choices);
            QCOMPARE(p.forms->activeForm(), p.forms->find(dialog));
            // Before Enter no control of the sentence-continue dialog has the focus.
            QWidget *target =
                QApplication::focusWidget() ? QApplication::focusWidget() : p.forms->find(dialog);
            const QKeyCombination combination = sequence[0];
            const Qt::KeyboardModifiers modifiers = combination.key() == Qt::Key_Control
                                                        ? Qt::ControlModifier
                                                        : combination.keyboardModifiers();
            QTest::keyPress(target, combination.key(), modifiers);
            p.settle();
            QString outcome = dialogOutcome(p, dialog, choices);
            if (!outcome.isEmpty()) {
                atPress.insert(label);
            } else {
                QWidget *now = QApplication::focusWidget();
                QTest::keyRelease(now ? now : target, combination.key(), modifiers);
                p.settle();
                outcome = dialogOutcome(p, dialog, choices);
            }
            if (!outcome.isEmpty())
                done[label] = outcome;
            for (const char *name : {"AIUTO", "GUIDA", "TASTIERA", "STATISTICHE", "LEZIONI",
                                     "FORM2", "PROSEGUIRE", "Avviso", "FORM1"})
                p.forms->Unload(QString::fromLatin1(name));
            p.settle();
        }
        QCOMPARE(done, said);
        QCOMPARE(atPress, QSet<QString>{QStringLiteral("Invio")});
    }
};

MARELO_TEST_MAIN(TestManualText)
#include "tst_manual_text.moc"
