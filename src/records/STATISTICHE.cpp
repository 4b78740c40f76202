/*
 * Builds the hit-parade window and keeps the current pupil's results in its grid. The constructor
 * lays out the frames, grid, three picture buttons and title, and registers them with Navigation.
 * LoadHitParade fills the grid from the settings store under the pupil's slot and writes the
 * header row; Table() reads the result cells back. InsertResult and ClearHitParade change the grid
 * and save it at once, and unloading saves it again.
 */
#include "STATISTICHE.h"

#include "common/Build.h"
#include "common/Forms.h"
#include "common/MsgBox.h"
#include "common/Navigation.h"
#include "common/SettingsStore.h"
#include "help/HelpTopics.h"
#include "help/ShowHelpTopic.h"
#include "pupils/CurrentPupil.h"
#include "pupils/PupilKeys.h"
#include "records/RecordsPictures.h"
#include "speech/Speech.h"

#include <QIcon>
#include <QKeyEvent>

using namespace vb;

// Titles of grid columns 0 to 4, which LoadHitParade writes into fixed row 0: column 0 holds the
// rank and columns 1 to 4 hold the four fields of an entry.
const QStringList STATISTICHE::Headers = {QStringLiteral("Num."), QStringLiteral("Media"),
                                          QStringLiteral("Errori"), QStringLiteral("Data"),
                                          QStringLiteral("Lezione")};

namespace {
const QString WindowSentence = QStringLiteral("Marelo; finestra itpareidd.");
const QString GridSentence = QStringLiteral("Casella contenente la tabella Itpareidd.");
// There is one grid row per table entry below header row 0, so the grid has ResultRows + 1 rows.
constexpr int ResultRows = HitParadeTable::Size;

// A cyan rectangle, hidden at first, that is handed to Navigation as one button's frame. It
// reaches 105 beyond the button on each side: the frame starts at 7245 with width 1065, and the
// button starts at 7350 with width 855.
Shape *focusFrame(QWidget *parent, const char *name, int left)
{
    Shape *frame = MakeShape(parent, QString::fromLatin1(name), left, 0, 1065, 1275);
    frame->fillColor = vbCyan;
    frame->borderColor = vbCyan;
    frame->hide();
    return frame;
}

// The icon size is the picture's own size, so the 55 x 70 pictures are drawn at that size.
CommandButton *pictureButton(QWidget *parent, const char *name, int left, const QPixmap &picture,
                             const char *toolTip)
{
    auto *b = new CommandButton(parent, QString::fromLatin1(name));
    b->place(left, 105, 855, 1065);
    b->setIcon(QIcon(picture));
    b->setIconSize(picture.size());
    b->setToolTipText(QString::fromLatin1(toolTip));
    return b;
}
} // namespace

STATISTICHE::STATISTICHE(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9510, 7020, QStringLiteral("HIT-PARADE"), true, true, true, false, vbBlack})
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Color(vbWhite));
    setPalette(p);

    // Shape1 has exactly the grid's rectangle, so its yellow border frames the grid. Shape2 lies
    // 105 outside it on every side as a second border.
    Shape2 = MakeShape(this, QStringLiteral("Shape2"), 105, 1260, 9360, 5475);
    Shape2->filled = false;
    Shape2->borderColor = vbYellow;
    Shape2->borderWidth = 3;
    Shape1 = MakeShape(this, QStringLiteral("Shape1"), 210, 1365, 9150, 5265);
    Shape1->filled = false;
    Shape1->borderColor = vbYellow;
    Shape1->borderWidth = 3;
    Shape3 = MakeOutline(this, QStringLiteral("Shape3"), 1575, 315, 5265, 645, vbGreen, 3);
    shpContorno0 = focusFrame(this, "shpContorno0", 7245);
    shpContorno1 = focusFrame(this, "shpContorno1", 8400);
    shpContorno2 = focusFrame(this, "shpContorno2", 105);

    MSFlexGrid1 = new MSFlexGrid(this, QStringLiteral("MSFlexGrid1"), ResultRows + 1, 5);
    MSFlexGrid1->place(210, 1365, 9150, 5265);
    MSFlexGrid1->setFontVb(QStringLiteral("Arial"), 18, true);
    MSFlexGrid1->setCellColours(0x00000080, vbWhite);
    MSFlexGrid1->setFixedColours(0x8000000D, vbWhite);
    MSFlexGrid1->setBackColorBkg(0x00000080);
    MSFlexGrid1->setGridColor(vbYellow);
    // Eleven rows fill the grid's height; the speed column is as wide as the errors column.
    MSFlexGrid1->setRowHeightPixels(Twips(5265) / (ResultRows + 1));
    MSFlexGrid1->setColWidth(1, 1500);

    cmdGuida = pictureButton(this, "cmdGuida", 7350, HitParadeHelpPicture(), "AIUTO! - H / F1");
    cmdEsci = pictureButton(this, "cmdEsci", 8505, HitParadeExitPicture(), "ESCI - E / F4 / ESC");
    cmdReset = pictureButton(this, "cmdReset", 210, HitParadeResetPicture(), "CANCELLA HIT-PARADE");
    cmdReset->setBackColor(vbGrey);

    lblTitolo = new Label(this, QStringLiteral("lblTitolo"), QStringLiteral("Hit-parade"));
    lblTitolo->place(1575, 315, 5265, 645);
    lblTitolo->setCentred();
    lblTitolo->setFontVb(QStringLiteral("Arial Black"), 20.25);
    lblTitolo->setForeColor(vbYellow);
    lblTitolo->setBackColor(0x00C00000);

    setTabOrder(MSFlexGrid1, cmdGuida);
    setTabOrder(cmdGuida, cmdEsci);
    setTabOrder(cmdEsci, cmdReset);
    cmdGuida->Click = [this] { cmdGuida_Click(); };
    cmdEsci->Click = [this] { cmdEsci_Click(); };
    cmdReset->Click = [this] { cmdReset_Click(); };

    nav = new Navigation(*this);
    nav->add(
        {.control = MSFlexGrid1, .spokenName = Navigation::fixed(GridSentence), .hover = false});
    nav->add(
        {.control = cmdGuida,
         .frame = shpContorno0,
         .spokenName = Navigation::fixed(QStringLiteral("Pulsante vai alla finestra di aiuto."))});
    nav->add({.control = cmdEsci,
              .frame = shpContorno1,
              .spokenName = Navigation::fixed(QStringLiteral("pulsante esci."))});
    nav->add({.control = cmdReset,
              .frame = shpContorno2,
              .spokenName = Navigation::fixed(QStringLiteral("Pulsante cancella Itpareidd.")),
              .hover = false});
    nav->addSpokenLabel(lblTitolo, Navigation::fixed(QStringLiteral("Etichetta: Itpareidd.")));
    // The grid's cells are drawn on its viewport, a separate child widget, so the viewport is
    // registered too, with the grid's own sentence.
    nav->addSpokenLabel(MSFlexGrid1->viewport(), Navigation::fixed(GridSentence));
    nav->setWindowClickSentence(WindowSentence);
    nav->setCtrlRepeat(Navigation::fixed(WindowSentence));
    NavActivation activation;
    activation.sound = QStringLiteral("\\Avvio.WAV");
    activation.announcement = Navigation::fixed(QStringLiteral(
        "Marelo; Finestra Itpareidd; comando attivo: casella contenente la tabella Itpareidd."));
    nav->setActivation(activation);
    MSFlexGrid1->setFocus();
}

// ---- The table ----

void STATISTICHE::Form_Load()
{
    LoadHitParade();
}

void STATISTICHE::LoadHitParade()
{
    // The pupil's slot picks which stored table is read; SaveHitParade writes to the same slot.
    const int slot = SlotNumber(CurrentPupilSlot(forms()));
    ShowTable(HitParadeTable::Load(forms().settings(), slot));
    MSFlexGrid1->setBorderStyle(0);
    // A zero width leaves that column alone, so column 1 keeps the 1500 set in the constructor.
    // Each header is written by making cell (0, c) current and setting Text, centred at the top
    // (alignment 3).
    const int widths[] = {1500, 0, 1500, 2500, 1750};
    for (int c = 0; c < Headers.size(); ++c) {
        if (widths[c])
            MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setCol(c);
        MSFlexGrid1->setRow(0);
        MSFlexGrid1->setColAlignment(c, 3);
        MSFlexGrid1->setText(Headers[c]);
    }
}

HitParadeTable STATISTICHE::Table() const
{
    HitParadeTable table;
    // Only result columns 1 to 4 are read. The ranks in column 0 are not stored, because
    // WriteRanks rebuilds them from the row position.
    for (int r = 1; r <= ResultRows; ++r) {
        HitParadeEntry e;
        for (int c = 1; c <= 4; ++c)
            e.setField(c, MSFlexGrid1->TextMatrix(r, c));
        table.setEntry(r, e);
    }
    return table;
}

// Cell by cell, so that no text stored in a cell can spill into the others.
void STATISTICHE::ShowTable(const HitParadeTable &table)
{
    // Row r of the table lands in grid row r, columns 1 to 4; column 0 is numbered afterwards.
    for (int r = 1; r <= ResultRows; ++r) {
        for (int c = 1; c <= 4; ++c) {
            MSFlexGrid1->setRow(r);
            MSFlexGrid1->setCol(c);
            MSFlexGrid1->setText(table.entry(r).field(c));
        }
    }
    WriteRanks();
}

void STATISTICHE::WriteRanks()
{
    // Ranks follow row position alone: after a sort moves rows, row 3 is numbered 3 whatever it
    // held before.
    MSFlexGrid1->setCol(0);
    for (int r = 1; r <= ResultRows; ++r) {
        MSFlexGrid1->setRow(r);
        MSFlexGrid1->setText(QString::number(r));
    }
}

void STATISTICHE::ClearHitParade()
{
    // Selects the block from (1, 1) to (ResultRows, 4). Each line of three TABs gives four empty
    // cells and CR starts the next row, so with 10 rows, 40 cells are emptied while the ranks in
    // column 0 stay.
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(1);
    MSFlexGrid1->setRowSel(ResultRows);
    MSFlexGrid1->setColSel(4);
    QStringList lines;
    for (int r = 1; r <= ResultRows; ++r)
        lines << QString(3, QLatin1Char('\t'));
    MSFlexGrid1->setClip(lines.join(QLatin1Char('\r')));
}

void STATISTICHE::InsertResult(const HitParadeEntry &result)
{
    // The leading TAB leaves column 0 empty, so the fields land in columns 1 to 4 of a new row
    // ResultRows + 1. Setting Col to 1 also makes ColSel 1, so the descending sort keys on column
    // 1 alone. The row left at ResultRows + 1 is then removed; for example, that is the new result
    // itself when its column-1 value is below all the others.
    MSFlexGrid1->AddItem(QString() + QLatin1Char('\t') + result.fields().join(QLatin1Char('\t')));
    MSFlexGrid1->setCol(1);
    MSFlexGrid1->setSort(MSFlexGrid::flexSortGenericDescending);
    MSFlexGrid1->RemoveItem(ResultRows + 1);
    WriteRanks();
    // A result is kept the moment it enters the table: a crash later loses nothing.
    SaveHitParade();
}

bool STATISTICHE::SaveHitParade()
{
    // Nothing is written without a pupil (slot 0) or while loadedDuringExit() holds; the method
    // then returns false, just as when the store fails.
    const int slot = SlotNumber(CurrentPupilSlot(forms()));
    if (!slot || loadedDuringExit())
        return false;
    // A store that cannot be written is told once per run by the store's own notice.
    return Table().Save(forms().settings(), slot);
}

void STATISTICHE::Form_Unload()
{
    SaveHitParade();
}

// ---- The window ----

void STATISTICHE::Form_Activate()
{
    nav->Activate();
}

bool STATISTICHE::Form_KeyDown(QKeyEvent *event)
{
    // Escape, F4 and E hide the window instead of unloading it, so the grid stays as the live
    // table; true marks the key as handled.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
    case Qt::Key_E:
        setVisible(false);
        return true;
    case Qt::Key_F1:
    case Qt::Key_H:
        cmdGuida_Click();
        return true;
    case Qt::Key_Control:
        nav->KeyDown(event);
        return false;
    default:
        return false;
    }
}

void STATISTICHE::Form_Click()
{
    nav->WindowClick();
}

void STATISTICHE::cmdGuida_Click()
{
    ShowHelpTopic(forms(), HitParadeHelpTopic());
}

void STATISTICHE::cmdEsci_Click()
{
    forms().setMousePointer(11);
    setVisible(false);
}

void STATISTICHE::cmdReset_Click()
{
    // The warning is spoken before the box. No is the default button, so Enter cancels, as both
    // texts say.
    SaySentence(forms(), QStringLiteral("Stai per cancellare la itpareidd; premi Invio per "
                                        "annullare l'operazione."));
    const QString prompt = QStringList{QStringLiteral("Stai per cancellare la"),
                                       QStringLiteral("Hit-parade!"),
                                       QString(),
                                       QStringLiteral("Vuoi cancellare tutto?"),
                                       QString(),
                                       QStringLiteral("(premi Invio per annullare)")}
                               .join(QLatin1Char('\n'));
    // Any answer but Yes beeps and leaves the table as it was.
    if (MsgBox(forms(), prompt, vbYesNo + vbExclamation + vbDefaultButton2,
               QStringLiteral("ATTENZIONE!")) == vbYes) {
        forms().setMousePointer(11);
        ClearHitParade();
        // The store follows the table at once, as it does when a result enters.
        SaveHitParade();
    } else {
        forms().Beep();
    }
    forms().setMousePointer(99);
}
