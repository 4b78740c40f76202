#pragma once
// The base of every window: its name, its place among the program's windows, its lifecycle
// handlers and its window-level key handlers (with key preview over its controls).
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class Forms;
class QKeyEvent;
class QMenuBar;
class SettingsBatch;

struct FormStyle {
    int widthTwips = 4800;
    int heightTwips = 3600;
    QString caption;
    bool closeBox = true;    // a title-bar close box, which unloads the window
    bool titleBar = true;    // false: no title bar at all
    bool keyPreview = false; // window-level key handlers see every key before the focused control
    bool maximized = false;
    quint32 backColor = 0x8000000F; // the system face colour unless given
    bool taskBar = true;            // a button in the desktop's task bar
};

class Form : public QWidget {
    Q_OBJECT
public:
    Form(Forms &forms, const QString &formName, const FormStyle &style);
    ~Form() override;

    const QString &formName() const { return name_; }
    Forms &forms() const { return forms_; }

    // Load (if needed, by the caller's touch), make visible, bring to the front and activate.
    void Show();
    void setVisible(bool visible) override;
    bool Visible() const { return isVisible(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    void setBackColor(quint32 bgr);

    // The window's menu bar, made at the first call: the window grows by its height and the
    // controls go into client(), the area beneath it. Windows with menus call it first.
    QMenuBar *MenuBar();
    QWidget *client() { return client_ ? client_ : this; }
    // A menu of the bar closed: the control that had the keyboard before it gets it back.
    void menuClosed();

    // Settings of this window. A window loaded again during the exit stores nothing.
    QString GetSetting(const QString &section, const QString &key,
                       const QString &defaultValue = QString()) const;
    bool SaveSetting(const QString &section, const QString &key, const QString &value);
    bool DeleteSetting(const QString &section, const QString &key);
    // Saves and deletions in several sections, reaching the file in one write.
    bool SaveBatch(const SettingsBatch &batch);

    // Lifecycle handlers, run by the runtime.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Unload() {}
    // Window-level keys. KeyDown/KeyUp return true when they consumed the key; KeyPress gets the
    // typed character code and may change it (0 swallows it).
    virtual bool Form_KeyDown(QKeyEvent *) { return false; }
    virtual bool Form_KeyUp(QKeyEvent *) { return false; }
    virtual void Form_KeyPress(int &) {}
    virtual void Form_Click() {}
    virtual void Form_MouseMove() {}
    // A close request (close box, Alt+F4). The default unloads a window that has a close box and
    // ignores the request otherwise.
    virtual void Form_CloseRequest();

    bool keyPreview() const { return style_.keyPreview; }
    bool hasCloseBox() const;
    bool unloading() const { return unloading_; }
    bool loadedDuringExit() const { return loadedDuringExit_; }

    // Runtime plumbing.
    bool routeKey(QObject *receiver, QKeyEvent *event,
                  const std::function<bool(QEvent *)> &deliver);
    void runLoad();
    void runUnload();
    void markLoadedDuringExit() { loadedDuringExit_ = true; }
    // The window manager has told the frame it draws around the window.
    void frameTold();
    // The window has lost the keyboard (deactivated or hidden): no key counts as held in it any
    // more, so the release of a key pressed before is not delivered here.
    void forgetPressedKeys() { pressedKeys_.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // A key held down in this window: what its press was, so that its release is that key's.
    struct PressedKey {
        int key = 0;
        QString text;
    };

    void placeOnScreen();
    bool routeOneKey(QKeyEvent *event, const std::function<bool(QEvent *)> &deliver);

    Forms &forms_;
    QString name_;
    FormStyle style_;
    QHash<quint64, PressedKey> pressedKeys_; // by vb::PhysicalKey
    // The last key let go here, and when: the server's repeat of a held key presses it again at
    // that same moment.
    struct {
        quint64 physical = 0;
        quint64 time = 0;
    } lastRelease_;
    bool placed_ = false;
    bool unloading_ = false;
    bool loadedDuringExit_ = false;
    QMenuBar *menuBar_ = nullptr;
    QPointer<QWidget> focusBeforeMenu_;
    QMetaObject::Connection focusWatch_;
    QWidget *client_ = nullptr;
};

// A plain window under a window's name, with none of that window's controls: it stands for it
// where only its place among the program's windows counts (its activation, Esc and F4 to leave
// it), and gives way to the window itself when that is loaded.
class BareForm : public Form {
    Q_OBJECT
public:
    BareForm(Forms &forms, const QString &name);
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;

private:
    QByteArray nameBytes_;
};
