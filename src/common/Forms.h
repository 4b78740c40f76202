#pragma once
// The program's windows: one instance per window class, addressed by its form name, loaded at the
// first touch. Forms also keeps track of which of the program's windows is active, the screen's
// mouse pointer, and the handful of program-wide services every window reaches through it.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <map>
#include <vector>

class Beeper;
class DesktopWatch;
class KeyRepeats;
class Form;
class SettingsStore;

class Forms : public QObject {
    Q_OBJECT
public:
    // appPath: the program folder, where the sounds and the sentence database are.
    Forms(SettingsStore &settings, const QString &appPath);
    ~Forms() override;

    // The window of class T, loaded first when it is not loaded (design state, then its Load).
    template <class T> T &get()
    {
        if (Form *f = find(QString::fromLatin1(T::FormName))) {
            if (T *t = dynamic_cast<T *>(f))
                return *t;
            // A bare stand-in under this name gives way to the window itself.
            discard(f);
        }
        T *f = new T(*this);
        adopt(f);
        return *f;
    }
    // A plain stand-in under the given name (BareForm), until the window of that name is loaded.
    Form &bare(const QString &name);

    Form *find(const QString &name) const;
    bool isLoaded(const QString &name) const { return find(name) != nullptr; }
    QStringList loadedNames() const;

    // Runs the window's Unload handler and destroys it; nothing at all when it is not loaded.
    void Unload(const QString &name);
    void Unload(Form *form);

    // Activation between the program's own windows.
    Form *activeForm() const;
    void bringToTop(Form *form);
    void visibilityChanged(Form *form, bool visible);
    void scheduleActivation();
    // Runs a pending activation change now (tests and nested loops use it).
    void settleActivation();
    // Gives the platform's focus back to the active window, after a message box for instance;
    // nothing while the user has taken the keyboard to another program.
    void restorePlatformFocus();
    // The keyboard is the program's to give to its windows (see DesktopWatch).
    bool keyboardHere() const;
    // The user asked for the program by itself: it takes the keyboard back.
    void keyboardAsked();
    // No activation is waiting to run, neither the program's nor the desktop's.
    bool activationSettled() const { return !activationPending_ && awaitingPlatform_.isNull(); }
    // The desktop has made one of the program's windows its active window.
    void platformActivated(Form *form);
    // The desktop did something to the program's windows by itself (a show desktop, a window
    // minimised, shaded, restored or stacked anew): they are put back as the program has them.
    void desktopChanged();
    // The window's Activate handler has run for its present activation.
    bool activateRan(const Form *form) const;

    // The screen's mouse pointer: 11 hourglass, 99 the ordinary pointer. No other value is used.
    void setMousePointer(int value);
    int mousePointer() const { return mousePointer_; }

    void DoEvents();
    void Beep();
    int beepCount() const { return beeps_; }

    SettingsStore &settings() const { return settings_; }
    QString appPath() const { return appPath_; }
    // The program folder path followed by a file literal such as "\Conferma.WAV".
    QString programFile(const QString &literal) const;

    // The exit: from here on a window loaded again stores nothing, and endProgram() ends the run.
    void beginExit();
    bool exiting() const { return exiting_; }
    // Destroys every window left without running its handlers, then, after lingerMs (to let a
    // last sound finish), runs cleanup and ends the program.
    void endProgram(int lingerMs = 0, std::function<void()> cleanup = {});
    // What ending the program does; the default quits the application's event loop.
    void setProgramEnd(std::function<void()> end) { programEnd_ = std::move(end); }

signals:
    // A window's Activate handler has just returned.
    void activated(Form *form);

private:
    void adopt(Form *form);
    void discard(Form *form);
    void updateActivation();
    void runActivate(Form *form);
    void forget(Form *form);
    void putBackWindows();
    bool restack();
    static constexpr int PlatformActivationWaitMs = 300;
    // How long a window manager has to bring a minimised window back when asked, before the
    // program maps the window instead.
    static constexpr int UnminimiseAnswerMs = 1000;
    // Rounds in a row that had to put something back, before the program lets a window manager
    // that insists have its way for a while: until the program's own windows change, or this
    // pause has passed, when it looks at the desktop again.
    static constexpr int PutBackRounds = 8;
    static constexpr int PutBackPauseMs = 2000;

    SettingsStore &settings_;
    QString appPath_;
    std::map<QString, QPointer<Form>> loaded_;
    std::vector<QPointer<Form>> zorder_; // visible windows, bottom to top
    QPointer<Form> active_;
    QPointer<Form> awaitingPlatform_;
    QPointer<Form> ranFor_;
    bool activationPending_ = false;
    bool putBackPending_ = false;
    bool endedShowingDesktop_ = false;
    int putBackRounds_ = 0;
    bool putBackPaused_ = false;
    int mousePointer_ = 99;
    int beeps_ = 0;
    Beeper *beeper_ = nullptr;
    DesktopWatch *watch_ = nullptr;
    std::unique_ptr<KeyRepeats> repeats_;
    bool exiting_ = false;
    std::function<void()> programEnd_;
};
