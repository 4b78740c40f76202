/*
 * Holds the three fixed layouts of the sentence window, flagged "N", "ZC" and "ZF", as
 * function-local statics built on the first call, so each call returns the same object. Each
 * layout carries its flag, six further values and one entry per control: a name with four numbers.
 * ViewForFlag picks a layout by its flag.
 */
#include "SentenceViews.h"

namespace sentence {

const SentenceView &NormalView()
{
    // Each shpContorno entry here is 105 less than one control in its first two numbers and 210
    // more in its last two. For example, shpContorno1 (4620, 1260, 1380, 1065) pairs with
    // cmdGuidaTasti (4725, 1365, 1170, 855). shpContorno2 to 4 pair the same way with
    // cmdClassifiche, cmdGuida and cmdEsci, and shpContorno5 to 7 with cmdPrimo, cmdIndietro and
    // cmdAvanti. shpPannello starts where shpContorno5 does.
    static const SentenceView view{"N",
                                   130,
                                   true,
                                   false,
                                   18,
                                   true,
                                   true,
                                   {{{"txtM", 105, 105, 2700, 3000},
                                     {"RichTextBox1", 2940, 105, 6525, 960},
                                     {"txtO", 2940, 210, 6525, 180},
                                     {"cmdGuidaTasti", 4725, 1365, 1170, 855},
                                     {"cmdClassifiche", 6195, 1260, 855, 1065},
                                     {"cmdGuida", 7350, 1260, 855, 1065},
                                     {"cmdEsci", 8505, 1260, 855, 1065},
                                     {"shpContorno1", 4620, 1260, 1380, 1065},
                                     {"shpContorno2", 6090, 1155, 1065, 1275},
                                     {"shpContorno3", 7245, 1155, 1065, 1275},
                                     {"shpContorno4", 8400, 1155, 1065, 1275},
                                     {"shpContorno5", 2940, 2520, 855, 645},
                                     {"shpContorno6", 3675, 2520, 855, 645},
                                     {"shpContorno7", 5040, 2520, 855, 645},
                                     {"shpPannello", 2940, 2520, 2955, 645},
                                     {"cmdPrimo", 3045, 2625, 645, 435},
                                     {"cmdIndietro", 3780, 2625, 645, 435},
                                     {"lblRecord", 4515, 2625, 540, 435},
                                     {"cmdAvanti", 5145, 2625, 645, 435},
                                     {"lblLezCorr", 6090, 2625, 2535, 435},
                                     {"lblLezione", 8715, 2625, 540, 435}}}};
    return view;
}

const SentenceView &ZoomCharacterView()
{
    // Here the gap in the first two numbers is 100, e.g. shpContorno2 6000, 3800 against
    // cmdClassifiche 6100, 3900, and likewise for shpContorno3 to 7; lblLezCorr and lblLezione
    // come before shpPannello in this list.
    static const SentenceView view{"ZC",
                                   280,
                                   true,
                                   false,
                                   18,
                                   false,
                                   false,
                                   {{{"txtM", 105, 105, 5500, 6350},
                                     {"RichTextBox1", 5700, 100, 3750, 2550},
                                     {"txtO", 5800, 200, 3600, 550},
                                     {"cmdGuidaTasti", 7100, 2850, 1170, 855},
                                     {"cmdClassifiche", 6100, 3900, 855, 1065},
                                     {"cmdGuida", 7200, 3900, 855, 1065},
                                     {"cmdEsci", 8300, 3900, 855, 1065},
                                     {"shpContorno1", 7000, 2700, 1380, 1065},
                                     {"shpContorno2", 6000, 3800, 1065, 1275},
                                     {"shpContorno3", 7100, 3800, 1065, 1275},
                                     {"shpContorno4", 8200, 3800, 1065, 1275},
                                     {"shpContorno5", 6050, 5750, 855, 645},
                                     {"shpContorno6", 6800, 5750, 855, 645},
                                     {"shpContorno7", 8200, 5750, 855, 645},
                                     {"lblLezCorr", 6100, 5150, 2400, 435},
                                     {"lblLezione", 8550, 5150, 540, 435},
                                     {"shpPannello", 6050, 5750, 3050, 645},
                                     {"cmdPrimo", 6150, 5850, 645, 435},
                                     {"cmdIndietro", 6900, 5850, 645, 435},
                                     {"lblRecord", 7650, 5850, 540, 435},
                                     {"cmdAvanti", 8300, 5850, 645, 435}}}};
    return view;
}

const SentenceView &ZoomSentenceView()
{
    // Shares the second value 280 and txtM's four numbers with the zoomed character view; its
    // frames keep the 100 gap, e.g. shpContorno2 1900, 5150 against cmdClassifiche 2000, 5250.
    static const SentenceView view{"ZF",
                                   280,
                                   false,
                                   true,
                                   30,
                                   false,
                                   true,
                                   {{{"txtM", 105, 105, 5500, 6350},
                                     {"RichTextBox1", 105, 100, 9300, 1600},
                                     {"txtO", 105, 200, 5500, 180},
                                     {"cmdGuidaTasti", 500, 5355, 1170, 855},
                                     {"cmdClassifiche", 2000, 5250, 855, 1065},
                                     {"cmdGuida", 3200, 5250, 855, 1065},
                                     {"cmdEsci", 4400, 5250, 855, 1065},
                                     {"shpContorno1", 400, 5250, 1380, 1065},
                                     {"shpContorno2", 1900, 5150, 1065, 1275},
                                     {"shpContorno3", 3100, 5150, 1065, 1275},
                                     {"shpContorno4", 4300, 5150, 1065, 1275},
                                     {"shpContorno5", 5600, 5750, 855, 645},
                                     {"shpContorno6", 6350, 5750, 855, 645},
                                     {"shpContorno7", 7750, 5750, 855, 645},
                                     {"lblLezCorr", 5500, 5200, 2500, 435},
                                     {"lblLezione", 8150, 5200, 540, 435},
                                     {"shpPannello", 5600, 5750, 3050, 645},
                                     {"cmdPrimo", 5700, 5850, 645, 435},
                                     {"cmdIndietro", 6450, 5850, 645, 435},
                                     {"lblRecord", 7200, 5850, 540, 435},
                                     {"cmdAvanti", 7850, 5850, 645, 435}}}};
    return view;
}

const SentenceView *ViewForFlag(const QString &flag)
{
    // Each view's flag is compared case-sensitively; any other flag, the empty one included, gives
    // nullptr, which the caller must check. A found pointer refers to a static and stays valid for
    // the rest of the program.
    for (const SentenceView *v : {&NormalView(), &ZoomCharacterView(), &ZoomSentenceView()})
        if (flag == QLatin1String(v->flag))
            return v;
    return nullptr;
}

} // namespace sentence
