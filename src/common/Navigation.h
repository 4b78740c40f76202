#pragma once
// The accessible navigation scheme, the same in every window: the focused control shows its cyan
// focus frame, writes its description into the window's description line and, when speech and
// the speaking of control names are on, says its name; in mixed navigation the mouse moves the
// focus; a click on a label or on the window speaks it; Ctrl repeats where the pupil is; and a
// window that becomes active announces itself by speech or plays its activation sound.
//
// A window declares its controls and texts as data and calls Activate(), KeyDown(), KeyUp() and
// WindowClick() from its own handlers; everything else runs by itself.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <deque>
#include <vector>

class Form;
class Label;
class Shape;
class QKeyEvent;

using TextFn = std::function<QString()>;

struct NavItem {
    QWidget *control = nullptr;
    Shape *frame = nullptr;      // shown while the control has the focus
    QString description{};         // written into the description line on focus
    TextFn spokenName{};           // said on focus when speech and control names are on
    TextFn describe{};             // instead of description, for one that follows the control's state
    bool hover = true;           // in mixed navigation the mouse gives it the focus
    bool speakWithoutNames = false; // said whenever speech is on, control names or not
    bool clearLineOnLeave = false;  // the description line empties when the control loses focus
    std::function<void()> beforeFocus{}; // the window's own work before the frame shows
    std::function<void()> afterFocus{};  // and after the name was said
    std::function<void()> onLeave{};     // the window's own work after the frame hides
};

struct NavActivation {
    bool yieldFirst = true;
    QString sound;                  // e.g. "\Conferma.WAV"; empty plays nothing
    bool testSoundSignals = true;   // false: played whenever the window does not announce itself
    bool beepWhenSignalsOff = false;
    bool resetPointer = true;       // set the ordinary pointer at the end
    TextFn announcement;            // said in keyboard-only navigation with speech on
};

class Navigation : public QObject {
    Q_OBJECT
public:
    Navigation(Form &form, Label *descriptionLine = nullptr);

    // "Pulsante " & the description line's caption & "." and the like.
    TextFn fromLine(const QString &prefix, const QString &suffix = QStringLiteral(".")) const;
    static TextFn fixed(const QString &text)
    {
        return [text] { return text; };
    }

    NavItem &add(const NavItem &item);
    // A click on the label (or picture, box, grid) says the text when speech is on (and, for
    // labels that ask so, when control names are spoken too).
    void addSpokenLabel(QWidget *label, TextFn text, bool onlyWithControlNames = false);
    // A mouse move over any of these areas puts the focus into the typing box, in both modes.
    void addKeeperArea(QWidget *area);
    void setTypingBox(QWidget *typingBox) { typingBox_ = typingBox; }
    void setWindowClickSentence(const QString &sentence) { windowClick_ = sentence; }
    // Ctrl says this text when speech is on; on the key's release for the windows that ask so.
    void setCtrlRepeat(TextFn text, bool onRelease = false);
    void setActivation(const NavActivation &activation) { activation_ = activation; }

    // From the window's handlers.
    void Activate();
    bool KeyDown(QKeyEvent *event);
    bool KeyUp(QKeyEvent *event);
    void WindowClick();
    void WindowMouseMove();
    void HideAllFrames();
    // Runs a control's focus steps directly, as its handler would run on gaining the focus.
    void GotFocus(QWidget *control);
    // The window is going away: from now on no focus or mouse handler of it runs.
    void detach() { detached_ = true; }

    Label *descriptionLine() const { return line_; }
    const std::deque<NavItem> &items() const { return items_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusIn(const NavItem &item);
    void focusOut(const NavItem &item);
    void say(const QString &text);
    const NavItem *itemFor(QObject *control) const;
    void runPendingFocus();
    void afterActivation();

    Form &form_;
    Label *line_;
    std::deque<NavItem> items_;
    struct SpokenLabel {
        QWidget *label;
        TextFn text;
        bool onlyWithControlNames;
    };
    std::vector<SpokenLabel> labels_;
    std::vector<QWidget *> keeperAreas_;
    QWidget *typingBox_ = nullptr;
    QString windowClick_;
    TextFn ctrl_;
    bool ctrlOnRelease_ = false;
    NavActivation activation_;
    QPointer<QObject> keptFocus_; // the control that had the focus when the window went inactive
    // The control the desktop focused as it activated the window, before the window's Activate
    // handler ran: its focus steps wait for that handler, which may choose another control.
    QPointer<QObject> pendingFocus_;
    QPointer<QObject> current_; // the control whose focus steps ran last, until it loses the focus
    bool detached_ = false;
};
