#pragma once
// The character drill ("ESERCIZI SUI TASTI"): the pupil types single characters of a lesson in
// series of 20 correct keys. The big box shows the character to type, the drawn keyboard lights
// its keys, every typed key is judged, counted and answered (a spoken name, a beep, the error
// sound or the spoken error), and the 20th correct key opens the series-continue dialog with the
// summary filled during the series. View, audio options and colour scheme are kept per pupil.
//
// How other windows use it:
//   - writing a lesson number "1" to "61" into lblLezione starts that lesson (its first target);
//   - Show() opens it; the typing box txtO has the focus;
//   - ClearSeries() puts an open drill back at the start of a series (the series-continue dialog
//     calls it when it closes);
//   - the view is set only by the two view operations, which keep the flag lblInterruttore and the
//     layout together. A window that brings the pupil here shows the drill and leaves the view to
//     its load, which applies the pupil's stored one: nothing else writes lblInterruttore.
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "common/TextBox.h"

#include <QAction>
#include <QPointer>
#include <array>

class KeyboardPanel;
class Navigation;
class PROSEGUIRE2;
class TakenKeys;
namespace drill {
struct ColourScheme;
struct DrillView;
} // namespace drill

class FORM2 : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "FORM2";
    explicit FORM2(Forms &forms);

    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // Controls, front to back as the window describes them.
    TextBox *txtE; // the character to type
    CommandButton *cmdEsci;
    CommandButton *cmdGuida;
    CommandButton *cmdGuidaTasti;
    TextBox *txtO;    // the typing box: every key of the series
    Label *lblSpeech; // the spoken name of the character to type, hidden
    Shape *shpLezCorr;
    Label *lblLezCor;
    Shape *shpContorno4;    // focus frame of cmdEsci
    Shape *shpContorno3;    // of cmdGuida
    Shape *shpContorno1;    // of cmdGuidaTasti
    Label *lblErrore;       // "No! Hai scritto:"
    Label *lblRipetitore;   // the last wrong key
    Label *lblInterruttore; // the view: "N" normal, "Z" zoom; hidden
    Label *lblPannBattute;
    Label *lblNGiuste;  // correct keys of the series
    Label *lblNBattute; // all keys of the series
    Label *lblLezione;  // the lesson; writing it starts the lesson
    Label *lblSu;
    Shape *shpPannello;
    Label *lblNErrori;       // wrong keys of the series, hidden
    KeyboardPanel *keyboard; // shpTastiera, shp0.., lblLamp0.., tmrLampegg

    // Menus.
    QAction *mnuFileEsci;
    QAction *mnuVisualizzaNormale;
    QAction *mnuVisualizzaZoom;
    QAction *mnuVisualizzaRecord;
    QAction *mnuColoriPredefiniti;
    QAction *mnuColoriNero;
    QAction *mnucoloriStandard;
    QAction *mnuColoriBianco;
    QAction *mnuColoriGiallino;
    QAction *mnuColoriVerdino;
    QAction *mnuColoriAzzurrino;
    QAction *mnuColoriRosa;
    QAction *mnuColoriPesca;
    QAction *mnuColoriFucsia;
    QAction *mnuColoriVioletto;
    QAction *mnuAudioPronCar; // character pronunciation option
    QAction *mnuAudioScritto; // repeat the last error
    QAction *mnuAudioSegAcu;  // character beep option
    QAction *mnuGuidaAiuto;
    QAction *mnuGuidaGuida;
    QAction *mnuGuidaTasti;

    Navigation *nav;

    // The colour item of a scheme, by the item's name; null for any other name.
    QAction *colourItem(const QString &itemName) const;
    // The window's own background colour (&H00BBGGRR&).
    quint32 BackColor() const { return backColor_; }

    // The window's handlers.
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    bool Form_KeyUp(QKeyEvent *event) override;
    void Form_Click() override;

    void txtE_Change();       // ShowTargetCharacter
    void lblLezione_Change(); // SelectLessonCharacter
    void lblNGiuste_Change(); // AnnounceNextTarget
    void txtO_Change();       // JudgeKeystroke, for a typed key
    bool txtO_KeyDown(QKeyEvent *event);
    void txtO_KeyPress(int &ascii);
    bool button_KeyDown(QKeyEvent *event);

    void mnuVisualizzaNormale_Click();
    void mnuVisualizzaZoom_Click();
    void ApplyColourScheme(const drill::ColourScheme &scheme);
    void mnuAudioPronCar_Click();
    void mnuAudioSegAcu_Click();
    void mnuAudioScritto_Click();
    void cmdEsci_Click();
    void cmdGuida_Click();
    void cmdGuidaTasti_Click();
    void mnuGuidaAiuto_Click();
    void mnuGuidaGuida_Click();
    void mnuVisualizzaRecord_Click();

    // The series starts again: empty typing box, counters "0", no error shown, no last error.
    void ClearSeries();

    // The window sentence, said on a click on the window and on Ctrl.
    QString WindowSentence() const;

private:
    void buildMenus();
    void buildControls();
    void declareNavigation();
    void ApplyView(const drill::DrillView &view);
    void ApplyStoredSettings();
    void StoreSettings();

    // A typed character enters the typing box (at the caret, or as its whole text) and is judged.
    void TypeCharacter(const QString &c, bool wholeText);
    void JudgeKeystroke();
    void WrongKey(const QString &c);
    void CorrectKey();
    void DrawNextTarget();
    void ShowSeriesResult(const QString &keys);
    void SayError(const QString &wrong);
    bool alive() const;

    std::array<QAction *, 11> colourItems_{}; // menu order
    quint32 backColor_ = 0;
    bool judgeNext_ = false;
    // The series-continue dialog that opened over the drill at the end of the series, while the
    // drill has not been the active window since.
    QPointer<TakenKeys> dialogOver_;
};
