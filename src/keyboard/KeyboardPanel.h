#pragma once
// The drawn Italian keyboard of the typing windows, with a lamp over every key.
//
// Every typing window embeds one panel:
//
//     keyboard = new KeyboardPanel(*this, KeyboardPanel::Host::SentenceWindow);
//
// The panel places itself at its fixed place in the window (twips of the window's client area, as
// the key list gives them) and lies beneath every other control of the window. It holds the
// window's drawn-keyboard controls under their own names, reachable as members and by object name:
// the backdrop `shpTastiera` (and `Shape1` behind the function row of the key-finger window), the
// key shapes `shp0`.., the key lamps `lblLamp0`.. and the blink timer `tmrLampegg`, which runs
// from the panel's creation to its end and flips every lamp between black and white every 250 ms.
//
// The keys are the 62 keys 0 to 61 (KeyLampMap); the key-finger window adds Esc (62) and F1 to F12
// (63 to 74) and has the main rows 315 twips lower. The character drill draws its key borders
// 3 pixels wide, the others 5.
//
// A lamp is lit by being shown: it then covers its key with its caption on the blinking background.
// A lamp keeps its caption, shown or hidden, until a caption is written over it. Captions are plain
// text: "&" shows itself (write "&", never "&&").
//
// The mouse: moves and clicks over the backdrop and the keys go on to the window (its MouseMove and
// Click, as on its bare area); over a lit lamp they stop there. A window with a separate client
// area below a menu bar may move the panel into it with setParent() and show(); its place stays.
//
// What the windows call
// ---------------------
// The change handler of each window's character box calls one of the three operations below with
// the box's text, the window's view flag (`lblInterruttore`), the keyboard layout
// (`KeyboardLayout(forms)`: 1, 2 or 0 for neither) and the window's `lblSpeech`:
//
//   FORM1   txtM Change  -> ShowNextCharacter(txtM->Text(), lblInterruttore->Caption(),
//                                             KeyboardLayout(forms()),
//                                             mnuAudioSegAcu->isChecked(), *lblSpeech)
//   FORM2   txtE Change  -> ShowTargetCharacter(txtE->Text(), lblInterruttore->Caption(),
//                                               KeyboardLayout(forms()), *lblSpeech)
//   FORM1b  txtM Change  -> ShowTypedCharacter(txtM->Text(), lblInterruttore->Caption(),
//                                              KeyboardLayout(forms()), *lblSpeech)
//
// Each hides every lamp, lights the character's lamps only when the view flag is exactly "N", and
// in every view writes the character's spoken name into `lblSpeech` (its caption stays as it was
// when the character has no name). ShowNextCharacter first beeps when the window's character beep
// option is ticked. Free writing does not know "®".
//
// The windows' own handlers use the building blocks:
//   - activation of FORM1/FORM2 (normal view only): LightCharacterLamps(text, layout, set) lights
//     on top of what is lit and tells whether the text had lamps; the name comes from
//     LookUpCharacterName (CharacterNameTable.h);
//   - the views: ShowKeyboard() in the normal view; HideKeyboard() in a zoom view (hides the
//     backdrop, the key shapes and every lamp);
//   - colour schemes: setBackdropColours(fill, border);
//   - free writing's key press: HideModifierLamps(), then ShowModifierLamps(m) in the normal view;
//     its key release shows the lamps 13, 14, 27, 28 with ShowLamp();
//   - the key-finger window: HideKeyLamps() (all 75), ShowModifierLamps(m), ShowLamp(),
//     setLampCaption(), and CharacterLampTable::LookUpCharacterLamps(text, layout,
//     CharacterSet::WithoutEnter) for the lamp part of its finger table.
#include "CharacterSet.h"

#include <QString>
#include <QWidget>
#include <vector>

class Form;
class Forms;
class Label;
class Shape;
class Timer;

class KeyboardPanel : public QWidget {
    Q_OBJECT
public:
    enum class Host {
        SentenceWindow, // FORM1
        CharacterDrill, // FORM2: key borders 3 pixels wide
        FreeWriting,    // FORM1b
        KeyFinger,      // TASTIERA: 75 keys, main rows 315 twips lower, function row above
    };

    KeyboardPanel(Form &host, Host kind);

    Host kind() const { return kind_; }
    bool isKeyFingerPanel() const { return kind_ == Host::KeyFinger; }
    int lampCount() const { return int(lblLamp.size()); }

    // The controls, named as in the windows.
    Shape *shpTastiera = nullptr;
    Shape *Shape1 = nullptr; // key-finger window only
    std::vector<Shape *> shp;
    std::vector<Label *> lblLamp;
    Timer *tmrLampegg = nullptr;

    // Lamps, by key index.
    void ShowLamp(int k);
    void HideLamp(int k);
    bool LampVisible(int k) const; // the lamp's own visibility, whatever the panel's
    void setLampCaption(int k, const QString &caption);
    QString LampCaption(int k) const;
    quint32 LampBackColor(int k) const;
    // The lamps shown now, in index order.
    QList<int> LitLamps() const;

    // Hides every lamp of the panel (62, or 75 in the key-finger window).
    void HideKeyLamps();
    // Flips every lamp, shown or hidden, from black to white or back: the timer's tick.
    void BlinkKeyLamps();

    // Lights the lamps of a character without hiding any: its key lamp with its caption and its
    // Shift lamp, or under keyboard layout 1 or 2 the AltGr key of "@", "#", "[", "]" with the
    // AltGr lamp. Returns whether the text had lamps to light.
    bool LightCharacterLamps(const QString &text, int keyboardLayout, CharacterSet set);

    // The change handlers of the three character boxes (see above).
    void ShowNextCharacter(const QString &text, const QString &viewFlag, int keyboardLayout,
                           bool characterBeep, Label &lblSpeech);
    void ShowTargetCharacter(const QString &text, const QString &viewFlag, int keyboardLayout,
                             Label &lblSpeech);
    void ShowTypedCharacter(const QString &text, const QString &viewFlag, int keyboardLayout,
                            Label &lblSpeech);

    // The Shift, Ctrl and Alt lamps of modifier state m (1 Shift, 2 Ctrl, 4 Alt): shows them and
    // hides nothing. HideModifierLamps hides the five (41, 53, 54, 56, 61).
    void ShowModifierLamps(int modifierState);
    void HideModifierLamps();

    // The backdrop(s) and the key shapes together; the lamps keep their own visibility.
    void ShowKeyboard();
    // The backdrop(s), the key shapes and then every lamp.
    void HideKeyboard();
    bool KeyboardVisible() const;

    // The backdrop's fill and border, as the windows' colour schemes set them.
    void setBackdropColours(quint32 fill, quint32 border);

private:
    void ShowCharacter(const QString &text, const QString &viewFlag, int keyboardLayout,
                       CharacterSet set, Label &lblSpeech);
    void buildKeys(int keyBorderPixels);
    QRect panelRect(const QRect &twips) const;

    Forms &forms_;
    Host kind_;
    QRect originTwips_;
};
