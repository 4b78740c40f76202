// Keys as a pupil's keyboard gives them, on the Italian keymap: on an X server pressed through
// XTest, so that they reach the program through the server's keymap and the toolkit's reading of
// it; offscreen, the same events as the toolkit makes of them on X. A Shift or AltGr character
// whose modifier is let go first, Shift with Alt, the paste keys and the middle button in every
// box the pupil types into, and a key pressed as the drill's series ends, before the dialog that
// opens then has the keyboard.
#include "SentenceTestSupport.h"
#include "TypingTestSupport.h"
#include "XKeyboard.h"
#include "app/CORVINALE.h"
#include "app/LOGO2.h"
#include "common/ComboBox.h"
#include "exercises/FORM1b.h"
#include "exercises/PROSEGUIRE.h"
#include "exercises/SentenceJudge.h"
#include "exercises/TASTIERA.h"
#include "help/MultiLineTextBox.h"
#include "keyboard/KeyboardPanel.h"
#include "pupils/SFONDO8X6.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDBusVirtualObject>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPointer>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

namespace {

// The presses of one key that the X server delivers to the program, its own repeats of a held key
// among them.
class ServerKeyPresses : public QAbstractNativeEventFilter {
public:
    explicit ServerKeyPresses(unsigned keycode) : keycode_(keycode)
    {
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }
    ~ServerKeyPresses() override
    {
        QAbstractEventDispatcher::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS &&
            static_cast<const xcb_key_press_event_t *>(message)->detail == keycode_)
            ++count;
        return false;
    }
    int count = 0;

private:
    unsigned keycode_;
};

// A key of the keymap: its X key symbol name, the server's code for it with the Italian keymap,
// and what the toolkit reports for it alone, with Shift and with AltGr.
struct Level {
    int key = 0;
    QString text;
};
struct KeyDef {
    QByteArray keysym;
    quint32 scan = 0;
    Level plain, shifted, altGr;
};

struct Modifier {
    const char *keysym;
    quint32 scan;
    Qt::Key key;
    Qt::KeyboardModifier flag;
    quint32 symbol;
};
// The X key symbols Alt_L, Meta_L and Super_L.
constexpr quint32 AltSymbol = 0xffe9, MetaSymbol = 0xffe7, SuperSymbol = 0xffeb;
const Modifier Modifiers[] = {
    {"Shift_L", 50, Qt::Key_Shift, Qt::ShiftModifier, 0xffe1},
    {"Control_L", 37, Qt::Key_Control, Qt::ControlModifier, 0xffe3},
    {"Alt_L", 64, Qt::Key_Alt, Qt::AltModifier, AltSymbol},
    {"ISO_Level3_Shift", 92, Qt::Key_AltGr, Qt::GroupSwitchModifier, 0xfe03},
    {"Super_L", 133, Qt::Key_Meta, Qt::MetaModifier, SuperSymbol},
};

// The keyboard: on X the server's, through XTest; offscreen the events the toolkit makes on X of
// the same keys (the press of "1" with Shift held is "!", its release after Shift's is "1"; a
// modifier's own press carries its modifier; Alt pressed with Shift held is Meta).
class Keyboard {
public:
    Keyboard() : x_(QStringLiteral("it")) {}
    // Keys a failed check left down are let go, so that the next test starts with none held.
    ~Keyboard()
    {
        while (!down_.isEmpty())
            up(down_.constLast().constData());
    }
    bool real() const { return x_.ok(); }
    void repeatHeldKeys(bool on) { x_.repeatHeldKeys(on); }
    bool repeatReadInTwo(const char *keysym) { return x_.repeatReadInTwo(keysym); }
    void add(const KeyDef &k) { keys_.insert(k.keysym, k); }

    bool focus(QWidget *window) { return !real() || x_.focus(window->windowHandle()); }
    bool down(const char *keysym)
    {
        down_.append(keysym);
        return real() ? x_.press(keysym) : send(keysym, true);
    }
    bool up(const char *keysym)
    {
        down_.removeOne(keysym);
        return real() ? x_.release(keysym) : send(keysym, false);
    }
    // Keys pressed and released one after another before the program handles the first: each
    // goes where the keyboard is then, whatever the keys before it set off.
    bool typeAtOnce(const QList<QByteArray> &keysyms, const std::function<void()> &meanwhile = {})
    {
        if (real())
            return x_.typeAtOnce(keysyms, meanwhile);
        if (meanwhile)
            meanwhile();
        for (const QByteArray &keysym : keysyms)
            if (!send(keysym.constData(), true) || !send(keysym.constData(), false))
                return false;
        return true;
    }

private:
    const Modifier *modifier(const QByteArray &keysym) const
    {
        for (const Modifier &m : Modifiers)
            if (keysym == m.keysym)
                return &m;
        return nullptr;
    }
    bool held(const char *keysym) const { return held_.contains(keysym); }
    Qt::KeyboardModifiers heldModifiers() const
    {
        Qt::KeyboardModifiers mods;
        for (const QByteArray &k : held_)
            mods |= modifier(k)->flag;
        return mods;
    }
    bool send(const char *keysym, bool down)
    {
        const QByteArray name(keysym);
        int key = 0;
        QString text;
        quint32 scan = 0, symbol = 0;
        Qt::KeyboardModifiers mods;
        if (const Modifier *m = modifier(name)) {
            scan = m->scan;
            key = m->key;
            symbol = m->symbol;
            if (m->key == Qt::Key_Alt && held("Shift_L")) {
                key = Qt::Key_Meta;
                symbol = MetaSymbol;
            }
            if (down) {
                mods = heldModifiers() | (key == Qt::Key_Meta ? Qt::MetaModifier : m->flag);
                held_.insert(name);
            } else {
                held_.remove(name);
                mods = heldModifiers();
            }
        } else {
            const auto found = keys_.constFind(name);
            if (found == keys_.cend())
                return false;
            const Level &level = held("ISO_Level3_Shift") ? found->altGr
                                 : held("Shift_L")        ? found->shifted
                                                          : found->plain;
            scan = found->scan;
            key = level.key;
            text = level.text;
            mods = heldModifiers();
        }
        // A window without a focused control takes its keys itself; with no window active (one
        // closed, the next not yet activated) the keys go where they went last, as the X server
        // sends them to the window that had the keyboard until it hears otherwise.
        QWidget *target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            target = lastTarget_;
        if (!target)
            return false;
        lastTarget_ = target;
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, scan, symbol, 0,
                        text);
        QCoreApplication::sendEvent(target, &event);
        return true;
    }

    XKeyboard x_;
    QHash<QByteArray, KeyDef> keys_;
    QSet<QByteArray> held_;
    QList<QByteArray> down_;
    QPointer<QWidget> lastTarget_;
};

// The key of ò, whose AltGr level is "@".
const KeyDef Ograve{"ograve", 47, {Qt::Key_Ograve, "ò"}, {}, {Qt::Key_At, "@"}};

// Characters typed with Shift or AltGr on the Italian keyboard.
struct Typed {
    const char *tag;
    KeyDef key;
    const char *held;
    QString character;
};
QList<Typed> ModifiedCharacters()
{
    const KeyDef one{"1", 10, {Qt::Key_1, "1"}, {Qt::Key_Exclam, "!"}, {}};
    const KeyDef apostrophe{
        "apostrophe", 20, {Qt::Key_Apostrophe, "'"}, {Qt::Key_Question, "?"}, {}};
    const KeyDef eight{"8", 17, {Qt::Key_8, "8"}, {Qt::Key_ParenLeft, "("}, {}};
    const KeyDef three{"3", 12, {Qt::Key_3, "3"}, {Qt::Key_sterling, "£"}, {}};
    const KeyDef egrave{
        "egrave", 34, {Qt::Key_Egrave, "è"}, {Qt::Key_Eacute, "é"}, {Qt::Key_BracketLeft, "["}};
    const KeyDef agrave{"agrave", 48, {Qt::Key_Agrave, "à"}, {}, {Qt::Key_NumberSign, "#"}};
    return {
        {"!", one, "Shift_L", "!"},
        {"?", apostrophe, "Shift_L", "?"},
        {"(", eight, "Shift_L", "("},
        {"£", three, "Shift_L", "£"},
        {"é", egrave, "Shift_L", "é"},
        {"@", Ograve, "ISO_Level3_Shift", "@"},
        {"#", agrave, "ISO_Level3_Shift", "#"},
        {"[", egrave, "ISO_Level3_Shift", "["},
    };
}

// Every warning written on the console while it lives, from whichever thread writes it, noted
// behind the program's console filter as the program runs it. When it goes, the message handlers
// are as they were: the test framework's in place, the filter handing on to the handler it had.
class ConsoleWarnings {
public:
    ConsoleWarnings()
    {
        take();
        previous_.store(qInstallMessageHandler(Note));
        filter_.emplace();
    }
    ~ConsoleWarnings()
    {
        filter_.reset();
        qInstallMessageHandler(previous_.load());
    }
    Q_DISABLE_COPY_MOVE(ConsoleWarnings)

    static QStringList seen()
    {
        const QMutexLocker lock(&mutex_);
        return noted_;
    }
    static QStringList take()
    {
        const QMutexLocker lock(&mutex_);
        return std::exchange(noted_, {});
    }

private:
    static void Note(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The offscreen platform's own notes on what it cannot do are no fault of the program.
        if (type != QtDebugMsg && type != QtInfoMsg &&
            !message.startsWith(QLatin1String("This plugin does not support"))) {
            const QMutexLocker lock(&mutex_);
            noted_ << message;
        }
        if (const QtMessageHandler previous = previous_.load())
            previous(type, context, message);
    }

    static inline QMutex mutex_;
    static inline QStringList noted_;
    static inline std::atomic<QtMessageHandler> previous_{nullptr};
    std::optional<MareloApp::ConsoleFilterInFront> filter_;
};

// The accessibility bridge's D-Bus object as the toolkit has it: each question of a screen reader
// arrives as a call delivered to it, and it asks the text box.
class ScreenReaderBridge : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return false; }
};

// What a screen reader asks a text box at each change of its text or caret, through the bridge:
// the caret, the whole text, the character at the caret, its attributes and its place; the same
// at the offsets the change events carried (from before the change). Returns the answers at the
// caret: the text, the character before the caret and the height of its place.
struct Answers {
    QString text, before;
    int height = 0;
};
Answers AskAsAScreenReader(QWidget *box, const QList<int> &eventOffsets)
{
    Answers a;
    ScreenReaderBridge bridge;
    QMetaObject::invokeMethod(
        &bridge,
        [&] {
            QAccessibleTextInterface *t =
                QAccessible::queryAccessibleInterface(box)->textInterface();
            const int caret = t->cursorPosition();
            a.text = t->text(0, t->characterCount());
            int start = 0, end = 0;
            a.before = t->textAtOffset(caret - 1, QAccessible::CharBoundary, &start, &end);
            a.height = t->characterRect(caret - 1).height();
            for (int offset : QList<int>{caret} + eventOffsets) {
                t->textAtOffset(offset, QAccessible::CharBoundary, &start, &end);
                t->attributes(offset, &start, &end);
                t->characterRect(offset);
            }
        },
        Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(&bridge, QEvent::MetaCall);
    return a;
}

QString Name(const QString &c)
{
    return DrillProgram::NameOf(c);
}

bool Spoke(const QStringList &said, const QString &text)
{
    return said.contains(QStringLiteral("[synmem #") + text + QStringLiteral("# Id1]"));
}

FORM1b &OpenFreeWriting(DrillProgram &d)
{
    FORM1b &w = d.showFreeWriting();
    d.said();
    return w;
}

// A box the pupil types into, shown in its window and holding the focus.
struct TypingBox {
    QWidget *box = nullptr;         // where the keys go
    QWidget *mouseTarget = nullptr; // where the middle button is pressed
    std::function<QString()> text;
};
TypingBox OpenTypingBox(SentenceProgram &d, const QString &window)
{
    TypingBox t;
    if (window == QLatin1String("FORM1b")) {
        FORM1b &w = OpenFreeWriting(d);
        t.box = w.txtO;
        t.mouseTarget = w.txtO->viewport();
        t.text = [&w] { return w.txtO->Text(); };
    } else if (window == QLatin1String("FORM1")) {
        FORM1 &w = d.openLesson();
        t.box = t.mouseTarget = w.txtO;
        t.text = [&w] { return w.txtO->Text(); };
    } else if (window == QLatin1String("FORM2")) {
        FORM2 &w = d.open();
        t.box = t.mouseTarget = w.txtO;
        t.text = [&w] { return w.txtO->Text(); };
    } else if (window == QLatin1String("TASTIERA")) {
        TASTIERA &w = d.forms.get<TASTIERA>();
        w.Show();
        d.settle();
        t.box = t.mouseTarget = w.txtO;
        t.text = [&w] { return w.txtO->Text(); };
    } else if (window == QLatin1String("LOGO2")) {
        LOGO2 &w = d.forms.get<LOGO2>();
        d.settle();
        t.box = w.Combo1;
        t.mouseTarget = w.Combo1->lineEdit();
        t.text = [&w] { return w.Combo1->Text(); };
    } else {
        SFONDO8X6 &w = d.forms.get<SFONDO8X6>();
        w.Show();
        d.settle();
        w.slotButton(3).click();
        d.settle();
        t.box = t.mouseTarget = w.txtModifica;
        t.text = [&w] { return w.txtModifica->Text(); };
    }
    t.box->setFocus();
    d.settle();
    return t;
}

// One character typed: the modifier held, the key pressed, and the two let go in the given order.
// atPress looks at the window once both are down, betweenReleases once the first is let go.
bool TypeModified(Keyboard &k, const Typed &t, bool modifierFirst,
                  const std::function<void()> &atPress = {},
                  const std::function<void()> &betweenReleases = {})
{
    const QByteArray key = t.key.keysym;
    if (!k.down(t.held) || !k.down(key))
        return false;
    if (atPress)
        atPress();
    if (!k.up(modifierFirst ? t.held : key.constData()))
        return false;
    if (betweenReleases)
        betweenReleases();
    return k.up(modifierFirst ? key.constData() : t.held);
}

// The keys of the first lessons' sentences, and Return.
const QList<KeyDef> &SentenceKeys()
{
    static const QList<KeyDef> keys{
        {"space", 65, {Qt::Key_Space, " "}, {}, {}},   {"a", 38, {Qt::Key_A, "a"}, {}, {}},
        {"s", 39, {Qt::Key_S, "s"}, {}, {}},           {"f", 41, {Qt::Key_F, "f"}, {}, {}},
        {"l", 46, {Qt::Key_L, "l"}, {}, {}},           {"c", 54, {Qt::Key_C, "c"}, {}, {}},
        {"i", 31, {Qt::Key_I, "i"}, {}, {}},           {"o", 32, {Qt::Key_O, "o"}, {}, {}},
        {"Return", 36, {Qt::Key_Return, "\r"}, {}, {}}};
    return keys;
}

QByteArray SentenceKeysym(QChar c)
{
    for (const KeyDef &key : SentenceKeys())
        if (key.plain.text == QString(c))
            return key.keysym;
    return QByteArray();
}

// The sentence shown typed whole, and Enter on the sentence-continue dialog that comes after it:
// the dialog shows its choices, the next sentence's button with the keys. The dialog, or none
// when it did not come so far.
PROSEGUIRE *TypedToTheChoices(SentenceProgram &d, Keyboard &k, FORM1 &w)
{
    for (QChar c : w.lblE->Caption())
        if (!k.down(SentenceKeysym(c).constData()) || !k.up(SentenceKeysym(c).constData()))
            return nullptr;
    QElapsedTimer waited;
    waited.start();
    const auto dialogUp = [&] {
        return d.loaded("PROSEGUIRE") && d.active() == QLatin1String("PROSEGUIRE");
    };
    while (!dialogUp() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    d.settle();
    if (!dialogUp())
        return nullptr;
    auto *p = static_cast<PROSEGUIRE *>(d.forms.find(QStringLiteral("PROSEGUIRE")));
    if (!k.down("Return") || !k.up("Return"))
        return nullptr;
    while (!p->choiceStage() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    d.settle();
    if (!p->choiceStage())
        return nullptr;
    d.orders();
    return p;
}

} // namespace

class TestTypingKeys : public QObject {
    Q_OBJECT
    std::optional<ConsoleWarnings> console_;

private slots:
    // On X the keys come from the X server itself: a keyboard that cannot be driven there would
    // leave these tests sending the toolkit's events only.
    void initTestCase()
    {
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            Keyboard keyboard;
            QVERIFY2(keyboard.real(), "no Italian keymap or XTest on this X server");
        }
    }
    void init() { console_.emplace(); }
    void cleanup()
    {
        console_.reset();
        const QStringList warnings = ConsoleWarnings::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }
    void cleanupTestCase() { console_.reset(); }

    // Free writing names, beeps and lights the character pressed, whichever key is let go first.
    void freeWritingHearsTheReleaseOfTheKeyPressed_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("modifierFirst");
        const QList<Typed> all = ModifiedCharacters();
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("%s, modifier let go first", all[i].tag) << i << true;
            QTest::addRow("%s, key let go first", all[i].tag) << i << false;
        }
    }
    void freeWritingHearsTheReleaseOfTheKeyPressed()
    {
        QFETCH(int, row);
        QFETCH(bool, modifierFirst);
        const Typed t = ModifiedCharacters().at(row);
        DrillProgram d;
        d.speech(true);
        FORM1b &w = OpenFreeWriting(d);
        Keyboard k;
        k.add(t.key);
        QVERIFY(k.focus(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtO));

        QList<int> litAtPress;
        QVERIFY(TypeModified(k, t, modifierFirst, [&] { litAtPress = w.keyboard->LitLamps(); }));
        QCOMPARE(w.txtO->Text(), t.character);
        QCOMPARE(w.txtM->Text(), t.character);
        // The character's key with its Shift or AltGr lamp, as the press lit them.
        QVERIFY(litAtPress.size() == 2);
        QCOMPARE(w.keyboard->LitLamps(), litAtPress);
        // Its name, once, at the release of its key.
        QCOMPARE(d.said(), SaidShort(Name(t.character) + QStringLiteral(".")));

        // With the beep option, each of the two releases beeps.
        w.mnuAudioSegAcu->trigger();
        d.said();
        const int beeps = d.forms.beepCount();
        QVERIFY(TypeModified(k, t, modifierFirst));
        QCOMPARE(w.txtO->Text(), t.character + t.character);
        QCOMPARE(d.forms.beepCount(), beeps + 2);
        QCOMPARE(d.said(), QStringList());
    }

    // The sentence window judges what is typed at a key's release, the modifier's too: a Shift
    // or AltGr character is accepted at the first of its two releases, whichever key that is, as
    // at the release of the character's key itself. Nothing is judged at the press.
    void theSentenceWindowJudgesAtTheFirstRelease_data()
    {
        freeWritingHearsTheReleaseOfTheKeyPressed_data();
    }
    void theSentenceWindowJudgesAtTheFirstRelease()
    {
        QFETCH(int, row);
        QFETCH(bool, modifierFirst);
        const Typed t = ModifiedCharacters().at(row);
        SentenceProgram d;
        FORM1 &w = d.openLesson();
        w.lblE->setCaption(t.character + QStringLiteral("a"));
        d.settle();
        Keyboard k;
        k.add(t.key);
        QVERIFY(k.focus(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtO));
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("0"));
        QString atPress, betweenReleases;
        QVERIFY(TypeModified(
            k, t, modifierFirst, [&] { atPress = w.lblStopGo->Caption(); },
            [&] { betweenReleases = w.lblStopGo->Caption(); }));
        QCOMPARE(atPress, QStringLiteral("0"));
        QCOMPARE(betweenReleases, QStringLiteral("1"));
        QCOMPARE(w.txtO->Text(), t.character);
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("1"));
        QCOMPARE(w.txtM->Text(), QStringLiteral("a"));
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
    }

    // Typing and deleting in free writing: the Back lamp at the release, the console quiet.
    void freeWritingTypesAndDeletes()
    {
        DrillProgram d;
        d.speech(true);
        FORM1b &w = OpenFreeWriting(d);
        Keyboard k;
        for (const char *c : {"a", "b", "c", "d", "e", "f", "g"})
            k.add({c, 0, {Qt::Key(QChar::fromLatin1(c[0]).toUpper().unicode()), c}, {}, {}});
        k.add({"BackSpace", 22, {Qt::Key_Backspace, "\b"}, {}, {}});
        k.add({"Return", 36, {Qt::Key_Return, "\r"}, {}, {}});
        QVERIFY(k.focus(&w));
        for (const char *c : {"a", "b", "c", "Return", "d", "e", "f", "g"})
            QVERIFY(k.down(c) && k.up(c));
        for (int i = 0; i < 3; ++i)
            QVERIFY(k.down("BackSpace") && k.up("BackSpace"));
        QCOMPARE(w.txtO->Text(), QStringLiteral("abc\r\nd"));
        QCOMPARE(w.txtM->Text(), QStringLiteral("d"));
        QVERIFY(w.keyboard->LitLamps().contains(13));
        QVERIFY(Spoke(d.said(), Name("g") + QStringLiteral(".")));
    }

    // A letter held down in free writing repeats there, also where each repeat's press reaches
    // the program only after its release has been read (a busy machine).
    void aLetterHeldInFreeWritingRepeats()
    {
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d);
        Keyboard k;
        if (!k.real())
            QSKIP("only an X server sends a repeat's two halves apart");
        k.add({"a", 0, {Qt::Key_A, "a"}, {}, {}});
        QVERIFY(k.focus(&w));
        QVERIFY(k.down("a"));
        for (int i = 0; i < 2; ++i)
            QVERIFY(k.repeatReadInTwo("a"));
        QVERIFY(k.up("a"));
        QCOMPARE(w.txtO->Text(), QStringLiteral("aaa"));
    }

    // A screen reader listening while the pupil types and deletes in free writing gets its
    // answers and the console stays quiet. Outside such a question, a text cursor sent past the
    // end still warns.
    void aScreenReaderListensToFreeWriting()
    {
        DrillProgram d;
        FORM1b &w = OpenFreeWriting(d);
        Keyboard k;
        for (const char *c : {"c", "i", "a", "o", "m"})
            k.add({c, 0, {Qt::Key(QChar::fromLatin1(c[0]).toUpper().unicode()), c}, {}, {}});
        k.add({"space", 65, {Qt::Key_Space, " "}, {}, {}});
        k.add({"BackSpace", 22, {Qt::Key_Backspace, "\b"}, {}, {}});
        QVERIFY(k.focus(&w));
        QList<int> offsets;
        for (const char *c : {"c", "i", "a", "o", "space", "m", "a", "m", "m", "a"}) {
            QVERIFY(k.down(c) && k.up(c));
            offsets << w.txtO->Text().size();
            AskAsAScreenReader(w.txtO, {});
        }
        for (int i = 0; i < 4; ++i) {
            QVERIFY(k.down("BackSpace") && k.up("BackSpace"));
            offsets << w.txtO->Text().size() << w.txtO->Text().size() + 1;
            AskAsAScreenReader(w.txtO, {});
        }
        QCOMPARE(w.txtO->Text(), QStringLiteral("ciao m"));
        const Answers a = AskAsAScreenReader(w.txtO, offsets);
        QCOMPARE(a.text, QStringLiteral("ciao m"));
        QCOMPARE(a.before, QStringLiteral("m"));
        QVERIFY(a.height > 0);
        QCOMPARE(AskAsAScreenReader(w.txtM, offsets).text, w.txtM->Text());
        QCOMPARE(ConsoleWarnings::seen(), QStringList());

        QTextCursor c = w.txtO->textCursor();
        c.setPosition(w.txtO->Text().size() + 1);
        QCOMPARE(
            ConsoleWarnings::take(),
            QStringList(QStringLiteral("QTextCursor::setPosition: Position '7' out of range")));
    }

    // Shift with Alt is Shift and Alt, in whichever order they are pressed: the Alt key that the
    // keymap reports as Meta while Shift is held. The Windows key is not Alt.
    void shiftWithAltInTheKeyFingerWindow_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("lit");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Shift then Alt") << QStringList{"Shift_L", "Alt_L"} << QList<int>{41, 53, 56}
                                        << QStringLiteral("scifftt più alltt");
        QTest::newRow("Alt then Shift") << QStringList{"Alt_L", "Shift_L"} << QList<int>{41, 53, 56}
                                        << QStringLiteral("scifftt più alltt");
        QTest::newRow("Shift, Ctrl, Alt")
            << QStringList{"Shift_L", "Control_L", "Alt_L"} << QList<int>{41, 53, 54, 56, 61}
            << QStringLiteral("scifftt più controll più alltt");
        QTest::newRow("Ctrl, Shift, Alt")
            << QStringList{"Control_L", "Shift_L", "Alt_L"} << QList<int>{41, 53, 54, 56, 61}
            << QStringLiteral("scifftt più controll più alltt");
        QTest::newRow("Shift then the Windows key")
            << QStringList{"Shift_L", "Super_L"} << QList<int>{41, 53} << QStringLiteral("scifftt");
    }
    void shiftWithAltInTheKeyFingerWindow()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, lit);
        QFETCH(QString, caption);
        DrillProgram d;
        d.speech(true);
        TASTIERA &w = d.forms.get<TASTIERA>();
        w.Show();
        d.settle();
        Keyboard k;
        QVERIFY(k.focus(&w));
        d.said();
        for (const QString &key : keys)
            QVERIFY(k.down(key.toLatin1().constData()));
        QCOMPARE(w.keyboard->LitLamps(), lit);
        QCOMPARE(w.lblSpeech->Caption(), caption);
        QVERIFY(Spoke(d.said(), caption + QStringLiteral(".")));
        // Shift let go first: releasing the modifiers darkens nothing and says nothing.
        for (const QString &key : keys)
            QVERIFY(k.up(key.toLatin1().constData()));
        QCOMPARE(w.keyboard->LitLamps(), lit);
        QCOMPARE(d.said(), QStringList());
    }

    // The same modifier lamps in free writing; the Alt key's release says nothing.
    void shiftWithAltInFreeWriting()
    {
        DrillProgram d;
        d.speech(true);
        FORM1b &w = OpenFreeWriting(d);
        Keyboard k;
        k.add({"s", 39, {Qt::Key_S, "s"}, {Qt::Key_S, "S"}, {}});
        QVERIFY(k.focus(&w));
        QVERIFY(k.down("s") && k.up("s"));
        d.said();
        QVERIFY(k.down("Shift_L") && k.down("Alt_L"));
        QCOMPARE(w.keyboard->LitLamps(), (QList<int>{30, 41, 53, 56}));
        QVERIFY(k.up("Shift_L") && k.up("Alt_L"));
        QVERIFY(k.down("Shift_L") && k.down("Alt_L"));
        QVERIFY(k.up("Alt_L") && k.up("Shift_L"));
        QCOMPARE(w.keyboard->LitLamps(), (QList<int>{30, 41, 53, 56}));
        QCOMPARE(d.said(), QStringList());
    }

    // A key pressed right after the drill's 20th correct key, before the series-continue dialog
    // has the keyboard (the server still hands it to the drill's window, and the toolkit to its
    // typing box): the series has ended, so the drill does not judge it. It is the dialog's, once
    // the dialog's activation has spoken: Return there shows the choices.
    void aKeyRightAfterTheTwentiethIsTheDialogs()
    {
        DrillProgram d;
        d.speech(true, true);
        d.controlNamesSpoken(true);
        FORM2 &w = d.open();
        Keyboard k;
        // The characters of lesson 1, and Enter.
        const QList<KeyDef> keys{
            {"space", 65, {Qt::Key_Space, " "}, {}, {}},   {"a", 38, {Qt::Key_A, "a"}, {}, {}},
            {"s", 39, {Qt::Key_S, "s"}, {}, {}},           {"d", 40, {Qt::Key_D, "d"}, {}, {}},
            {"f", 41, {Qt::Key_F, "f"}, {}, {}},           {"l", 46, {Qt::Key_L, "l"}, {}, {}},
            {"Return", 36, {Qt::Key_Return, "\r"}, {}, {}}};
        for (const KeyDef &key : keys)
            k.add(key);
        const auto keysymOf = [&keys](const QString &c) {
            for (const KeyDef &key : keys)
                if (key.plain.text == c)
                    return key.keysym;
            return QByteArray();
        };
        QVERIFY(k.focus(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtO));
        for (int i = 0; i < 19; ++i) {
            const QByteArray target = keysymOf(w.txtE->Text());
            QVERIFY2(!target.isEmpty(), qPrintable(w.txtE->Text()));
            QVERIFY(k.down(target.constData()) && k.up(target.constData()));
        }
        QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("19"));
        QVERIFY(!d.summary().isVisible());
        d.said();

        const QByteArray last = keysymOf(w.txtE->Text());
        QVERIFY(k.typeAtOnce({last, "Return"}));
        PROSEGUIRE2 &s = d.summary();
        QElapsedTimer waited;
        waited.start();
        while (!s.choiceStage() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // The series: 20 keys, all correct, no error shown.
        QCOMPARE(w.lblNBattute->Caption(), QStringLiteral("20"));
        QCOMPARE(w.lblNGiuste->Caption(), QStringLiteral("20"));
        QCOMPARE(w.lblNErrori->Caption(), QStringLiteral("0"));
        QVERIFY(!w.lblErrore->isVisible());
        QCOMPARE(d.redBoxes(), QList<int>());
        QCOMPARE(s.lblMessaggio->Caption(),
                 QStringLiteral("20 battute esatte su 20; ecco il dettaglio:"));
        // The dialog: its announcement, then Enter's choices.
        QVERIFY(s.choiceStage());
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("PROSEGUIRE2"));
        const QStringList said = d.said();
        const QString all = said.join(QLatin1Char('\n'));
        QVERIFY2(!all.contains(QLatin1String("Errore")), qPrintable(all));
        const qsizetype announced = said.indexOf(
            QStringLiteral("[synmem #Ok ANNA; 20 battute esatte su 20; ecco il dettaglio:; premi "
                           "Invio per continuare.# Id1]"));
        const qsizetype choices = said.indexOf(QStringLiteral(
            "[synmem #Cosa vuoi fare; pulsante attivo: scrivi altri caràtteri.# Id1]"));
        QVERIFY2(announced >= 0 && choices > announced, qPrintable(all));
    }

    // A sentence's last key and Enter pressed at once, before the dialog that the sentence opens
    // has the keyboard, Enter let go after that key or pressed while it is still down: Enter is
    // the dialog's, and so are the keys after it, up to the next sentence (or, after the lesson's
    // last one, through the end-of-lesson dialog to the next lesson). Nothing is judged in the
    // sentence box meanwhile, and the seconds of the next sentence count from its own first key.
    void enterRightAfterASentenceIsTheDialogs_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("nextLesson");
        QTest::addColumn<QString>("nextSentence");
        QTest::addColumn<bool>("overlapping");
        for (const bool overlapping : {false, true}) {
            const char *how = overlapping ? "Enter down before the last key is up" : "one by one";
            QTest::addRow("a sentence within the lesson, %s", how)
                << QStringLiteral("01") << QStringLiteral("1") << QStringLiteral("fa la")
                << overlapping;
            QTest::addRow("the lesson's last sentence, %s", how)
                << QStringLiteral("02") << QStringLiteral("2") << QStringLiteral("ciao")
                << overlapping;
        }
    }
    void enterRightAfterASentenceIsTheDialogs()
    {
        QFETCH(QString, record);
        QFETCH(QString, nextLesson);
        QFETCH(QString, nextSentence);
        QFETCH(bool, overlapping);
        const bool lastOfLesson = nextLesson != QLatin1String("1");
        SentenceProgram d;
        d.speech(true, true);
        d.controlNamesSpoken(true);
        FORM1 &w = d.openLesson();
        while (w.lblRecord->Caption() != record)
            w.cmdAvanti->click();
        d.settle();
        // The seconds go on only as the test counts them.
        w.tmrTempo1->setInterval(3600 * 1000);
        Keyboard k;
        for (const KeyDef &key : SentenceKeys())
            k.add(key);
        const auto keysymOf = SentenceKeysym;
        QVERIFY(k.focus(&w));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtO));
        const QString sentence = w.lblE->Caption();
        for (QChar c : sentence.chopped(1))
            QVERIFY(k.down(keysymOf(c).constData()) && k.up(keysymOf(c).constData()));
        QCOMPARE(w.lblStopGo->Caption(), QString::number(sentence.size() - 1));
        d.orders();
        d.said();

        // Enter shows the choices, F takes the next sentence; after the lesson's last sentence
        // that opens the end-of-lesson dialog, whose Enter takes the next lesson.
        const QByteArray last = keysymOf(sentence.back());
        QList<QByteArray> atOnce{last, "Return", "f"};
        if (overlapping) {
            QVERIFY(k.down(last) && k.down("Return") && k.up(last) && k.up("Return"));
            atOnce.remove(0, 2);
        }
        if (lastOfLesson)
            atOnce << "Return";
        QVERIFY(k.typeAtOnce(atOnce));
        QElapsedTimer waited;
        waited.start();
        const auto arrived = [&] {
            return w.lblLezione->Caption() == nextLesson && w.lblE->Caption() == nextSentence &&
                   !d.loaded("PROSEGUIRE") && !d.loaded("Avviso");
        };
        while (!arrived() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        d.settle();
        QVERIFY2(arrived(),
                 qPrintable(w.lblLezione->Caption() + QLatin1Char('/') + w.lblE->Caption() +
                            QLatin1Char('/') + d.forms.loadedNames().join(QLatin1Char(' ')) +
                            QStringLiteral("; errors ") + w.lblErrori->Caption()));
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        WaitForFocusOn(w.txtO);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.txtO));
        // The sentence gave its result without an error, and nothing was judged after it.
        QCOMPARE(d.grid(1, 2), QStringLiteral("0"));
        QVERIFY2(!d.orders().join(QLatin1Char(' ')).contains(QLatin1String("Errore")),
                 qPrintable(d.orders().join(QLatin1Char(' '))));
        const QStringList said = d.said();
        const QString all = said.join(QLatin1Char('\n'));
        // The dialog said its result once.
        QCOMPARE(said.filter(QStringLiteral("premi Invio per continuare.# Id1]")).size(), 1);
        QVERIFY2(!all.contains(QLatin1String("Errore")), qPrintable(all));
        QCOMPARE(w.txtO->Text(), QString());
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("0"));

        // The next sentence's seconds have not begun: a pause of four seconds before its first key
        // counts for nothing.
        if (w.tmrTempo1->Enabled())
            for (int i = 0; i < 4; ++i)
                w.tmrTempo1->Tick();
        for (QChar c : nextSentence)
            QVERIFY(k.down(keysymOf(c).constData()) && k.up(keysymOf(c).constData()));
        d.settle();
        QVERIFY(d.loaded("PROSEGUIRE"));
        QCOMPARE(d.dialog("lblErrori")->Caption(), QStringLiteral("0"));
        QCOMPARE(d.dialog("lblMedia")->Caption(),
                 QString::number(sentence::TypingSpeed(int(nextSentence.size()), 0, 1)));
    }

    // Enter held down on the dialog's button for the next sentence: the keyboard repeats it in the
    // sentence window once the dialog has gone. Those repeats are no keys typed there: nothing is
    // judged, no error counted, and the sentence's seconds have not begun. Also on a busy machine,
    // where a repeat's press reaches the program only after its release has been read.
    void enterHeldOnTheNextSentenceButtonTypesNothing_data()
    {
        QTest::addColumn<bool>("readInTwo");
        QTest::newRow("the keyboard's repeats") << false;
        QTest::newRow("repeats read in two") << true;
    }
    void enterHeldOnTheNextSentenceButtonTypesNothing()
    {
        QFETCH(bool, readInTwo);
        SentenceProgram d;
        d.speech(true, true);
        d.controlNamesSpoken(true);
        FORM1 &w = d.openLesson();
        d.settle();
        Keyboard k;
        for (const KeyDef &key : SentenceKeys())
            k.add(key);
        QVERIFY(k.focus(&w));
        const QString sentence = w.lblE->Caption();
        QVERIFY(TypedToTheChoices(d, k, w));
        QElapsedTimer waited;
        waited.start();

        const auto next = [&] {
            return !d.loaded("PROSEGUIRE") && d.active() == QLatin1String("FORM1") &&
                   w.lblE->Caption() != sentence;
        };
        if (readInTwo && !k.real())
            QSKIP("only an X server sends a repeat's two halves apart");
        std::optional<ServerKeyPresses> presses;
        if (k.real() && !readInTwo) {
            presses.emplace(36);
            k.repeatHeldKeys(true);
        }
        QVERIFY(k.down("Return"));
        while (!next() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QVERIFY2(next(), qPrintable(d.forms.loadedNames().join(QLatin1Char(' '))));
        // A few repeats of the held key reach the sentence window: on X the server's own, offscreen
        // the events the toolkit makes of them.
        if (readInTwo) {
            for (int i = 0; i < 4; ++i)
                QVERIFY(k.repeatReadInTwo("Return"));
        } else if (presses) {
            const int before = presses->count;
            while (presses->count < before + 4 && waited.elapsed() < 20000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            k.repeatHeldKeys(false);
            QVERIFY2(presses->count >= before + 4, "the server repeats no held key");
        } else {
            for (int i = 0; i < 4; ++i)
                for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                    QKeyEvent repeat(type, Qt::Key_Return, Qt::NoModifier, 36, 0xff0d, 0,
                                     QStringLiteral("\r"), true);
                    QCoreApplication::sendEvent(QApplication::focusWidget(), &repeat);
                }
        }
        QVERIFY(k.up("Return"));
        d.settle();
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(w.txtO->Text(), QString());
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("0"));
        QVERIFY(!w.tmrTempo1->Enabled());
        QVERIFY2(!d.orders().join(QLatin1Char(' ')).contains(QLatin1String("Errore")),
                 qPrintable(d.orders().join(QLatin1Char(' '))));
    }

    // Enter on the dialog's button for the next sentence and the next sentence's first keys typed
    // at once, before the desktop takes the keyboard from the closing dialog: those keys are typed
    // in the next sentence, never taken as the dialog's commands (F is its "next sentence", L its
    // "lesson choice").
    void keysRightAfterTheNextSentenceButtonAreTypedAhead()
    {
        SentenceProgram d;
        d.speech(true, true);
        d.controlNamesSpoken(true);
        FORM1 &w = d.openLesson();
        d.settle();
        Keyboard k;
        for (const KeyDef &key : SentenceKeys())
            k.add(key);
        QVERIFY(k.focus(&w));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("sa fa"));
        QVERIFY(TypedToTheChoices(d, k, w));
        QElapsedTimer waited;
        waited.start();

        const QPointer<FORM1> window(&w);
        QVERIFY(k.typeAtOnce({"Return", "f", "a", "space", "l"}));
        const auto typed = [&] { return window && w.txtO->Text() == QLatin1String("fa l"); };
        while (!typed() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        d.settle();
        QVERIFY2(window, qPrintable(d.forms.loadedNames().join(QLatin1Char(' '))));
        QVERIFY2(typed(),
                 qPrintable(w.lblE->Caption() + QLatin1Char('/') + w.txtO->Text() +
                            QLatin1Char('/') + d.forms.loadedNames().join(QLatin1Char(' '))));
        QVERIFY(!d.loaded("PROSEGUIRE") && !d.loaded("Avviso"));
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("fa la"));
        QCOMPARE(w.lblStopGo->Caption(), QStringLiteral("4"));
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
        QVERIFY2(!d.orders().join(QLatin1Char(' ')).contains(QLatin1String("Errore")),
                 qPrintable(d.orders().join(QLatin1Char(' '))));
    }

    // The keys typed right after Enter on the dialog's button can reach the program only once the
    // dialog's window has been destroyed, the server having sent them to it while it was still
    // there (a busy machine reads them apart): they are typed in the next sentence all the same.
    void keysForTheDestroyedDialogAreTypedAhead()
    {
        Keyboard k;
        if (!k.real())
            QSKIP("only an X server sends keys to a window the program has destroyed");
        SentenceProgram d;
        FORM1 &w = d.openLesson();
        d.settle();
        for (const KeyDef &key : SentenceKeys())
            k.add(key);
        QVERIFY(k.focus(&w));
        PROSEGUIRE *p = TypedToTheChoices(d, k, w);
        QVERIFY(p);
        QVERIFY(k.focus(p));
        const QPointer<PROSEGUIRE> dialog(p);
        const QPointer<FORM1> window(&w);
        // The keys go to the dialog; it is closed by its button and destroyed before they are read.
        QVERIFY(k.typeAtOnce({"f", "a", "space", "l"}, [&] {
            p->cmdNFrase->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
        QVERIFY(!dialog);
        QElapsedTimer waited;
        waited.start();
        const auto typed = [&] { return window && w.txtO->Text() == QLatin1String("fa l"); };
        while (!typed() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        d.settle();
        QVERIFY2(typed(), qPrintable(w.lblE->Caption() + QLatin1Char('/') + w.txtO->Text()));
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
    }

    // Past the lesson's last sentence the window's next button opens the end-of-lesson dialog: a
    // key pressed at once after Enter on the button is the dialog's, not typed in the sentence box.
    void aKeyRightAfterTheLastNextIsTheEndOfLessonDialogs()
    {
        SentenceProgram d;
        FORM1 &w = d.openLesson();
        w.cmdAvanti->click();
        d.settle();
        QCOMPARE(w.lblRecord->Caption(), QStringLiteral("02"));
        Keyboard k;
        k.add({"a", 38, {Qt::Key_A, "a"}, {}, {}});
        k.add({"Return", 36, {Qt::Key_Return, "\r"}, {}, {}});
        QVERIFY(k.focus(&w));
        w.cmdAvanti->setFocus();
        d.settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cmdAvanti));
        d.orders();

        // Enter presses the button, whose dialog takes A: the next lesson.
        QVERIFY(k.typeAtOnce({"Return", "a"}));
        QElapsedTimer waited;
        waited.start();
        const auto arrived = [&] {
            return w.lblLezione->Caption() == QLatin1String("2") && !d.loaded("Avviso");
        };
        while (!arrived() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        d.settle();
        QVERIFY2(arrived(), qPrintable(w.lblLezione->Caption() + QLatin1Char('/') +
                                       d.forms.loadedNames().join(QLatin1Char(' '))));
        QCOMPARE(d.active(), QStringLiteral("FORM1"));
        QCOMPARE(w.lblE->Caption(), QStringLiteral("ciao"));
        QCOMPARE(w.txtO->Text(), QString());
        QCOMPARE(w.lblErrori->Caption(), QStringLiteral("0"));
        QVERIFY(!w.tmrTempo1->Enabled());
        QVERIFY2(!d.orders().join(QLatin1Char(' ')).contains(QLatin1String("Errore")),
                 qPrintable(d.orders().join(QLatin1Char(' '))));
    }

    // No box the pupil types into pastes: Ctrl+V, Shift+Insert and the middle button put nothing
    // in, with the clipboard empty (as after a fresh login on X) or full.
    void noTypingBoxPastes_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *w : {"FORM1b", "FORM1", "FORM2", "TASTIERA", "LOGO2", "SFONDO8X6"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }
    void noTypingBoxPastes()
    {
        QFETCH(QString, window);
        SentenceProgram d;
        const TypingBox opened = OpenTypingBox(d, window);
        QWidget *box = opened.box;
        QWidget *mouseTarget = opened.mouseTarget;
        const std::function<QString()> &text = opened.text;
        QVERIFY(box->isVisible());
        QCOMPARE(QApplication::focusWidget(), box);
        const QString before = text();

        auto pasteEveryWay = [&] {
            for (const auto &[key, mods] :
                 {std::pair{Qt::Key_V, Qt::KeyboardModifiers(Qt::ControlModifier)},
                  std::pair{Qt::Key_Insert, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
                QTest::sendKeyEvent(QTest::Press, box, key, QString(), mods);
                QTest::sendKeyEvent(QTest::Release, box, key, QString(), mods);
                d.settle();
                QCOMPARE(text(), before);
            }
            QTest::mouseClick(mouseTarget, Qt::MiddleButton, Qt::NoModifier, QPoint(4, 4));
            d.settle();
            QCOMPARE(text(), before);
        };
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // Nothing owns the clipboard of a fresh server.
            QCOMPARE(clipboard->text(), QString());
            pasteEveryWay();
            if (QTest::currentTestFailed())
                return;
        }
        // A box with an edit menu offers no paste in it.
        if (box->contextMenuPolicy() == Qt::DefaultContextMenu) {
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                        mouseTarget->mapToGlobal(QPoint(4, 4)));
            QCoreApplication::sendEvent(mouseTarget, &menuEvent);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QStringList items;
            for (QAction *a : menu->actions())
                items << a->text().section(QLatin1Char('\t'), 0, 0);
            menu->close();
            d.settle();
            const auto item = [](const char *caption) {
                return QCoreApplication::translate("QLineEdit", caption);
            };
            QVERIFY2(items.contains(item("&Copy")), qPrintable(items.join(',')));
            QVERIFY2(!items.contains(item("&Paste")), qPrintable(items.join(',')));
        }
        clipboard->setText(QStringLiteral("incollato"));
        if (clipboard->supportsSelection())
            clipboard->setText(QStringLiteral("incollato"), QClipboard::Selection);
        QCOMPARE(clipboard->text(), QStringLiteral("incollato"));
        pasteEveryWay();
        clipboard->clear();
        if (clipboard->supportsSelection())
            clipboard->clear(QClipboard::Selection);
    }

    // Alt with a character key is a menu key and types nothing into any box, whichever of the two
    // is let go first, with Shift too; AltGr types its character, with Alt held as well. The
    // letter is one that opens no menu of the window.
    void altWithACharacterTypesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("letter");
        for (const char *w : {"LOGO2", "SFONDO8X6", "TASTIERA"})
            QTest::newRow(w) << QString::fromLatin1(w) << QByteArray("f");
        // Alt+F opens their File menu.
        for (const char *w : {"FORM1b", "FORM1", "FORM2"})
            QTest::newRow(w) << QString::fromLatin1(w) << QByteArray("k");
    }
    void altWithACharacterTypesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QByteArray, letter);
        SentenceProgram d;
        const TypingBox opened = OpenTypingBox(d, window);
        Keyboard k;
        const QChar small = QLatin1Char(letter.at(0));
        const auto key = Qt::Key(small.toUpper().unicode());
        k.add({letter, 0, {key, QString(small)}, {key, QString(small.toUpper())}, {}});
        k.add(Ograve);
        QVERIFY(k.focus(opened.box->window()));
        opened.box->setFocus();
        d.settle();
        QCOMPARE(QApplication::focusWidget(), opened.box);

        struct Case {
            const char *tag;
            QList<QByteArray> down, up;
            QString typed;
        };
        const QByteArray alt("Alt_L"), altGr("ISO_Level3_Shift"), shift("Shift_L"), o("ograve");
        const Case cases[] = {
            {"Alt let go last", {alt, letter}, {letter, alt}, QString()},
            {"Alt let go first", {alt, letter}, {alt, letter}, QString()},
            {"Shift and Alt", {shift, alt, letter}, {letter, alt, shift}, QString()},
            {"AltGr", {altGr, o}, {o, altGr}, QStringLiteral("@")},
            {"Alt and AltGr", {alt, altGr, o}, {o, altGr, alt}, QStringLiteral("@")},
        };
        for (const Case &c : cases) {
            const QString before = opened.text();
            for (const QByteArray &name : c.down)
                QVERIFY2(k.down(name.constData()), c.tag);
            const QString atPress = opened.text();
            for (const QByteArray &name : c.up)
                QVERIFY2(k.up(name.constData()), c.tag);
            d.settle();
            QVERIFY2(atPress == before + c.typed,
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(c.tag, atPress)));
            // A character the sentence window rejects is taken out again at its release.
            if (c.typed.isEmpty())
                QVERIFY2(opened.text() == before, c.tag);
        }
    }
};

MARELO_TEST_MAIN(TestTypingKeys)
#include "tst_typingkeys.moc"
