// Where a typed key lands in the boxes the pupil types into, whose windows judge or show the last
// character of the box: the drill, the sentence window, free writing and the key-finger window.
// A caret moved by anything but the pupil's keys (an assistive program, as a braille display's
// routing keys move it, or a mouse click) spoils no typing: the next key lands at the end. The
// caret moves of the pupil's own keys (Home, the arrows) stay: a key typed after them goes inside
// the text, as in any box.
//
// On X the keys come from the X server through XTest, and the assistive program moves the caret
// over the desktop's accessibility bus (the test runs under tests/on-a11y-bus.sh), as a braille
// display's driver does. Offscreen the keys are the toolkit's events and the assistive program
// asks the box's accessible interface in the program, as the toolkit's bridge does.
#include "AccessibilityBusTest.h"
#include "SentenceTestSupport.h"
#include "XKeyboard.h"
#include "exercises/FORM1b.h"
#include "exercises/TASTIERA.h"
#include "help/MultiLineTextBox.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

bool OnX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The pupil's keyboard: on X the server's, through XTest, on the Italian keymap; offscreen the
// toolkit's key events to the focused control of the active window.
class Keys {
public:
    explicit Keys(DrillProgram &d) : d_(d), x_(QStringLiteral("it")) {}
    bool real() const { return x_.ok(); }
    bool focus(QWidget *window) { return !OnX() || x_.focus(window->windowHandle()); }

    bool type(QChar c)
    {
        if (!OnX()) {
            d_.type(c);
            return true;
        }
        const QByteArray keysym = KeysymOf(c);
        return !keysym.isEmpty() && x_.press(keysym.constData()) && x_.release(keysym.constData());
    }
    bool type(const QString &text)
    {
        for (QChar c : text)
            if (!type(c))
                return false;
        return true;
    }
    // A key that types nothing, by its X key symbol name and the toolkit's key.
    bool press(const char *keysym, Qt::Key key)
    {
        if (!OnX()) {
            d_.key(key);
            return true;
        }
        return x_.press(keysym) && x_.release(keysym);
    }

private:
    static QByteArray KeysymOf(QChar c)
    {
        if (c == QLatin1Char(' '))
            return "space";
        if (c.isLetterOrNumber() && c.unicode() < 128)
            return QByteArray(1, char(c.unicode()));
        return QByteArray();
    }

    DrillProgram &d_;
    XKeyboard x_;
};

// An assistive program moving the caret of a box, as a braille display's routing keys do: on X
// over the desktop's accessibility bus, the way a braille driver reaches the program; offscreen
// (no bridge there) through the box's accessible interface, as the bridge calls it.
class AssistiveProgram {
public:
    // What went wrong, if anything, finding the program on the bus.
    QString join() { return OnX() ? bus_.connect() : QString(); }

    // The caret put at an offset (org.a11y.atspi.Text.SetCaretOffset).
    bool moveCaret(QWidget *box, int offset)
    {
        if (!OnX()) {
            text(box)->setCursorPosition(offset);
            return true;
        }
        return ask(box, QStringLiteral("SetCaretOffset"), {offset});
    }
    // A stretch selected (org.a11y.atspi.Text.SetSelection of the first selection).
    bool select(QWidget *box, int start, int end)
    {
        if (!OnX()) {
            text(box)->setSelection(0, start, end);
            return true;
        }
        return ask(box, QStringLiteral("SetSelection"), {0, start, end});
    }

private:
    static QAccessibleTextInterface *text(QWidget *box)
    {
        return QAccessible::queryAccessibleInterface(box)->textInterface();
    }

    // Asks, and waits for the answer while the program answers it: done (true) or not.
    bool ask(QWidget *box, const QString &method, const QVariantList &arguments)
    {
        const QString about = box->window()->objectName() + QLatin1Char('.') + box->objectName();
        const QDBusMessage reply = bus_.request(AccessibilityBusClient::pathOf(box),
                                                QStringLiteral("Text"), method, arguments, about);
        return reply.type() == QDBusMessage::ReplyMessage &&
               reply.signature() == QLatin1String("b") && reply.arguments().constFirst().toBool();
    }

    AccessibilityBusClient bus_;
};

// What moves the caret before the next keys: the assistive program (to the start, or selecting
// the first character), a click at the box's left edge, or the pupil's own keys.
enum class Mover { BusCaret, BusSelection, Click, Home, Left };

void MoverRows()
{
    QTest::addColumn<int>("mover");
    QTest::addColumn<bool>("pupils");
    QTest::newRow("an assistive program puts the caret at the start")
        << int(Mover::BusCaret) << false;
    QTest::newRow("an assistive program selects the first character")
        << int(Mover::BusSelection) << false;
    QTest::newRow("a click at the left edge") << int(Mover::Click) << false;
    QTest::newRow("the pupil's Home") << int(Mover::Home) << true;
    QTest::newRow("the pupil's Left, twice") << int(Mover::Left) << true;
}

// The caret of a box and the end of its selection away from the caret.
std::pair<int, int> CaretOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        const int caret = line->cursorPosition();
        if (!line->hasSelectedText())
            return {caret, caret};
        return {caret,
                caret == line->selectionStart() ? line->selectionEnd() : line->selectionStart()};
    }
    const QTextCursor c = qobject_cast<QPlainTextEdit *>(box)->textCursor();
    return {c.position(), c.anchor()};
}

// Moves the caret of a box holding two characters, the caret at their end, away from there.
// False when it did not move.
bool MoveCaret(DrillProgram &d, Keys &keys, AssistiveProgram &assistive, QWidget *box, Mover mover)
{
    const std::pair<int, int> before = CaretOf(box);
    switch (mover) {
    case Mover::BusCaret:
        if (!assistive.moveCaret(box, 0))
            return false;
        break;
    case Mover::BusSelection:
        if (!assistive.select(box, 0, 1))
            return false;
        break;
    case Mover::Click: {
        // On the first line, left of its first character.
        QWidget *surface = box;
        QPoint at(1, box->height() / 2);
        if (auto *page = qobject_cast<QPlainTextEdit *>(box)) {
            surface = page->viewport();
            at.setY(page->cursorRect(QTextCursor(page->document())).center().y());
        }
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
    case Mover::Home:
        if (!keys.press("Home", Qt::Key_Home))
            return false;
        break;
    case Mover::Left:
        if (!keys.press("Left", Qt::Key_Left) || !keys.press("Left", Qt::Key_Left))
            return false;
        break;
    }
    d.settle();
    return CaretOf(box) != before;
}

} // namespace

class TestTypingCaret : public QObject {
    Q_OBJECT
    AssistiveProgram assistive;

    // The window shown with its typing box focused, and the pupil's keyboard on it.
    static bool Ready(DrillProgram &d, Keys &keys, QWidget *window, QWidget *box)
    {
        if (!keys.focus(window))
            return false;
        box->setFocus(Qt::OtherFocusReason);
        d.settle();
        return QApplication::focusWidget() == box;
    }

private slots:
    void initTestCase()
    {
        if (OnX()) {
            DrillProgram d;
            Keys keys(d);
            QVERIFY2(keys.real(), "no Italian keymap or XTest on this X server");
        }
        const QString trouble = assistive.join();
        QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
    }

    // The drill judges the key typed. After "x" and "h" and a caret moved elsewhere, three
    // targets typed are three correct keys. After the pupil's own Home or Left, each key goes in
    // before the end and the last character, still "h", is the one judged: every key is wrong.
    void theDrillJudgesTheKeyTyped_data() { MoverRows(); }
    void theDrillJudgesTheKeyTyped()
    {
        QFETCH(int, mover);
        QFETCH(bool, pupils);
        DrillProgram d;
        FORM2 &w = d.open();
        Keys keys(d);
        QVERIFY(Ready(d, keys, &w, w.txtO));
        QVERIFY(keys.type(QStringLiteral("xh")));
        QCOMPARE(w.txtO->Text(), QStringLiteral("xh"));
        QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("2"));
        QVERIFY(MoveCaret(d, keys, assistive, w.txtO, Mover(mover)));

        QString targets;
        for (int i = 0; i < 3; ++i) {
            const QString target = w.txtE->Text();
            QVERIFY(keys.type(target.at(0)));
            targets += target;
        }
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("5"));
        if (pupils) {
            QCOMPARE(w.txtO->Text(), targets + QStringLiteral("xh"));
            QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("0"));
            QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("5"));
            QVERIFY(w.lblErrore->isVisible());
            QCOMPARE(w.lblRipetitore->Caption(), QStringLiteral("h"));
        } else {
            QCOMPARE(w.txtO->Text(), QStringLiteral("xh") + targets);
            QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("3"));
            QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("2"));
            QVERIFY(!w.lblErrore->isVisible());
        }
    }

    // The sentence window accepts what is typed right. After "sa" of "sa fa" and a caret moved
    // elsewhere, " f" is accepted. After the pupil's own Home or Left each key goes in at the
    // start, where it and the two characters it pushes on are wrong (three errors), and is taken
    // out again.
    void theSentenceWindowAcceptsTheKeyTyped_data() { MoverRows(); }
    void theSentenceWindowAcceptsTheKeyTyped()
    {
        QFETCH(int, mover);
        QFETCH(bool, pupils);
        SentenceProgram d;
        FORM1 &w = d.openLesson();
        QCOMPARE(w.lblE->Caption(), QStringLiteral("sa fa"));
        Keys keys(d);
        QVERIFY(Ready(d, keys, &w, w.txtO));
        QVERIFY(keys.type(QStringLiteral("sa")));
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("2"));
        QVERIFY(MoveCaret(d, keys, assistive, w.txtO, Mover(mover)));

        QVERIFY(keys.type(QStringLiteral(" f")));
        if (pupils) {
            QCOMPARE(w.txtO->Text(), QStringLiteral("sa"));
            QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("2"));
            QCOMPARE(w.lblErrori->Caption(), QStringLiteral("6"));
        } else {
            QCOMPARE(w.txtO->Text(), QStringLiteral("sa f"));
            QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("4"));
            QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
            QCOMPARE(w.txtM->Text(), QStringLiteral("a"));
        }
    }

    // Free writing shows the last character of what is written: after "xh" and a caret moved
    // elsewhere, "aaa" goes at the end and the big box shows "a"; after the pupil's own Home or
    // Left it goes in at the start and the big box keeps showing "h".
    void freeWritingShowsTheKeyTyped_data() { MoverRows(); }
    void freeWritingShowsTheKeyTyped()
    {
        QFETCH(int, mover);
        QFETCH(bool, pupils);
        DrillProgram d;
        FORM1b &w = d.showFreeWriting();
        Keys keys(d);
        QVERIFY(Ready(d, keys, &w, w.txtO));
        QVERIFY(keys.type(QStringLiteral("xh")));
        QCOMPARE(w.txtO->Text(), QStringLiteral("xh"));
        QVERIFY(MoveCaret(d, keys, assistive, w.txtO, Mover(mover)));

        QVERIFY(keys.type(QStringLiteral("aaa")));
        QCOMPARE(w.txtO->Text(), pupils ? QStringLiteral("aaaxh") : QStringLiteral("xhaaa"));
        QCOMPARE(w.txtM->Text(), pupils ? QStringLiteral("h") : QStringLiteral("a"));
    }

    // The key-finger window shows the key typed: after "xh" and a caret moved elsewhere, "a";
    // after the pupil's own Home or Left the key goes in at the start, and the window shows the
    // last character, "h".
    void theKeyFingerWindowShowsTheKeyTyped_data() { MoverRows(); }
    void theKeyFingerWindowShowsTheKeyTyped()
    {
        QFETCH(int, mover);
        QFETCH(bool, pupils);
        DrillProgram d;
        TASTIERA &w = d.forms.get<TASTIERA>();
        w.Show();
        d.settle();
        Keys keys(d);
        QVERIFY(Ready(d, keys, &w, w.txtO));
        QVERIFY(keys.type(QStringLiteral("xh")));
        QCOMPARE(w.txtM->Text(), QStringLiteral("h"));
        QVERIFY(MoveCaret(d, keys, assistive, w.txtO, Mover(mover)));

        QVERIFY(keys.type(QStringLiteral("aaa")));
        QCOMPARE(w.txtO->Text(), pupils ? QStringLiteral("aaaxh") : QStringLiteral("xhaaa"));
        QCOMPARE(w.txtM->Text(), pupils ? QStringLiteral("h") : QStringLiteral("a"));
    }
};

MARELO_ACCESSIBLE_TEST_MAIN(TestTypingCaret)
#include "tst_typingcaret.moc"
