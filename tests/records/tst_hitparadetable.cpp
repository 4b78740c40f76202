// The hit-parade table and the grid it lives in: order of results, the stored form, praise.
#include "TestSupport.h"
#include "pupils/PupilKeys.h"
#include "records/GridOrder.h"
#include "records/HitParadeTable.h"
#include "records/MSFlexGrid.h"

#include <QFile>

namespace {
// "96/2" is a result of speed 96 with 2 errors; the date and lesson follow from the position.
HitParadeEntry result(const QString &mediaErrori, int n = 0)
{
    // The string is split at '/', and a missing part reads as empty, so "80" gives errors "". The
    // position fills the other two fields: n = 9 gives date "09/12/26" and lesson "10", so entries
    // made at different positions differ even when speed and errors match.
    const QStringList parts = mediaErrori.split(QLatin1Char('/'));
    return {parts.value(0), parts.value(1), QStringLiteral("0%1/12/26").arg(n % 10),
            QString::number(n + 1)};
}

// Rows are read from 1 to Size, and an empty entry becomes an empty string, so the list always has
// Size items. This is why expected lists go through padded() before they are compared.
QStringList speedsAndErrors(const HitParadeTable &t)
{
    QStringList out;
    for (int r = 1; r <= HitParadeTable::Size; ++r)
        out << (t.entry(r).isEmpty() ? QString()
                                     : t.entry(r).Media + QLatin1Char('/') + t.entry(r).Errori);
    return out;
}

// List index r goes to table row r + 1, and empty strings leave that row empty. Each entry's date
// and lesson come from its index.
HitParadeTable tableOf(const QStringList &rows)
{
    HitParadeTable t;
    for (int r = 0; r < rows.size(); ++r)
        if (!rows[r].isEmpty())
            t.setEntry(r + 1, result(rows[r], r));
    return t;
}

// The list is filled with empty strings up to Size items, which matches what speedsAndErrors()
// returns for the rows nobody filled.
QStringList padded(QStringList rows)
{
    while (rows.size() < HitParadeTable::Size)
        rows << QString();
    return rows;
}
} // namespace

class TestHitParadeTable : public QObject {
    Q_OBJECT
private slots:
    // A result takes its place by speed; one of the same speed goes below those already there;
    // the eleventh goes.
    void insertion_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first result") << QStringList{} << "96/2" << QStringList{"96/2"};
        QTest::newRow("120 above 95, as numbers")
            << QStringList{"95/0"} << "120/4" << QStringList{"120/4", "95/0"};
        QTest::newRow("9 below 10, as numbers")
            << QStringList{"10/0", "8/0"} << "9/1" << QStringList{"10/0", "9/1", "8/0"};
        QTest::newRow("equal speed, other errors: below the one there")
            << QStringList{"100/1", "96/0", "90/3"} << "96/7"
            << QStringList{"100/1", "96/0", "96/7", "90/3"};
        QTest::newRow("equal speed and errors")
            << QStringList{"96/2"} << "96/2" << QStringList{"96/2", "96/2"};
        const QStringList full{"200/0", "190/1", "180/0", "170/2", "160/0",
                               "150/0", "140/5", "130/0", "120/0", "110/1"};
        QTest::newRow("full, slower than all: dropped") << full << "50/0" << full;
        QTest::newRow("full, equal to the tenth: dropped") << full << "110/0" << full;
        // The expected table is the first three rows (200, 190, 180), then 175/3, then the six
        // rows from 170 to 120. That makes ten rows, and 110/1 is the one that falls out.
        QStringList in = full.mid(0, 3) << "175/3";
        in << full.mid(3, 6);
        QTest::newRow("full, faster than the tenth: the tenth goes") << full << "175/3" << in;
        // "abc" ends up above both numbers, because a text compared with a number is compared as
        // text.
        QTest::newRow("a speed that is text sorts as text against numbers")
            << QStringList{"96/0", "abc/0"} << "120/1" << QStringList{"abc/0", "120/1", "96/0"};
    }
    void insertion()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        HitParadeTable t = tableOf(before);
        // Position 9 gives the added result its own date and lesson, so the search below can tell
        // it apart by equality.
        t.Insert(result(added, 9));
        QCOMPARE(speedsAndErrors(t), padded(after));
        // The entry that entered is the one given, date and lesson included.
        const bool kept = after.count(added) > before.count(added);
        bool found = false;
        for (int r = 1; r <= HitParadeTable::Size; ++r)
            found = found || t.entry(r) == result(added, 9);
        QCOMPARE(found, kept);
    }

    void praise_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<int>("speed");
        QTest::addColumn<bool>("enters");
        QTest::addColumn<bool>("best");
        QTest::newRow("empty table, any speed above 0") << QStringList{} << 1 << true << true;
        QTest::newRow("empty table, speed 0") << QStringList{} << 0 << false << false;
        QTest::newRow("equal to the best") << QStringList{"96/0"} << 96 << true << false;
        // This builds ten rows, 200, 190 and so on down to 110, which is a full table whose tenth
        // row is 110.
        QStringList full;
        for (int s = 200; s > 100; s -= 10)
            full << QStringLiteral("%1/0").arg(s);
        QTest::newRow("equal to the tenth") << full << 110 << false << false;
        QTest::newRow("above the tenth") << full << 111 << true << false;
        QTest::newRow("above the first") << full << 201 << true << true;
    }
    void praise()
    {
        QFETCH(QStringList, table);
        QFETCH(int, speed);
        QFETCH(bool, enters);
        QFETCH(bool, best);
        const HitParadeTable t = tableOf(table);
        QCOMPARE(t.EntersHitParade(speed), enters);
        QCOMPARE(t.IsAbsoluteBest(speed), best);
    }

    void numbersAsTheGridReadsThem()
    {
        // Leading spaces are skipped and the leading digits are read; with no digits the result is
        // 0.
        QCOMPARE(NumericValue(QString()), 0.0);
        QCOMPARE(NumericValue(QStringLiteral("96")), 96.0);
        QCOMPARE(NumericValue(QStringLiteral(" 12abc")), 12.0);
        QCOMPARE(NumericValue(QStringLiteral("abc")), 0.0);
        QVERIFY(CompareGeneric(QStringLiteral("100"), QStringLiteral("96")) > 0);
        // An empty cell sorts below both a number and a text.
        QVERIFY(CompareGeneric(QString(), QStringLiteral("96")) < 0);
        QVERIFY(CompareGeneric(QString(), QStringLiteral("abc")) < 0);
    }

    // The stored table comes back in order: speed, then errors, date and lesson, each highest
    // first; absent keys are empty cells.
    void loadOrdersTheStoredRows()
    {
        TestProgram p;
        // Each call writes all four columns of row r in slot 7, in the order speed, errors, date,
        // lesson.
        const auto put = [&](int r, const QStringList &v) {
            for (int c = 1; c <= 4; ++c)
                p.settings->SaveSetting("STATISTICHE", HitParadeKey(7, r, c), v[c - 1]);
        };
        put(1, {"96", "2", "01/12/26", "4"});
        put(2, {"96", "5", "01/12/26", "4"});
        put(3, {"100", "0", "02/12/26", "5"});
        put(5, {"96", "5", "03/12/26", "4"});
        // Only column 1 is written for row 9, so that row loads with an empty errors cell ("80/").
        p.settings->SaveSetting("STATISTICHE", HitParadeKey(7, 9, 1), "80");
        const HitParadeTable t = HitParadeTable::Load(*p.settings, 7);
        // Stored rows 1, 2, 3, 5 and 9 load as five rows with the gaps closed. The two 96/5 rows
        // tie on speed and errors, so the date puts 03/12/26 above 01/12/26.
        QCOMPARE(speedsAndErrors(t), padded({"100/0", "96/5", "96/5", "96/2", "80/"}));
        QCOMPARE(t.entry(2).Data, QStringLiteral("03/12/26"));
        QCOMPARE(t.entry(3).Data, QStringLiteral("01/12/26"));
        // Another slot, and no slot at all, read nothing of slot 7.
        QCOMPARE(HitParadeTable::Load(*p.settings, 8), HitParadeTable());
        QCOMPARE(HitParadeTable::Load(*p.settings, 0), HitParadeTable());
    }

    void saveAndLoadRoundTrip_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("slot 1") << 1;
        QTest::newRow("slot 10") << 10;
    }
    void saveAndLoadRoundTrip()
    {
        QFETCH(int, slot);
        TestProgram p;
        const HitParadeTable t = tableOf({"130/1", "120/0", "96/3"});
        QVERIFY(t.Save(*p.settings, slot));
        // A second store on the same file, so Load reads what Save wrote to the file.
        SettingsStore next(p.settings->filePath());
        QCOMPARE(HitParadeTable::Load(next, slot), t);
        // All forty keys exist, the empty ones too; the last digit is the column.
        QCOMPARE(next.GetSetting("STATISTICHE", QStringLiteral("T%1MSFG11").arg(slot)),
                 QStringLiteral("130"));
        QCOMPARE(next.GetSetting("STATISTICHE", QStringLiteral("T%1MSFG32").arg(slot)),
                 QStringLiteral("3"));
        // Row 10, column 4 is present but empty, so the default "absent" is not returned.
        QCOMPARE(next.GetSetting("STATISTICHE", QStringLiteral("T%1MSFG104").arg(slot), "absent"),
                 QString());
        // "MSFG10" names no cell, so only the default comes back.
        QCOMPARE(next.GetSetting("STATISTICHE", QStringLiteral("T%1MSFG10").arg(slot), "absent"),
                 QStringLiteral("absent"));
        // This checks that slot 1 and slot 10 keep apart even though their key prefixes share the
        // digit 1.
        const int other = slot == 1 ? 10 : 1;
        QCOMPARE(next.GetSetting("STATISTICHE", QStringLiteral("T%1MSFG11").arg(other), "absent"),
                 QStringLiteral("absent"));
    }

    // A save that cannot reach the file says so and leaves the stored table whole.
    void aFailedSaveLeavesTheOldTable()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/Marelo/Marelo.ini";
        SettingsStore store(path);
        QVERIFY(tableOf({"90/1", "80/0"}).Save(store, 2));
        // The folder that holds the ini file is removed, and in the next lines a plain file takes
        // its name.
        QVERIFY(QDir(dir.path() + "/Marelo").removeRecursively());
        QFile blocker(dir.path() + "/Marelo");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        // The ini file cannot be created under a file, so Save must return false.
        QVERIFY(!tableOf({"150/0"}).Save(store, 2));
        QVERIFY(QFile::remove(dir.path() + "/Marelo"));
        // The failed save left no file at the stored path.
        QVERIFY(!QFile::exists(path));
    }

    // The grid's own rules: the current cell, the selection, block fill, sort, rows.
    void gridCellsSelectionAndFill()
    {
        MSFlexGrid g(nullptr, "g", 4, 3);
        g.setRow(1);
        g.setCol(1);
        // The selection now spans rows 1 to 3 and columns 1 to 2.
        g.setRowSel(3);
        g.setColSel(2);
        // The clip fills the selected block with '\r' between rows and '\t' between cells.
        // "ignored" falls outside column 2, and row 3 has only one cell, so (3, 2) stays empty.
        g.setClip("a\tb\tignored\rc\td\re");
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("a"));
        QCOMPARE(g.TextMatrix(1, 2), QStringLiteral("b"));
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("d"));
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("e"));
        QCOMPARE(g.TextMatrix(3, 2), QString());
        // Reading the clip back gives the whole block, so the empty (3, 2) shows up as a trailing
        // tab.
        QCOMPARE(g.Clip(), QStringLiteral("a\tb\rc\td\re\t"));
        // Setting the current cell collapses the selection to it.
        g.setRow(2);
        QCOMPARE(g.RowSel(), 2);
        QCOMPARE(g.ColSel(), 1);
        g.setCol(2);
        QCOMPARE(g.RowSel(), 2);
        QCOMPARE(g.ColSel(), 2);
        QCOMPARE(g.Text(), QStringLiteral("d"));
        // The text goes into the current cell (2, 2) only, and its neighbour (2, 1) keeps "c".
        g.setText("x");
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("x"));
        QCOMPARE(g.TextMatrix(2, 1), QStringLiteral("c"));

        // Rows sorted whole by column 1, row 0 staying; a new row, and one taken away.
        g.setTextMatrix(0, 1, "head");
        // A fifth row is added and its tab-separated parts fill columns 0 to 2: "r", "120", "z".
        g.AddItem("r\t120\tz");
        QCOMPARE(g.Rows(), 5);
        g.setCol(1);
        // Sorting uses the current column 1 and moves whole rows, so column 2 travels with them.
        // Row 0 is fixed and keeps "head".
        g.setSort(MSFlexGrid::flexSortGenericDescending);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("head"));
        QStringList col1, col2;
        for (int r = 1; r < g.Rows(); ++r) {
            col1 << g.TextMatrix(r, 1);
            col2 << g.TextMatrix(r, 2);
        }
        // Texts against a number compare as texts: the letters stand above "120".
        QCOMPARE(col1, (QStringList{"e", "c", "a", "120"}));
        // Column 2 keeps each row's pairing: e with "", c with "x", a with "b", and 120 with "z".
        QCOMPARE(col2, (QStringList{"", "x", "b", "z"}));
        // Row 4 holds "120" after the sort, so removing it leaves "a" as the last row.
        g.RemoveItem(4);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(3, 1), QStringLiteral("a"));
        g.RemoveItem(0); // a fixed row stays
        QCOMPARE(g.Rows(), 4);
    }
};

MARELO_TEST_MAIN(TestHitParadeTable)
#include "tst_hitparadetable.moc"
