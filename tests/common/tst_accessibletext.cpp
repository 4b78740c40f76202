// What a screen reader is told about the program's one-line boxes. Every question about the text
// around an offset gets an answer, in time, that agrees with the text; where the toolkit's own
// interface answers at all, the answer is the toolkit's. Over the desktop's accessibility bus,
// every one-line box of the program's windows answers so. No text goes into a box through it.
// Over the bus, every text box (the boxes of several lines too) answers questions about offsets
// far outside its text in time, tells the text of a range held to the text whatever the caret,
// and refuses every edit, answering false.
//
// A question that is never answered ends the test program with a failure naming it (a watchdog
// thread, or the bus call's time limit), rather than leaving the test hanging.
#include "AccessibilityBusTest.h"
#include "app/LOGO2.h"
#include "common/OneLineBoxAccessible.h"
#include "common/TextBox.h"
#include "exercises/FORM1.h"
#include "exercises/FORM1b.h"
#include "exercises/FORM2.h"
#include "exercises/TASTIERA.h"
#include "help/AIUTO.h"
#include "help/GUIDA.h"
#include "pupils/SFONDO8X6.h"

#include <QAccessible>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

Q_DECLARE_METATYPE(TextStretch)

char *toString(const TextStretch &s)
{
    return QTest::toString(QStringLiteral("\"%1\" %2-%3").arg(s.text).arg(s.start).arg(s.end));
}

namespace {

// How long a question may take before it counts as never answered.
constexpr int AnswerTimeLimitMs = AccessibilityBusClient::AnswerTimeLimitMs;
// Where an error reply over the bus puts its stretch.
constexpr int NoAnswer = -100;

// Ends the test program with a failure naming the question when it is not answered within the
// time limit.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!stop_) {
                  if (question_.isEmpty()) {
                      changed_.wait(lock);
                      continue;
                  }
                  const quint64 asked = asked_;
                  const auto deadline = std::chrono::steady_clock::now() +
                                        std::chrono::milliseconds(AnswerTimeLimitMs);
                  if (!changed_.wait_until(lock, deadline,
                                           [&] { return stop_ || asked_ != asked; }))
                      qFatal("No answer within %d ms to %s", AnswerTimeLimitMs,
                             qPrintable(question_));
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void asking(const QString &question)
    {
        {
            std::lock_guard lock(mutex_);
            question_ = question;
            ++asked_;
        }
        changed_.notify_all();
    }
    void answered() { asking(QString()); }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    QString question_;
    quint64 asked_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

const char *SideName(StretchSide side)
{
    switch (side) {
    case StretchSide::Before:
        return "before";
    case StretchSide::At:
        return "at";
    case StretchSide::After:
        return "after";
    }
    return "?";
}

const QList<QAccessible::TextBoundaryType> Boundaries{
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
const QList<StretchSide> Sides{StretchSide::Before, StretchSide::At, StretchSide::After};

QString Question(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                 StretchSide side)
{
    return QStringLiteral("the text %1 offset %2 by boundary %3 in \"%4\"")
        .arg(QLatin1String(SideName(side)))
        .arg(offset)
        .arg(int(boundary))
        .arg(text);
}

TextStretch Ask(QAccessibleTextInterface *t, int offset, QAccessible::TextBoundaryType boundary,
                StretchSide side)
{
    TextStretch s;
    switch (side) {
    case StretchSide::Before:
        s.text = t->textBeforeOffset(offset, boundary, &s.start, &s.end);
        break;
    case StretchSide::At:
        s.text = t->textAtOffset(offset, boundary, &s.start, &s.end);
        break;
    case StretchSide::After:
        s.text = t->textAfterOffset(offset, boundary, &s.start, &s.end);
        break;
    }
    return s;
}

// An answer agrees with the text: no stretch at all, or the text's characters between its ends;
// the stretch at an offset holds it, the one before it ends by it, the one after it starts
// after it.
QString Disagreement(const QString &text, int offset, StretchSide side, const TextStretch &s)
{
    if (s.start == -1 && s.end == -1)
        return s.text.isEmpty() ? QString() : QStringLiteral("text without a stretch");
    if (s.start < 0 || s.start > s.end || s.end > text.size())
        return QStringLiteral("stretch %1-%2 outside the text").arg(s.start).arg(s.end);
    if (s.text != text.mid(s.start, s.end - s.start))
        return QStringLiteral("\"%1\" is not the text from %2 to %3")
            .arg(s.text)
            .arg(s.start)
            .arg(s.end);
    if (offset == -1)
        offset = int(text.size());
    const bool holds = side == StretchSide::At       ? s.start <= offset && offset <= s.end
                       : side == StretchSide::Before ? s.end <= offset
                                                     : s.start > offset;
    return holds ? QString()
                 : QStringLiteral("stretch %1-%2 is not %3 offset %4")
                       .arg(s.start)
                       .arg(s.end)
                       .arg(QLatin1String(SideName(side)))
                       .arg(offset);
}

// Where the toolkit's own interface never answers: a word or sentence at an offset at the start of
// the text where no item starts, or at its end where an item ends.
bool ToolkitNeverAnswers(const QString &text, int offset, QAccessible::TextBoundaryType boundary,
                         StretchSide side)
{
    if (side != StretchSide::At || text.isEmpty())
        return false;
    if (boundary != QAccessible::WordBoundary && boundary != QAccessible::SentenceBoundary)
        return false;
    if (offset == -1)
        offset = int(text.size());
    if (offset != 0 && offset != text.size())
        return false;
    QTextBoundaryFinder finder(boundary == QAccessible::WordBoundary
                                   ? QTextBoundaryFinder::Word
                                   : QTextBoundaryFinder::Sentence,
                               text);
    finder.setPosition(offset);
    const bool itemEdge = finder.boundaryReasons() &
                          (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    return offset == 0 ? !itemEdge : itemEdge;
}

// The toolkit's own interface for a box never asked before: the program's factory stands aside
// while it is made.
QAccessibleInterface *ToolkitInterface(QLineEdit *box)
{
    QAccessible::removeFactory(OneLineBoxAccessible::create);
    QAccessibleInterface *toolkit = QAccessible::queryAccessibleInterface(box);
    QAccessible::installFactory(OneLineBoxAccessible::create);
    return toolkit;
}

// Every offset of a text, one past its end, and the two that stand for places: -2 the caret, -1
// the end.
QList<int> OffsetsOf(const QString &text)
{
    QList<int> offsets{-2, -1};
    for (int i = 0; i <= text.size() + 1; ++i)
        offsets << i;
    return offsets;
}

// The texts the questions are asked on: names, sentences of the lessons, and the characters that
// take more than one unit (a letter with a combining accent, characters beyond the basic plane).
void TextRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    const QList<std::pair<const char *, QString>> rows{
        {"empty", QString()},
        {"space", QStringLiteral(" ")},
        {"a name", QStringLiteral("ANNA")},
        {"a name after a bracket", QStringLiteral("(ANNA")},
        {"a name after an apostrophe", QStringLiteral("'ANNA")},
        {"a name after a space", QStringLiteral(" ANNA")},
        {"two names and a space", QStringLiteral("ANNA ROSSI ")},
        {"two names", QStringLiteral("ANNA ROSSI")},
        {"an accented letter", QStringLiteral("è")},
        {"a combining accent", QStringLiteral("pere\u0301 e")},
        {"beyond the basic plane", QStringLiteral("a \U0001D400b \U0001F600.")},
        {"a sentence in brackets", QStringLiteral("(ciao).")},
        {"three sentences", QStringLiteral("Ciao. Come stai? \"Bene\"!")},
        {"brackets in a row", QStringLiteral("((A")},
        {"spaces in a row", QStringLiteral("ANNA   ROSSI")},
        {"an elision", QStringLiteral("l'albero, 1,5 kg.")},
        {"a line feed", QStringLiteral("ANNA\nROSSI")},
    };
    for (const auto &[name, text] : rows) {
        QTest::newRow(name) << text << int(text.size()) / 2;
    }
}

// The program's windows that hold text boxes, loaded for a pupil, and every text box in them: the
// one-line boxes (the name entry's text field too) and the boxes of several lines (the sentence to
// type, free writing, the help text, the manual).
struct ProgramBoxes {
    TestProgram p;
    QList<QLineEdit *> boxes;
    QList<QWidget *> pages;
    ProgramBoxes()
    {
        SFONDO8X6 &archive = p.forms->get<SFONDO8X6>();
        archive.lblSN->setCaption(QStringLiteral("3"));
        archive.lblNome->setCaption(QStringLiteral("ANNA"));
        const QList<QWidget *> windows{&p.forms->get<LOGO2>(),  &archive,
                                       &p.forms->get<FORM1>(),  &p.forms->get<FORM2>(),
                                       &p.forms->get<FORM1b>(), &p.forms->get<TASTIERA>(),
                                       &p.forms->get<AIUTO>(),  &p.forms->get<GUIDA>()};
        for (QWidget *w : windows) {
            boxes << w->findChildren<QLineEdit *>();
            for (QTextEdit *page : w->findChildren<QTextEdit *>())
                pages << page;
            for (QPlainTextEdit *page : w->findChildren<QPlainTextEdit *>())
                pages << page;
        }
    }
    // What the test expected to find and did not ("" when all is there).
    QString missing() const
    {
        if (boxes.size() < 10 || pages.size() < 4)
            return QStringLiteral("%1 one-line boxes and %2 boxes of several lines found")
                .arg(boxes.size())
                .arg(pages.size());
        return QString();
    }
    QList<QWidget *> everyBox() const
    {
        QList<QWidget *> all(boxes.cbegin(), boxes.cend());
        return all << pages;
    }
    static QString nameOf(QWidget *box)
    {
        const QString name =
            box->objectName().isEmpty() ? box->parentWidget()->objectName() : box->objectName();
        return box->window()->objectName() + QLatin1Char('.') + name;
    }
    // The text a box shows.
    static QString textOf(QWidget *box)
    {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        if (auto *page = qobject_cast<QTextEdit *>(box))
            return page->toPlainText();
        return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
    }
    // Puts a text into a box without its window reacting, and returns what the box holds (a box
    // that holds one character keeps the first one).
    static QString write(QWidget *box, const QString &text)
    {
        const QSignalBlocker quiet(box);
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(text);
        else if (auto *page = qobject_cast<QTextEdit *>(box))
            page->setPlainText(text);
        else
            qobject_cast<QPlainTextEdit *>(box)->setPlainText(text);
        return textOf(box);
    }
    // Puts the caret of a box at `position`.
    static void placeCaret(QWidget *box, int position)
    {
        if (auto *line = qobject_cast<QLineEdit *>(box)) {
            line->setCursorPosition(position);
            return;
        }
        if (auto *page = qobject_cast<QTextEdit *>(box)) {
            QTextCursor caret = page->textCursor();
            caret.setPosition(position);
            page->setTextCursor(caret);
            return;
        }
        auto *page = qobject_cast<QPlainTextEdit *>(box);
        QTextCursor caret = page->textCursor();
        caret.setPosition(position);
        page->setTextCursor(caret);
    }
};

// Asks a method of the text interface of the object at `path` with an offset and a kind of
// boundary, and returns its answer (a text and two offsets); an error reply is a stretch from
// NoAnswer to NoAnswer with the error as its text.
TextStretch AskOverTheBus(AccessibilityBusClient &reader, const QString &path,
                          const QString &method, int offset, uint kind, const QString &about)
{
    const QDBusMessage reply =
        reader.request(path, QStringLiteral("Text"), method, {offset, kind}, about);
    TextStretch s;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 3) {
        s.text = QStringLiteral("no answer: ") + reply.errorName() + QLatin1Char(' ') +
                 reply.errorMessage();
        s.start = s.end = NoAnswer;
        return s;
    }
    s.text = reply.arguments().at(0).toString();
    s.start = reply.arguments().at(1).toInt();
    s.end = reply.arguments().at(2).toInt();
    return s;
}

} // namespace

class TestAccessibleText : public QObject {
    Q_OBJECT
    // The test's screen reader on the accessibility bus and the program's windows, once a test has
    // joined the bus.
    std::unique_ptr<AccessibilityBusClient> reader;
    std::unique_ptr<ProgramBoxes> program;

private slots:
    void cleanupTestCase()
    {
        program.reset();
        reader.reset();
    }

    // The toolkit's own interface spun for ever on each of these questions (the program froze);
    // they are answered, with the stretch a screen reader would say: at the start, what stands
    // before the first word; at the end, the last word or sentence, as the multi-line boxes say.
    void theQuestionsThatSpunAreAnswered_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<TextStretch>("expected");
        const int word = QAccessible::WordBoundary;
        const int sentence = QAccessible::SentenceBoundary;
        QTest::newRow("word at the start of (ANNA")
            << QStringLiteral("(ANNA") << 0 << word << TextStretch{QStringLiteral("("), 0, 1};
        QTest::newRow("word at the start of 'ANNA")
            << QStringLiteral("'ANNA") << 0 << word << TextStretch{QStringLiteral("'"), 0, 1};
        QTest::newRow("word at the start of  ANNA")
            << QStringLiteral(" ANNA") << 0 << word << TextStretch{QStringLiteral(" "), 0, 1};
        QTest::newRow("word at the start of a space")
            << QStringLiteral(" ") << 0 << word << TextStretch{QStringLiteral(" "), 0, 1};
        QTest::newRow("word at the start of (ciao).")
            << QStringLiteral("(ciao).") << 0 << word << TextStretch{QStringLiteral("("), 0, 1};
        QTest::newRow("word at the end of ANNA")
            << QStringLiteral("ANNA") << 4 << word << TextStretch{QStringLiteral("ANNA"), 0, 4};
        QTest::newRow("word at the end of ANNA ROSSI")
            << QStringLiteral("ANNA ROSSI") << 10 << word
            << TextStretch{QStringLiteral("ROSSI"), 5, 10};
        QTest::newRow("word at the end of ANNA ROSSI, asked as -1")
            << QStringLiteral("ANNA ROSSI") << -1 << word
            << TextStretch{QStringLiteral("ROSSI"), 5, 10};
        QTest::newRow("word at the end of è")
            << QStringLiteral("è") << 1 << word << TextStretch{QStringLiteral("è"), 0, 1};
        QTest::newRow("word at the end of a combining accent")
            << QStringLiteral("pere\u0301") << 5 << word
            << TextStretch{QStringLiteral("pere\u0301"), 0, 5};
        QTest::newRow("word at the end of a letter beyond the basic plane")
            << QStringLiteral("a \U0001D400") << 4 << word
            << TextStretch{QStringLiteral("\U0001D400"), 2, 4};
        QTest::newRow("sentence at the end of (ciao).")
            << QStringLiteral("(ciao).") << 7 << sentence
            << TextStretch{QStringLiteral("(ciao)."), 0, 7};
        QTest::newRow("sentence at the end of two sentences")
            << QStringLiteral("Ciao. Come stai?") << 16 << sentence
            << TextStretch{QStringLiteral("Come stai?"), 6, 16};
        QTest::newRow("sentence at the end of ANNA")
            << QStringLiteral("ANNA") << 4 << sentence << TextStretch{QStringLiteral("ANNA"), 0, 4};
        QTest::newRow("sentence at the end of a space")
            << QStringLiteral(" ") << 1 << sentence << TextStretch{QStringLiteral(" "), 0, 1};
    }
    void theQuestionsThatSpunAreAnswered()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(TextStretch, expected);
        TextBox box(nullptr);
        box.setText(text);
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
        QVERIFY(t);
        Watchdog watchdog;
        const auto b = QAccessible::TextBoundaryType(boundary);
        watchdog.asking(Question(text, offset, b, StretchSide::At));
        const TextStretch s = Ask(t, offset, b, StretchSide::At);
        watchdog.answered();
        QCOMPARE(s.text, expected.text);
        QCOMPARE(s.start, expected.start);
        QCOMPARE(s.end, expected.end);
    }

    // Every question by every boundary, at every offset (the caret, the end, and out of the
    // text too), before, at and after it: answered, agreeing with the text, and the same as the
    // toolkit's own interface on a twin box wherever that answers with a stretch of the text.
    // (Before the first item the toolkit names a stretch from -1 to 0: there is no stretch.)
    void answersAsTheToolkitWhereItAnswers_data() { TextRows(); }
    void answersAsTheToolkitWhereItAnswers()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        TextBox box(nullptr), twin(nullptr);
        for (TextBox *b : {&box, &twin}) {
            b->setText(text);
            b->setCursorPosition(caret);
        }
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
        QAccessibleTextInterface *toolkit = ToolkitInterface(&twin)->textInterface();
        QVERIFY(t && toolkit && t != toolkit);
        Watchdog watchdog;
        int compared = 0;
        for (QAccessible::TextBoundaryType boundary : Boundaries) {
            for (StretchSide side : Sides) {
                for (int offset : OffsetsOf(text)) {
                    const QString question = Question(text, offset, boundary, side);
                    watchdog.asking(question);
                    const TextStretch s = Ask(t, offset, boundary, side);
                    watchdog.answered();
                    const QString wrong =
                        Disagreement(text, offset == -2 ? caret : offset, side, s);
                    QVERIFY2(wrong.isEmpty(), qPrintable(question + QStringLiteral(": ") + wrong));
                    if (ToolkitNeverAnswers(text, offset == -2 ? caret : offset, boundary, side))
                        continue;
                    watchdog.asking(question + QStringLiteral(" (the toolkit)"));
                    const TextStretch theirs = Ask(toolkit, offset, boundary, side);
                    watchdog.answered();
                    if (!Disagreement(text, offset == -2 ? caret : offset, side, theirs)
                             .isEmpty()) {
                        QVERIFY2(s == TextStretch{}, qPrintable(question));
                        continue;
                    }
                    QVERIFY2(s == theirs,
                             qPrintable(question + QStringLiteral(": \"%1\" %2-%3, the toolkit "
                                                                  "\"%4\" %5-%6")
                                                       .arg(s.text)
                                                       .arg(s.start)
                                                       .arg(s.end)
                                                       .arg(theirs.text)
                                                       .arg(theirs.start)
                                                       .arg(theirs.end)));
                    ++compared;
                }
            }
        }
        QVERIFY(text.isEmpty() || compared > 0);
    }

    // Beside the stretches of text, a screen reader hears what the toolkit would tell: the box's
    // name, description, value, role and state, its text, caret and selection, where each
    // character is drawn and which character lies at a point, and what it can do. A box that hides
    // its text tells only stars. The look of the text is one run over all of it (the toolkit's
    // empty runs made Orca drop the last character).
    void answersTheRestAsTheToolkit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("echo");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("a name being typed") << QStringLiteral("ANNA ROSSI") << false
                                            << int(QLineEdit::Normal) << QString() << QString();
        QTest::newRow("a locked box") << QStringLiteral("(ciao).") << true << int(QLineEdit::Normal)
                                      << QString() << QString();
        QTest::newRow("a named box")
            << QStringLiteral("è \U0001F600 e\u0301") << false << int(QLineEdit::Normal)
            << QStringLiteral("Nome") << QString();
        QTest::newRow("an empty box with a hint") << QString() << false << int(QLineEdit::Normal)
                                                  << QString() << QStringLiteral("scrivi qui");
        QTest::newRow("a hidden text") << QStringLiteral("segreto") << false
                                       << int(QLineEdit::Password) << QString() << QString();
        QTest::newRow("no echo") << QStringLiteral("segreto") << false << int(QLineEdit::NoEcho)
                                 << QString() << QString();
    }
    void answersTheRestAsTheToolkit()
    {
        QFETCH(QString, text);
        QFETCH(bool, locked);
        QFETCH(int, echo);
        QFETCH(QString, name);
        QFETCH(QString, placeholder);
        QWidget window;
        window.resize(400, 100);
        TextBox box(&window), twin(&window);
        for (TextBox *b : {&box, &twin}) {
            b->setGeometry(10, 20, 300, 30);
            b->setFontVb(QStringLiteral("Arial"), 14);
            b->setText(text);
            b->setLocked(locked);
            b->setEchoMode(QLineEdit::EchoMode(echo));
            b->setAccessibleName(name);
            b->setPlaceholderText(placeholder);
            b->setCursorPosition(int(text.size()) / 2);
            if (text.size() > 2)
                b->setSelection(1, 2);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface *ours = QAccessible::queryAccessibleInterface(&box);
        QAccessibleInterface *theirs = ToolkitInterface(&twin);
        QVERIFY(ours && theirs && ours != theirs);

        QCOMPARE(ours->role(), theirs->role());
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                    QAccessible::Help, QAccessible::Accelerator})
            QCOMPARE(ours->text(t), theirs->text(t));
        const QAccessible::State a = ours->state(), b = theirs->state();
        QCOMPARE(a.editable, b.editable);
        QCOMPARE(a.readOnly, b.readOnly);
        QCOMPARE(a.passwordEdit, b.passwordEdit);
        QCOMPARE(a.selectableText, b.selectableText);
        QCOMPARE(a.focusable, b.focusable);
        QCOMPARE(a.invisible, b.invisible);
        QCOMPARE(a.disabled, b.disabled);
        QCOMPARE(ours->rect(), theirs->rect());
        QVERIFY(ours->editableTextInterface() && theirs->editableTextInterface());
        QCOMPARE(ours->actionInterface() != nullptr, theirs->actionInterface() != nullptr);
        if (ours->actionInterface())
            QCOMPARE(ours->actionInterface()->actionNames(),
                     theirs->actionInterface()->actionNames());

        QAccessibleTextInterface *t = ours->textInterface(), *u = theirs->textInterface();
        QCOMPARE(t->characterCount(), u->characterCount());
        QCOMPARE(t->cursorPosition(), u->cursorPosition());
        QCOMPARE(t->selectionCount(), u->selectionCount());
        int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
        t->selection(0, &s1, &e1);
        u->selection(0, &s2, &e2);
        QCOMPARE(std::pair(s1, e1), std::pair(s2, e2));
        QCOMPARE(t->text(0, t->characterCount()), u->text(0, u->characterCount()));
        for (int offset = -1; offset <= text.size() + 1; ++offset) {
            QCOMPARE(t->text(offset, offset + 2), u->text(offset, offset + 2));
            const QPoint shift = twin.mapToGlobal(QPoint()) - box.mapToGlobal(QPoint());
            QCOMPARE(t->characterRect(offset).translated(shift), u->characterRect(offset));
            // The text has one look, from its start to its end (Orca reads the text run by run).
            QCOMPARE(t->attributes(offset, &s1, &e1), QString());
            if (offset >= 0 && offset <= text.size())
                QCOMPARE(std::pair(s1, e1), std::pair(0, int(text.size())));
            else
                QCOMPARE(std::pair(s1, e1), std::pair(offset, offset));
            // A hidden text tells no stretch of it (the toolkit's neither).
            if (echo != QLineEdit::Normal) {
                for (QAccessible::TextBoundaryType boundary : Boundaries) {
                    for (StretchSide side : Sides) {
                        QCOMPARE(Ask(t, offset, boundary, side), TextStretch{});
                        QCOMPARE(Ask(u, offset, boundary, side), TextStretch{});
                    }
                }
            }
        }
        for (int x = -5; x < 320; x += 7) {
            const QPoint at = box.mapToGlobal(QPoint(x, 15));
            QCOMPARE(t->offsetAtPoint(at), u->offsetAtPoint(twin.mapToGlobal(QPoint(x, 15))));
        }
        if (echo != QLineEdit::Normal) {
            // Nothing of the hidden text, however asked.
            QVERIFY(!ours->text(QAccessible::Value).contains(QLatin1Char('s')));
            QVERIFY(!t->text(0, t->characterCount()).contains(QLatin1Char('s')));
        }
    }

    // A stretch of a box's text, or a character's place, asked with offsets up to the ends of
    // the integers: the offsets are held to the text before anything counts with them. (Without
    // the hold, a stretch from the smallest integer was the whole text, and a hidden text told no
    // stars at all. The place of the character at the largest integer overflowed without showing
    // it: only the build with the sanitizers, `bash scripts/marelo.sh sanitize`, tells that
    // fault here.)
    void offsetsAtTheEndsOfTheIntegersAreHeld_data()
    {
        QTest::addColumn<int>("echo");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("expected");
        constexpr int Max = std::numeric_limits<int>::max();
        constexpr int Min = std::numeric_limits<int>::min();
        const int shown = QLineEdit::Normal, hidden = QLineEdit::Password;
        QTest::newRow("all") << shown << Min << Max << QStringLiteral("ANNA ROSSI");
        QTest::newRow("from the smallest") << shown << Min << 2 << QStringLiteral("AN");
        QTest::newRow("to the largest") << shown << 8 << Max << QStringLiteral("SI");
        QTest::newRow("at the largest") << shown << Max - 1 << Max << QString();
        QTest::newRow("at the smallest") << shown << Min << Min + 1 << QString();
        QTest::newRow("all, hidden") << hidden << Min << Max << QStringLiteral("**********");
        QTest::newRow("from the smallest, hidden") << hidden << Min << 2 << QStringLiteral("**");
        QTest::newRow("to the largest, hidden") << hidden << 8 << Max << QStringLiteral("**");
    }
    void offsetsAtTheEndsOfTheIntegersAreHeld()
    {
        QFETCH(int, echo);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, expected);
        TextBox box(nullptr);
        box.setText(QStringLiteral("ANNA ROSSI"));
        box.setEchoMode(QLineEdit::EchoMode(echo));
        QAccessibleTextInterface *t = QAccessible::queryAccessibleInterface(&box)->textInterface();
        QCOMPARE(t->text(start, end), expected);
        for (int offset : {start, end}) {
            if (offset < 0 || offset >= t->characterCount())
                QCOMPARE(t->characterRect(offset), QRect());
        }
    }

    // The caret and the selection move as a screen reader asks; nothing typed by it goes into a
    // box, in any way it could write, and nothing is deleted from it, locked or not.
    void noTextGoesIntoABoxThroughTheInterface()
    {
        TextBox box(nullptr);
        box.setText(QStringLiteral("ANNA"));
        int changes = 0;
        box.Change = [&] { ++changes; };
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(&box);
        QAccessibleEditableTextInterface *e = i->editableTextInterface();
        QVERIFY(e);
        e->insertText(4, QStringLiteral(" ROSSI"));
        e->replaceText(0, 4, QStringLiteral("LUCA"));
        i->setText(QAccessible::Value, QStringLiteral("LUCA"));
        i->setText(QAccessible::Name, QStringLiteral("LUCA"));
        QCOMPARE(box.Text(), QStringLiteral("ANNA"));
        QCOMPARE(changes, 0);

        i->textInterface()->setCursorPosition(1);
        QCOMPARE(box.cursorPosition(), 1);
        i->textInterface()->setSelection(0, 1, 3);
        QCOMPARE(box.selectedText(), QStringLiteral("NN"));

        box.setLocked(true);
        e->deleteText(0, 2);
        QCOMPARE(box.Text(), QStringLiteral("ANNA"));
        box.setLocked(false);
        e->deleteText(0, 2);
        QCOMPARE(box.Text(), QStringLiteral("ANNA"));
        QCOMPARE(changes, 0);
    }

    // Over the desktop's accessibility bus, as Orca asks: on every one-line box of the program's
    // windows, the text at, before and after offsets 0, 1, the caret and the end, by every kind of
    // boundary, is answered in time and agrees with the text, as the box's interface answers it
    // in the program itself. The box is found at the place the bridge gives it on the bus.
    void everyOneLineBoxAnswersOverTheBus_data() { TextRows(); }
    void everyOneLineBoxAnswersOverTheBus()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        JOIN_THE_BUS(reader, program);
        // Kinds of boundary as the bus numbers them: for the text at, before and after an offset
        // (character, word start and end, sentence start and end, line start and end), and for
        // the string at an offset (character, word, sentence, line, paragraph).
        const QList<std::pair<QString, StretchSide>> methods{
            {QStringLiteral("GetTextAtOffset"), StretchSide::At},
            {QStringLiteral("GetTextBeforeOffset"), StretchSide::Before},
            {QStringLiteral("GetTextAfterOffset"), StretchSide::After}};
        for (QLineEdit *box : std::as_const(program->boxes)) {
            {
                // The windows do not react: only the box's text is of interest here.
                const QSignalBlocker quiet(box);
                box->setText(text);
                box->setCursorPosition(caret);
            }
            // A box that holds one character keeps the first one.
            const QString held = box->text();
            QCOMPARE(held, text.left(box->maxLength()));
            const QList<int> offsets{0, 1, box->cursorPosition(), int(held.size())};
            const QString path = AccessibilityBusClient::pathOf(box);
            const QString about =
                ProgramBoxes::nameOf(box) + QStringLiteral(" \"") + held + QLatin1Char('"');
            QCOMPARE(reader->text(path), held);
            for (int offset : offsets) {
                for (const auto &[method, side] : methods) {
                    for (uint kind = 0; kind <= 6; ++kind) {
                        const TextStretch s =
                            AskOverTheBus(*reader, path, method, offset, kind, about);
                        const QString wrong = Disagreement(held, offset, side, s);
                        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1(%2, %3) on %4: %5")
                                                                 .arg(method)
                                                                 .arg(offset)
                                                                 .arg(kind)
                                                                 .arg(about, wrong)));
                    }
                }
                // The string at an offset is answered too, or refused at once by a bridge that
                // does not offer it (the toolkit's of Debian 12).
                for (uint granularity = 0; granularity <= 4; ++granularity) {
                    const TextStretch s =
                        AskOverTheBus(*reader, path, QStringLiteral("GetStringAtOffset"), offset,
                                      granularity, about);
                    if (s.start == NoAnswer && s.text.contains(QLatin1String("UnknownObject")))
                        continue;
                    const QString wrong = Disagreement(held, offset, StretchSide::At, s);
                    QVERIFY2(wrong.isEmpty(),
                             qPrintable(QStringLiteral("GetStringAtOffset(%1, %2) on %3: %4")
                                            .arg(offset)
                                            .arg(granularity)
                                            .arg(about, wrong)));
                }
                // The word the bus tells is the one the box's interface gives in the program.
                int start = 0, end = 0;
                const QString word =
                    QAccessible::queryAccessibleInterface(box)->textInterface()->textAtOffset(
                        offset, QAccessible::WordBoundary, &start, &end);
                QCOMPARE(AskOverTheBus(*reader, path, QStringLiteral("GetTextAtOffset"), offset, 1,
                                       about),
                         (TextStretch{word, start, end}));
            }
        }
    }

    // Questions about offsets far outside a text (below its start, past its end, the smallest and
    // the largest a question can carry), asked over the bus of every text box of the program, of
    // one line and of several, with the caret inside the text: each is answered in time, the box
    // keeps its text, a stretch told lies within the text, and the text and the extents of a
    // range are those of the range held to the text. (The toolkit's bridge asks where each
    // character of a range is drawn, one by one up to the end it is given: up to 2147483647 it
    // never ended, and the program froze. The boxes of several lines told no text for a range
    // past the end, and for a start before it the text from the caret.)
    void outOfRangeQuestionsAreAnsweredOverTheBus_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        constexpr int Max = std::numeric_limits<int>::max();
        constexpr int Min = std::numeric_limits<int>::min();
        const uint screen = 0;
        const QList<std::pair<int, int>> ranges{{0, Max},       {Min, -1}, {Min, Max},
                                                {3, Max},       {-100, 2}, {Max - 1, Max},
                                                {Min, Min + 1}, {Max, 0}};
        for (const auto &[start, end] : ranges)
            QTest::addRow("GetRangeExtents(%d, %d)", start, end)
                << QStringLiteral("GetRangeExtents") << QVariantList{start, end, screen};
        for (int offset : {Min, -3, 1000, Max}) {
            QTest::addRow("GetCharacterExtents(%d)", offset)
                << QStringLiteral("GetCharacterExtents") << QVariantList{offset, screen};
            QTest::addRow("GetCharacterAtOffset(%d)", offset)
                << QStringLiteral("GetCharacterAtOffset") << QVariantList{offset};
            QTest::addRow("GetAttributeRun(%d)", offset)
                << QStringLiteral("GetAttributeRun") << QVariantList{offset, false};
            for (const char *method :
                 {"GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"}) {
                for (uint kind = 0; kind <= 6; ++kind)
                    QTest::addRow("%s(%d, %u)", method, offset, kind)
                        << QString::fromLatin1(method) << QVariantList{offset, kind};
            }
        }
        // The whole text, or a stretch of it, held to the text (the text written is 21
        // characters long): the boxes of several lines answered nothing past the end, and
        // before the start the stretch from the caret.
        const QList<std::pair<int, int>> stretches{{Min, Max}, {Max - 1, Max}, {0, 22},  {0, 1000},
                                                   {-3, 2},    {5, -1},        {Min, 4}, {4, 2}};
        for (const auto &[start, end] : stretches)
            QTest::addRow("GetText(%d, %d)", start, end)
                << QStringLiteral("GetText") << QVariantList{start, end};
        QTest::newRow("GetBoundedRanges over the whole plane")
            << QStringLiteral("GetBoundedRanges")
            << QVariantList{Min, Min, Max, Max, screen, 0u, 0u};
    }
    void outOfRangeQuestionsAreAnsweredOverTheBus()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        JOIN_THE_BUS(reader, program);
        // The toolkit's warning of a position out of range, which the program keeps off the
        // console while it answers, stays off the test's log too.
        const MareloApp::ConsoleFilterInFront quiet;
        const QString text = QStringLiteral("Ciao ANNA. Come stai?");
        for (QWidget *box : program->everyBox()) {
            const QString held = ProgramBoxes::write(box, text);
            // The caret within the text, where a question's answer must not depend on it.
            ProgramBoxes::placeCaret(box, int(held.size()) / 2);
            const QString path = AccessibilityBusClient::pathOf(box);
            const QString about =
                ProgramBoxes::nameOf(box) + QStringLiteral(" \"") + held + QLatin1Char('"');
            const QDBusMessage reply =
                reader->request(path, QStringLiteral("Text"), method, arguments, about);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                     qPrintable(about + QStringLiteral(": ") + reply.errorMessage()));
            QCOMPARE(ProgramBoxes::textOf(box), held);
            const QVariantList answer = reply.arguments();
            if (method == QLatin1String("GetRangeExtents")) {
                // The same extents as those of the range held to the text.
                // (An end of -1 is the end of the text.)
                const int length = int(held.size());
                const int end = arguments.at(1).toInt();
                const QVariantList range{std::clamp(arguments.at(0).toInt(), 0, length),
                                         end == -1 ? length : std::clamp(end, 0, length),
                                         arguments.at(2)};
                const QDBusMessage inRange =
                    reader->request(path, QStringLiteral("Text"), method, range, about);
                QCOMPARE(answer, inRange.arguments());
            } else if (method == QLatin1String("GetText")) {
                // The text between the ends held to it. (An end of -1 is the end of the text.)
                const int length = int(held.size());
                const int start = std::clamp(arguments.at(0).toInt(), 0, length);
                const int end = arguments.at(1).toInt() == -1
                                    ? length
                                    : std::clamp(arguments.at(1).toInt(), 0, length);
                const QString stretch = held.mid(start, qMax(end - start, 0));
                QVERIFY2(answer.value(0).toString() == stretch,
                         qPrintable(QStringLiteral("%1: \"%2\", not \"%3\"")
                                        .arg(about, answer.value(0).toString(), stretch)));
            } else if (method.startsWith(QLatin1String("GetText")) && answer.size() == 3) {
                const TextStretch s{answer.at(0).toString(), answer.at(1).toInt(),
                                    answer.at(2).toInt()};
                if (!(s.start == -1 && s.end == -1)) {
                    QVERIFY2(s.start >= 0 && s.start <= s.end && s.end <= held.size(),
                             qPrintable(QStringLiteral("%1: \"%2\" %3-%4")
                                            .arg(about, s.text)
                                            .arg(s.start)
                                            .arg(s.end)));
                }
            }
        }
    }

    // Every edit an assistive technology can ask over the bus (set the whole text, insert, delete,
    // cut, paste), on every text box of the program, of one line and of several: refused and
    // answered false, and the box keeps its text. Only keys typed by the pupil go into a box.
    // (The toolkit's bridge answers every edit true; it deleted and cut in the one-line boxes,
    // and carried out every edit on the boxes of several lines.)
    void noBoxIsEditedOverTheBus_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        constexpr int Max = std::numeric_limits<int>::max();
        QTest::newRow("SetTextContents")
            << QStringLiteral("SetTextContents") << QVariantList{QStringLiteral("ZZ")};
        QTest::newRow("InsertText at the start")
            << QStringLiteral("InsertText") << QVariantList{0, QStringLiteral("ZZ"), 2};
        QTest::newRow("InsertText at the end")
            << QStringLiteral("InsertText") << QVariantList{1, QStringLiteral("ZZ"), 2};
        QTest::newRow("DeleteText of the first character")
            << QStringLiteral("DeleteText") << QVariantList{0, 1};
        QTest::newRow("DeleteText of everything")
            << QStringLiteral("DeleteText") << QVariantList{0, -1};
        QTest::newRow("CutText of the first character")
            << QStringLiteral("CutText") << QVariantList{0, 1};
        QTest::newRow("CutText past the end") << QStringLiteral("CutText") << QVariantList{0, Max};
        QTest::newRow("PasteText at the start") << QStringLiteral("PasteText") << QVariantList{0};
        QTest::newRow("PasteText at the end") << QStringLiteral("PasteText") << QVariantList{1};
    }
    void noBoxIsEditedOverTheBus()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        JOIN_THE_BUS(reader, program);
        QGuiApplication::clipboard()->setText(QStringLiteral("ZZ"));
        for (QWidget *box : program->everyBox()) {
            const QString held = ProgramBoxes::write(box, QStringLiteral("ANNA VERDI"));
            const QString path = AccessibilityBusClient::pathOf(box);
            const QString about =
                ProgramBoxes::nameOf(box) + QStringLiteral(" \"") + held + QLatin1Char('"');
            const QDBusMessage reply =
                reader->request(path, QStringLiteral("EditableText"), method, arguments, about);
            QCOMPARE(ProgramBoxes::textOf(box), held);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1,
                     qPrintable(about + QStringLiteral(": ") + reply.errorMessage()));
            QVERIFY2(!reply.arguments().constFirst().toBool(),
                     qPrintable(about + QStringLiteral(": answered true")));
        }
    }
};

MARELO_ACCESSIBLE_TEST_MAIN(TestAccessibleText)
#include "tst_accessibletext.moc"
