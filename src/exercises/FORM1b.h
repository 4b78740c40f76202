#pragma once
// Free writing ("SCRIVI QUELLO CHE VUOI"), lesson 0: the pupil types whatever he likes into the
// typing box; the last character of the text is shown very large, lit on the drawn keyboard with
// its Shift or AltGr key, and spoken (or a beep sounds) at each key release. The modifier keys
// light while held, Back, Tab, Enter and Caps Lock when released. Ctrl and F12 read back the text.
// Nothing is judged or stored: every opening starts from the design state.
//
// How other windows use it:
//   - the lesson choice shows it for lesson 0 (and then unloads itself);
//   - with no current pupil its hit-parade item is disabled at every load (and by
//     DisableHitParade, which loads it hidden);
//   - the view is set only by the two view commands, which keep the flag lblInterruttore and the
//     layout together; the first activation writes the flag of the design layout, "N".
#include "common/CommandButton.h"
#include "common/Form.h"
#include "common/Label.h"
#include "common/Shape.h"
#include "common/TextBox.h"

#include <QAction>
#include <array>

class KeyboardPanel;
class MultiLineTextBox;
class Navigation;
namespace drill {
struct ColourScheme;
}

class FORM1b : public Form {
    Q_OBJECT
public:
    static constexpr const char *FormName = "FORM1b";
    explicit FORM1b(Forms &forms);

    static QString HelpTopicTitle();
    static QString HelpTopicText();

    // Controls.
    TextBox *txtM;          // the last character typed, very large
    MultiLineTextBox *txtO; // the typing box
    Label *lblSpeech;       // the spoken name of the last character, hidden
    Label *lblInterruttore; // the view: "N" normal, "Z" zoom; hidden
    CommandButton *cmdLezioni;
    CommandButton *cmdGuidaTasti;
    CommandButton *cmdGuida;
    CommandButton *cmdEsci;
    Shape *shpContorno0;     // focus frame of cmdLezioni
    Shape *shpContorno1;     // of cmdGuidaTasti
    Shape *shpContorno3;     // of cmdGuida
    Shape *shpContorno4;     // of cmdEsci
    KeyboardPanel *keyboard; // shpTastiera, shp0.., lblLamp0.., tmrLampegg

    // Menus.
    QAction *mnuFileEsci;
    QAction *mnuVisualizzaNormale;
    QAction *mnuVisualizzaZoom;
    QAction *mnuVisualizzaRecord;
    QAction *mnuColoriPredefiniti;
    QAction *mnuColoriNero;
    QAction *mnuColoriStandard;
    QAction *mnuColoriBianco;
    QAction *mnuColoriGiallino;
    QAction *mnuColoriVerdino;
    QAction *mnuColoriAzzurrino;
    QAction *mnuColoriRosa;
    QAction *mnuColoriPesca;
    QAction *mnuColoriFucsia;
    QAction *mnuColoriVioletto;
    QAction *mnuAudioPronCar; // character pronunciation option
    QAction *mnuAudioScritto; // reads back the typed text
    QAction *mnuAudioSegAcu;  // character beep option
    QAction *mnuGuidaAiuto;
    QAction *mnuGuidaGuida;
    QAction *mnuGuidaTasti;

    Navigation *nav;

    // The colour item of a scheme, by the item's name; null for any other name.
    QAction *colourItem(const QString &itemName) const;
    quint32 BackColor() const { return backColor_; }

    // The window's handlers.
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(QKeyEvent *event) override;
    void Form_Click() override;
    void Form_MouseMove() override;

    void txtM_Change(); // ShowTypedCharacter
    bool txtO_KeyDown(QKeyEvent *event);
    void txtO_KeyPress(int &ascii);
    void txtO_Change();
    bool txtO_KeyUp(QKeyEvent *event);

    void mnuVisualizzaNormale_Click(); // ShowNormalView
    void mnuVisualizzaZoom_Click();    // ShowZoomView
    void mnuVisualizzaRecord_Click();
    void ApplyColourScheme(const drill::ColourScheme &scheme);
    void mnuAudioPronCar_Click();
    void mnuAudioSegAcu_Click();
    void mnuAudioScritto_Click();
    void cmdLezioni_Click();
    void cmdGuidaTasti_Click();
    void cmdGuida_Click();
    void cmdEsci_Click();
    void mnuFileEsci_Click();
    void mnuGuidaAiuto_Click();
    void mnuGuidaGuida_Click();
    void mnuGuidaTasti_Click();

private:
    void buildMenus();
    void buildControls();
    void declareNavigation();

    std::array<QAction *, 11> colourItems_{}; // menu order
    quint32 backColor_ = 0;
};
