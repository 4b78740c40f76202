#pragma once
// The keys a dialog takes over from the exercise window it opened over. The desktop gives a new
// dialog the keyboard a moment after it shows: keys pressed meanwhile (Enter right after the key
// that ended a sentence or a series) still reach the window beneath. That window hands them to
// the dialog (HandToDialog), which keeps them until its activation has run and then takes them as
// if they had been typed in it, in the order they were pressed.
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class Form;
class QKeyEvent;

class TakenKeys : public QObject {
    Q_OBJECT
public:
    // Belongs to the dialog, and goes with it.
    explicit TakenKeys(Form &dialog);
    // The dialog's window is going: keys the server has already sent to it follow handBackTo.
    ~TakenKeys() override;

    // The dialog is shown and loaded: a key handed to it is its own.
    bool open() const;
    // A key handed over: kept, or taken at once when the dialog's activation has already run.
    void take(const QKeyEvent &event);
    // A key that reached the dialog itself: while handed keys still wait, it waits behind them;
    // once the dialog is closing after it opened another (passOn), it goes to that one. True when
    // the dialog leaves the key alone.
    bool keep(const QKeyEvent &event);
    // Each key kept, as if typed in the dialog: to the control that has its focus, or the dialog
    // itself. The dialog's activation runs it.
    void handOn();
    // The keys still kept go to another dialog, which this one opened as it closes, and so do
    // the keys that reach this one from now on.
    void passOn(TakenKeys &next);
    // The window the dialog lies over. Keys pressed at once after the one that closed the dialog
    // may still reach it as it closes: when no other dialog follows it, they are typed in that
    // window (the next sentence typed ahead), never taken as the closing dialog's commands.
    // So do the keys the server sent to the dialog's window before it learnt the window was
    // gone, which the program reads only after the window has been destroyed.
    void handBackTo(Form &window);
    // Where a key that reached the closing dialog goes: the dialog it opened, or the window
    // beneath; none when neither is on the screen.
    Form *heir() const;

private:
    Form &dialog_;
    std::vector<std::unique_ptr<QKeyEvent>> keys_;
    bool handingOn_ = false;
    QPointer<TakenKeys> next_;
    QPointer<Form> beneath_;
};

// The window beneath hands a key to the dialog it opened over itself, while that dialog is open.
// True when the dialog took it: the window leaves it alone.
bool HandToDialog(const QPointer<TakenKeys> &dialog, const QKeyEvent &event);
