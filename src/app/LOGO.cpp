/*
 * Builds and runs the splash window. The constructor lays out the logo, captions and a drawn
 * keyboard of 62 rounded keys, placed by keyPlace and coloured by keyColour, then adds seven
 * hidden lamps from kLamps and a hidden counter label, lblLogo1. Each timer tick raises the
 * counter's caption by one, and each caption change lights the lamp that matches it. At "9" the
 * timer stops and the name entry is loaded; a key press does the same at once. The first paint can
 * also report the splash and end the run for a start-up benchmark.
 */
#include "LOGO.h"

#include "app/LOGO2.h"
#include "common/Forms.h"
#include "pupils/PlaySoundFile.h"

#include <QCoreApplication>
#include <QSvgWidget>
#include <cstdio>

namespace {

// A key's rectangle: left, top, width and height, in the same units as the place() calls below.
struct KeyPlace {
    int left, top, width, height;
};

// The 62 keys of the drawn Italian keyboard, numbered row by row from the top left.
KeyPlace keyPlace(int k)
{
    // Tops of the five key rows, 525 apart. Keys 0 to 12 share the first row at a 630 pitch, so
    // key 5 starts at 848 + 630 * 4 = 3368. Key 27 is 960 high and spans two rows.
    constexpr int row[] = {4095, 4620, 5145, 5670, 6195};
    if (k == 0)
        return {218, row[0], 435, 435};
    if (k <= 12)
        return {848 + 630 * (k - 1), row[0], 435, 435};
    if (k == 13)
        return {8408, row[0], 960, 435};
    if (k == 14)
        return {218, row[1], 750, 435};
    if (k <= 26)
        return {1163 + 630 * (k - 15), row[1], 435, 435};
    if (k == 27)
        return {8828, row[1], 540, 960};
    if (k == 28)
        return {218, row[2], 750, 435};
    if (k <= 40)
        return {1268 + 630 * (k - 29), row[2], 435, 435};
    if (k == 41)
        return {218, row[3], 540, 435};
    if (k <= 52)
        return {953 + 630 * (k - 42), row[3], 435, 435};
    if (k == 53)
        return {7883, row[3], 1485, 435};
    // Keys 54 to 61 form the bottom row and have uneven widths, so they come from this table,
    // indexed k - 54, and take the last row's top. k must be 0 to 61.
    constexpr KeyPlace bottom[] = {{218, 0, 750, 435}, {1163, 0, 435, 435}, {1793, 0, 645, 435},
                                   {2633, 0, 3480, 435}, {6308, 0, 645, 435}, {7148, 0, 435, 435},
                                   {7778, 0, 435, 435}, {8408, 0, 960, 435}};
    KeyPlace p = bottom[k - 54];
    p.top = row[4];
    return p;
}

// For each hand there are four index ranges, one per upper row. Key 57 is the space bar. Every
// other key (13, 14, 27, 28, 41, 53 and the rest of the bottom row) takes the last colour.
quint32 keyColour(int k)
{
    auto in = [k](int a, int b) { return k >= a && k <= b; };
    if (in(0, 6) || in(15, 19) || in(29, 33) || in(42, 46))
        return 0x00000040; // left hand
    if (in(7, 12) || in(20, 26) || in(34, 40) || in(47, 52))
        return 0x00400000; // right hand
    if (k == 57)
        return 0x00404040; // space bar
    return 0x00004000;
}

// One lamp: its control name, where it lies (the constructor always gives it height 435), its back
// colour and its tooltip.
struct Lamp {
    const char *name;
    int left, top, width;
    quint32 colour;
    const char *tip;
};

// In the order they light, counter captions "2" to "8".
constexpr Lamp kLamps[7] = {
    {"lblLamp49", 5363, 5670, 435, 0x00C00000, "m M"},
    {"lblLamp29", 1268, 5145, 435, 0x000000C0, "a A"},
    {"lblLamp57", 2625, 6195, 3480, 0x00C0C0C0, "spazio"},
    {"lblLamp18", 3053, 4620, 435, 0x000000C0, "r R"},
    {"lblLamp17", 2423, 4620, 435, 0x000000C0, "e E"},
    {"lblLamp37", 6308, 5145, 435, 0x00C00000, "l L"},
    {"lblLamp23", 6203, 4620, 435, 0x00C00000, "o O"},
};

} // namespace

LOGO::LOGO(Forms &forms)
    : Form(forms, QString::fromLatin1(FormName),
           FormStyle{9570, 7170, QString(), false, false, false, false, 0x00000000, false})
{
    const QString arial = QStringLiteral("Arial");
    // Built back to front, so that each control lies over those before it.
    Image1 = new QSvgWidget(QStringLiteral(":/app/logo.svg"), this);
    Image1->setGeometry(vb::TwipsRect(533, 1155, 8730, 2745));
    Image1->setToolTip(QStringLiteral("LOGO DI MARELO"));

    lblVersione = new Label(this, QStringLiteral("lblVersione"), QStringLiteral("ver. 2.0 - 11/00"));
    lblVersione->place(5775, 3675, 1905, 330);
    lblVersione->setForeColor(0x00FFFFFF);
    lblVersione->setBackColor(0x00FF0000);
    lblVersione->setFontVb(arial, 12, true);
    lblVersione->setCentred();

    // Keys shp0 to shp61, each a borderless rounded rectangle; shp[k] keeps key k.
    for (int k = 0; k < 62; ++k) {
        auto *key = new Shape(this, QStringLiteral("shp%1").arg(k));
        const KeyPlace p = keyPlace(k);
        key->place(p.left, p.top, p.width, p.height);
        key->kind = Shape::Kind::RoundedRectangle;
        key->fillColor = keyColour(k);
        key->borderWidth = 0;
        shp[size_t(k)] = key;
    }

    // An unfilled frame around the whole keyboard. It lets mouse clicks through to the controls
    // beneath it.
    shpTastiera = new Shape(this, QStringLiteral("shpTastiera"));
    shpTastiera->place(113, 3990, 9360, 2745);
    shpTastiera->filled = false;
    shpTastiera->borderColor = 0x00808080;
    shpTastiera->borderWidth = 3;
    shpTastiera->setAttribute(Qt::WA_TransparentForMouseEvents);

    lblSponsor = new Label(this, QStringLiteral("lblSponsor"),
                           QStringLiteral("Scuola di tutti, scuola per tutti"));
    lblSponsor->place(113, 105, 9360, 645);
    lblSponsor->setForeColor(0x0000FFFF);
    lblSponsor->setBackColor(0x00C00000);
    lblSponsor->setFontVb(QStringLiteral("Arial Black"), 20.25);
    lblSponsor->setCentred();

    Label2 = new Label(this, QStringLiteral("Label2"),
                       QStringLiteral("Laboratorio di tecnologie per l'inclusione"));
    Label2->place(113, 630, 9360, 435);
    Label2->setForeColor(0x0000FFFF);
    Label2->setBackColor(0x00C00000);
    Label2->setFontVb(QStringLiteral("Arial Black"), 12);
    Label2->setCentred();

    lblAutori = new Label(this, QStringLiteral("lblAutori"),
                          QStringLiteral("di Marta Ferri, Luca Benetti e Giulia Sarti"));
    lblAutori->place(113, 6825, 9360, 330);
    lblAutori->setForeColor(0x00FFFFFF);
    lblAutori->setTransparent();
    lblAutori->setFontVb(arial, 12, true);
    lblAutori->setCentred();

    Shape1 = new Shape(this, QStringLiteral("Shape1"));
    Shape1->place(113, 105, 9360, 960);
    Shape1->kind = Shape::Kind::RoundedRectangle;
    Shape1->filled = false;
    Shape1->borderColor = 0x0000FF00;
    Shape1->borderWidth = 3;
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The hidden counter. Its caption, starting at "1", holds the count that the timer raises and
    // that lblLogo1_Change reads to pick a lamp.
    lblLogo1 = new Label(this, QStringLiteral("lblLogo1"), QStringLiteral("1"));
    lblLogo1->place(113, 420, 435, 225);
    lblLogo1->hide();
    lblLogo1->Change = [this] { lblLogo1_Change(); };

    // Each lamp sits over the drawn key whose number its name carries. lblLamp49 is at 953 + 630 *
    // 7 = 5363 on row 5670, as keyPlace(49) gives. All lamps start hidden.
    for (int i = 0; i < 7; ++i) {
        const Lamp &l = kLamps[i];
        auto *lamp = new Label(this, QString::fromLatin1(l.name));
        lamp->place(l.left, l.top, l.width, 435);
        lamp->setBackColor(l.colour);
        lamp->setToolTip(QString::fromLatin1(l.tip));
        lamp->hide();
        lamps[size_t(i)] = lamp;
    }

    lblLogo2 = new Label(this, QStringLiteral("lblLogo2"),
                         QStringLiteral("Un programma per imparare ad usare correttamente la "
                                        "tastiera del tuo computer"));
    lblLogo2->place(113, 4305, 9375, 2130);
    lblLogo2->setForeColor(0x0000FFFF);
    lblLogo2->setTransparent();
    lblLogo2->setFontVb(arial, 30, true);
    lblLogo2->setCentred();
    lblLogo2->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Its Tick raises the counter, and the counter's Change lights the lamps, so this timer drives
    // the whole animation.
    tmrTempo1 = new Timer(this, 500, true);
    tmrTempo1->Tick = [this] { tmrTempo1_Timer(); };
    // Lets the splash take the keyboard focus, so that a key press reaches it.
    setFocusPolicy(Qt::StrongFocus);
}

void LOGO::Form_Load()
{
    PlaySoundFile(forms(), QStringLiteral("\\Avvio.WAV"));
}

// The count lives only in the caption text: "1" becomes "2", and so on.
void LOGO::tmrTempo1_Timer()
{
    lblLogo1->setCaption(QString::number(lblLogo1->Caption().toInt() + 1));
}

// All lamps are hidden first, so at most one shows. Caption "2" lights lamps[0] (m) and "8" lights
// lamps[6] (o). "9" matches no lamp, so every lamp stays dark, the timer stops and the name entry
// opens. Any other caption only darkens the lamps.
void LOGO::lblLogo1_Change()
{
    for (Label *lamp : lamps)
        lamp->hide();
    const QString c = lblLogo1->Caption();
    for (int i = 0; i < 7; ++i) {
        if (c == QString::number(i + 2)) {
            lamps[size_t(i)]->show();
            return;
        }
    }
    if (c == QLatin1String("9")) {
        tmrTempo1->setEnabled(false);
        LoadNameEntry();
    }
}

// Skips the animation. The timer stops so the counter cannot reach "9" and open the name entry a
// second time. When the name entry is already loaded, the method returns before it sets the mouse
// pointer.
void LOGO::Form_KeyPress(int &)
{
    forms().DoEvents();
    tmrTempo1->setEnabled(false);
    if (forms().isLoaded(QString::fromLatin1(LOGO2::FormName)))
        return;
    LoadNameEntry();
    forms().setMousePointer(11);
}

void LOGO::LoadNameEntry()
{
    // The name entry's Load shows it.
    forms().get<LOGO2>();
}

// Returns the first lamp not hidden. lblLogo1_Change hides every lamp before showing one, so there
// is at most one.
int LOGO::litLamp() const
{
    for (int i = 0; i < 7; ++i)
        if (!lamps[size_t(i)]->isHidden())
            return i;
    return -1;
}

// The base painting runs every time; the rest runs only on the first paint, guarded by painted_.
void LOGO::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    if (painted_)
        return;
    painted_ = true;
    // For the start-up benchmark: say when the splash is first on screen, then end.
    if (qEnvironmentVariableIsSet("MARELO_BENCH_SPLASH")) {
        std::fputs("splash\n", stdout);
        std::fflush(stdout);
        // Queued, so the exit comes after this paint event has returned to the event loop.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}
