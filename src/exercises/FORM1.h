#pragma once
// The sentence window ("ESERCIZI CON LE FRASI"): the second half of a lesson. The pupil types the
// lesson's sentences, read one record at a time from the sentence table, into a typing box that
// cannot be seen; the sentence box turns each accepted character red, the big box shows the next
// character to type and the drawn keyboard lights its key. Every key release is judged: a wrong
// character is refused with the error sound and taken out of the box, errors and seconds are
// counted, and a sentence typed whole gives its speed, errors and praise to the sentence-continue
// dialog and a row to the hit-parade. View, audio options and colour scheme are kept per pupil.
//
// How other windows use it:
//   - writing a lesson number "1" to "61" into lblLezione starts that lesson: its column of the
//     sentence table is bound and its first sentence shown before the write returns (any other
//     text binds nothing and still goes back to the first record);
//   - Show() opens it; the typing box txtO has the focus;
//   - the sentence table dta1 moves with MoveFirst/MoveNext/MovePrevious followed by
//     RecordMoved(), which writes lblRecord and lblE; a new lblE starts the sentence afresh;
//   - the view is set only by the three view operations, which keep the flag lblInterruttore and
//     the layout together: a window that brings the pupil here leaves the view to the load, which
//     applies the pupil's stored one.
//
// The sentence table is CORVIDB.sqlite in the program folder. When it cannot be read (missing or
// broken file, no "Tabella", no column for the lesson) the window says so when it becomes active
// and closes; everything else of the program goes on.
#include "SentenceTable.h"
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "common/TextBox.h"
#include "common/Timer.h"
#include "exercises/StoredOptions.h"

#include <QAction>
#include <QPointer>
#include <QTextEdit>

class KeyboardPanel;
class Navigation;
class TakenKeys;
namespace sentence {
struct SentenceView;
}

// The sentence box: shows the sentence, typed characters in red. A mouse button going down on it
// gives the typing box the focus; its click speaks.
class RichTextBox : public Control<QTextEdit> {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent, const QString &name);
    std::function<void()> MouseDown;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
};

class FORM1 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "FORM1";
    explicit FORM1(Forms &forms);

    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // Controls, back to front.
    KeyboardPanel *keyboard; // shpTastiera, shp0.., lblLamp0.., tmrLampegg
    Shape *shpPannello;
    Shape *shpContorno1;    // focus frame of cmdGuidaTasti
    Shape *shpContorno2;    // of cmdClassifiche
    Shape *shpContorno3;    // of cmdGuida
    Shape *shpContorno4;    // of cmdEsci
    Shape *shpContorno5;    // of cmdPrimo
    Shape *shpContorno6;    // of cmdIndietro
    Shape *shpContorno7;    // of cmdAvanti
    Label *lblE;            // the sentence to type, bound to the lesson's column; hidden
    Label *lblStopGo;       // positions accepted so far; hidden
    Label *lblErrori;       // errors of the sentence; hidden
    Label *lblTimer;        // seconds of the sentence; hidden
    Label *lblOggiMedia;    // the best speed since the window was loaded; hidden
    Label *lblSpeech;       // spoken name of the next character; hidden
    Label *lblInterruttore; // the view: "N", "ZC" or "ZF"; hidden
    Label *lblLezCorr;
    Label *lblLezione; // the lesson; writing it starts the lesson
    Label *lblRecord;  // key of the current record
    TextBox *txtO;     // the typing box
    RichTextBox *RichTextBox1;
    TextBox *txtZoomFrase; // what is left to type, zoom on the sentence
    TextBox *txtM;         // the next character to type
    CommandButton *cmdGuidaTasti;
    CommandButton *cmdClassifiche;
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    CommandButton *cmdPrimo;
    CommandButton *cmdIndietro;
    CommandButton *cmdAvanti;
    Timer *tmrTempo1; // the seconds of the sentence

    SentenceTable dta1;

    // Menus.
    QAction *mnuFileEsci;
    QAction *mnuVisualizzaNormale;
    QAction *mnuVisualizzaZoomCar;
    QAction *mnuVisualizzaZoomFrasi;
    QAction *mnuVisualizzaRecord;
    ColourItems colourItems;
    QAction *mnuAudioPronCar; // character pronunciation option
    QAction *mnuAudioFrase;   // say the sentence
    QAction *mnuAudioScritto; // say what was typed
    QAction *mnuAudioSegAcu;  // character beep option
    QAction *mnuGuidaAiuto;
    QAction *mnuGuidaGuida;
    QAction *mnuGuidaTasti;

    Navigation *nav;

    QAction *colourItem(const QString &itemName) const;
    quint32 BackColor() const { return backColor_; }
    // The sentence could not be read: the window closes when it next becomes active.
    bool sentencesUnavailable() const { return !unavailable_.isEmpty(); }
    static QString UnavailableMessage(const QString &file);

    // The window's handlers.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Form_Click() override;
    void Form_MouseMove() override;

    void lblLezione_Change(); // SelectLessonColumn
    void lblE_Change();       // StartSentence
    void txtM_Change();       // ShowNextCharacter
    void txtO_Change();       // StartTiming
    bool txtO_KeyDown(QKeyEvent *event);
    void txtO_KeyPress(int &ascii);
    void txtO_KeyUp(QKeyEvent *event); // CheckTypedText
    void tmrTempo1_Timer();
    bool button_KeyDown(QKeyEvent *event);
    void lblRecord_Click();

    void StartSentence();
    void CheckTypedText(int keyCode);
    // The current record written into lblRecord and lblE, as the data binding does after a move.
    void RecordMoved();
    // A dialog opened over the window: the keys that still reach the window go to it, until the
    // window is active again.
    void HandKeysTo(TakenKeys &dialog);

    void cmdAvanti_Click();   // GoToNextSentence
    void cmdIndietro_Click(); // GoToPreviousSentence
    void cmdPrimo_Click();    // GoToFirstSentence
    void mnuVisualizzaNormale_Click();
    void mnuVisualizzaZoomCar_Click();
    void mnuVisualizzaZoomFrasi_Click();
    void ApplyColourScheme(const drill::ColourScheme &scheme);
    void mnuAudioPronCar_Click();
    void mnuAudioSegAcu_Click();
    void mnuAudioFrase_Click();
    void mnuAudioScritto_Click();
    void cmdEsci_Click();
    void cmdGuida_Click();
    void cmdGuidaTasti_Click();
    void cmdClassifiche_Click();
    void mnuGuidaAiuto_Click();
    void mnuGuidaGuida_Click();

    // The window sentence, said on a click on the window.
    QString WindowSentence() const;
    // The sentence box's text and the colour and font of one of its characters (from 0).
    QString SentenceBoxText() const;
    quint32 SentenceCharColour(int index) const;
    QFont SentenceCharFont(int index) const;

private:
    void buildMenus();
    void buildControls();
    void declareNavigation();
    void OpenSentenceTable();
    void RestoreSentenceWindowSettings();
    void SaveSentenceWindowSettings();
    void ApplyView(const sentence::SentenceView &view);
    void FormatSentenceStart(quint32 colour);
    void ColourCharacter(int index, quint32 colour);
    void AcceptPosition(const QString &sentence, int i);
    void RejectPosition();
    void ShowSentenceResult(int speed, const QString &errors);
    void SpeakNextCharacter();
    void MoveBack(bool toFirst, Shape *frame);
    void ReportUnavailable();
    bool alive() const;

    QString unavailable_;
    quint32 backColor_ = 0;
    double sentencePoints_ = 18;
    bool finished_ = false; // the current sentence has given its result
    QPointer<TakenKeys> dialogOver_;
};
