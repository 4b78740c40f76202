#include "SentenceHandOver.h"

#include "SentenceJudge.h"
#include "common/Form.h"
#include "common/Forms.h"
#include "common/Label.h"

#include <QHeaderView>
#include <QTableWidget>

namespace handover {

namespace {

const QString ContinueDialog = QStringLiteral("PROSEGUIRE");
const QString HitParade = QStringLiteral("STATISTICHE");
constexpr int GridRows = 11, GridColumns = 5;

// A label of the dialog by its name; a stand-in gets a hidden one under that name.
Label &DialogLabel(Forms &forms, const QString &name)
{
    Form &dialog = forms.bare(ContinueDialog);
    if (auto *label = dialog.findChild<Label *>(name))
        return *label;
    auto *label = new Label(dialog.client(), name);
    label->hide();
    return *label;
}

QString Cell(QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget &grid, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = grid.item(row, column))
        item->setText(text);
    else
        grid.setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

void WriteSentenceResult(Forms &forms, const QString &media, const QString &errors)
{
    DialogLabel(forms, QStringLiteral("lblMedia")).setCaption(media);
    DialogLabel(forms, QStringLiteral("lblErrori")).setCaption(errors);
}

void ShowPraise(Forms &forms, const QString &praise)
{
    Label &line = DialogLabel(forms, QStringLiteral("lblComplimenti"));
    line.setVisible(true);
    line.setCaption(praise);
    DialogLabel(forms, QStringLiteral("imgBravo")).setVisible(true);
}

void ShowSentenceContinue(Forms &forms)
{
    forms.bare(ContinueDialog).Show();
}

QTableWidget &HitParadeGrid(Forms &forms)
{
    Form &window = forms.bare(HitParade);
    if (auto *grid = window.findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1")))
        return *grid;
    auto *grid = new QTableWidget(GridRows, GridColumns, window.client());
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    const QStringList headings{QStringLiteral("Num."), QStringLiteral("Media"),
                               QStringLiteral("Errori"), QStringLiteral("Data"),
                               QStringLiteral("Lezione")};
    for (int c = 0; c < GridColumns; ++c)
        SetCell(*grid, 0, c, headings[c]);
    for (int r = 1; r < GridRows; ++r)
        SetCell(*grid, r, 0, QString::number(r));
    grid->resize(window.size());
    return *grid;
}

QString HitParadeMedia(Forms &forms, int row)
{
    return Cell(HitParadeGrid(forms), row, 1);
}

void InsertResult(Forms &forms, const QString &row)
{
    QTableWidget &grid = HitParadeGrid(forms);
    std::vector<QStringList> rows;
    for (int r = 1; r < GridRows; ++r) {
        QStringList cells;
        for (int c = 1; c < GridColumns; ++c)
            cells << Cell(grid, r, c);
        rows.push_back(cells);
    }
    const QStringList result = row.split(QLatin1Char('\t')).mid(1, GridColumns - 1);
    const std::vector<QStringList> ranked = sentence::RankWithResult(rows, result);
    for (int r = 1; r < GridRows; ++r) {
        for (int c = 1; c < GridColumns; ++c)
            SetCell(grid, r, c, ranked[size_t(r - 1)].value(c - 1));
        SetCell(grid, r, 0, QString::number(r));
    }
}

void ShowHitParade(Forms &forms)
{
    forms.bare(HitParade).setVisible(true);
}

void ShowEndOfLesson(Forms &forms)
{
    forms.bare(QStringLiteral("Avviso")).Show();
}

} // namespace handover
