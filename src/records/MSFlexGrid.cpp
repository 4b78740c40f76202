/*
 * Gives a QTableWidget the calls of a flexible grid. Each cell holds an item made on demand by
 * cell() and styled by whether it lies in a fixed row or column, with its column's alignment. The
 * current cell (row_, col_) and the selection's end (rowSel_, colSel_) bound the rectangle that
 * Clip, setClip and setSort work on; setRow and setCol shrink it to one cell. Header items follow
 * the texts of row 0 and column 0 through the model's dataChanged signal.
 */
#include "MSFlexGrid.h"

#include "records/GridOrder.h"

#include <QHeaderView>

MSFlexGrid::MSFlexGrid(QWidget *parent, const QString &name, int rows, int cols)
    : Control<QTableWidget>(parent, name)
{
    // Fixed rows and columns are drawn as ordinary cells in the fixed colours, so the real headers
    // stay hidden.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The view neither edits nor selects; the selection exists only in row_, col_, rowSel_ and
    // colSel_.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Connected before the cells exist, so every later change to a cell's text reaches
    // followTitles.
    connect(model(), &QAbstractItemModel::dataChanged, this, &MSFlexGrid::followTitles);
    setRows(rows);
    setCols(cols);
}

void MSFlexGrid::setRows(int rows)
{
    const int old = rowCount();
    setRowCount(qMax(0, rows));
    // Every new cell gets a styled item at once, so styling and TextMatrix find an item
    // everywhere.
    for (int r = old; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            cell(r, c);
}

void MSFlexGrid::setCols(int cols)
{
    const int old = columnCount();
    setColumnCount(qMax(0, cols));
    // -1 means no alignment set: left and vertically centred. The list never shrinks.
    while (alignment_.size() < columnCount())
        alignment_.append(-1);
    for (int c = old; c < columnCount(); ++c)
        for (int r = 0; r < rowCount(); ++r)
            cell(r, c);
}

void MSFlexGrid::setFixedRows(int rows)
{
    fixedRows_ = rows;
    // Which cells count as fixed has changed, and so has whether titles show, so colours and
    // titles are both redone.
    restyle();
    retitle();
}

void MSFlexGrid::setFixedCols(int cols)
{
    fixedCols_ = cols;
    restyle();
    retitle();
}

void MSFlexGrid::setRow(int row)
{
    if (!validRow(row))
        return;
    // Moving the current row also moves the selection's end to the same cell, which leaves a
    // one-cell selection.
    row_ = rowSel_ = row;
    colSel_ = col_;
}

void MSFlexGrid::setCol(int col)
{
    if (!validCol(col))
        return;
    col_ = colSel_ = col;
    rowSel_ = row_;
}

void MSFlexGrid::setRowSel(int row)
{
    if (validRow(row))
        rowSel_ = row;
}

void MSFlexGrid::setColSel(int col)
{
    if (validCol(col))
        colSel_ = col;
}

QString MSFlexGrid::TextMatrix(int row, int col) const
{
    if (!validRow(row) || !validCol(col))
        return QString();
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void MSFlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (validRow(row) && validCol(col))
        cell(row, col)->setText(text);
}

QString MSFlexGrid::Clip() const
{
    QStringList lines;
    // The rectangle runs between the two corners in either direction. With row_ 3 and rowSel_ 1,
    // rows 1 to 3 are read. Cells are joined by tabs and rows by carriage returns.
    for (int r = qMin(row_, rowSel_); r <= qMax(row_, rowSel_); ++r) {
        QStringList cells;
        for (int c = qMin(col_, colSel_); c <= qMax(col_, colSel_); ++c)
            cells << TextMatrix(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\r'));
}

void MSFlexGrid::setClip(const QString &clip)
{
    const int top = qMin(row_, rowSel_), bottom = qMax(row_, rowSel_);
    const int left = qMin(col_, colSel_), right = qMax(col_, colSel_);
    const QStringList lines = clip.split(QLatin1Char('\r'));
    // Lines or pieces beyond the rectangle are dropped. A shorter clip leaves the remaining cells
    // unchanged.
    for (int i = 0; i < lines.size() && top + i <= bottom; ++i) {
        const QStringList pieces = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < pieces.size() && left + j <= right; ++j)
            setTextMatrix(top + i, left + j, pieces[j]);
    }
}

void MSFlexGrid::setSort(int order)
{
    // Only the two generic orders are handled; any other setting does nothing.
    if (order != flexSortGenericAscending && order != flexSortGenericDescending)
        return;
    // The current row and the selection's end row alike: every row below the fixed ones.
    int top = qMin(row_, rowSel_), bottom = qMax(row_, rowSel_);
    // For example, with one fixed row and eleven rows, a one-row selection sorts rows 1 to 10.
    if (top == bottom) {
        top = fixedRows_;
        bottom = rowCount() - 1;
    }
    // Fixed rows are never moved. Zero or one row left means there is nothing to sort.
    top = qMax(top, fixedRows_);
    if (top >= bottom)
        return;
    QList<QStringList> rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << TextMatrix(r, c);
        rows << cells;
    }
    // The keys are the selected columns, leftmost first, and each row moves whole with its keys.
    SortRows(rows, qMin(col_, colSel_), qMax(col_, colSel_), order == flexSortGenericDescending);
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < columnCount(); ++c)
            setTextMatrix(top + i, c, rows[i][c]);
}

void MSFlexGrid::AddItem(const QString &item)
{
    const int r = rowCount();
    // The row is always added at the bottom. Pieces beyond the last column are dropped.
    setRows(r + 1);
    const QStringList pieces = item.split(QLatin1Char('\t'));
    for (int c = 0; c < pieces.size() && c < columnCount(); ++c)
        setTextMatrix(r, c, pieces[c]);
}

void MSFlexGrid::RemoveItem(int index)
{
    // Rows outside the grid and fixed rows are left in place.
    if (!validRow(index) || index < fixedRows_)
        return;
    removeRow(index);
    // The current and selection rows are pulled back inside a grid that has just become shorter.
    row_ = qMin(row_, rowCount() - 1);
    rowSel_ = qMin(rowSel_, rowCount() - 1);
}

int MSFlexGrid::ColWidth(int col) const
{
    // The pixel width times 15.
    return validCol(col) ? columnWidth(col) * 15 : 0;
}

void MSFlexGrid::setColWidth(int col, int twips)
{
    if (validCol(col))
        setColumnWidth(col, vb::Twips(twips));
}

int MSFlexGrid::ColAlignment(int col) const
{
    return validCol(col) ? alignment_.value(col, -1) : -1;
}

void MSFlexGrid::setColAlignment(int col, int setting)
{
    // Settings 0 to 8 are accepted. Each cell in the column is restyled at once, because styleCell
    // reads alignment_.
    if (!validCol(col) || setting < 0 || setting > 8)
        return;
    alignment_[col] = setting;
    for (int r = 0; r < rowCount(); ++r)
        styleCell(cell(r, col), r, col);
}

void MSFlexGrid::setBorderStyle(int style)
{
    borderStyle_ = style;
    // 0 means no frame; any other value draws a box.
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
}

void MSFlexGrid::setRowHeightPixels(int pixels)
{
    // The minimum size is lowered so that rows lower than Qt's default minimum still take the
    // given height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(pixels);
}

void MSFlexGrid::setCellColours(quint32 back, quint32 fore)
{
    back_ = back;
    fore_ = fore;
    restyle();
}

void MSFlexGrid::setFixedColours(quint32 back, quint32 fore)
{
    fixedBack_ = back;
    fixedFore_ = fore;
    restyle();
}

void MSFlexGrid::setBackColorBkg(quint32 back)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, vb::Color(back));
    p.setColor(QPalette::Window, vb::Color(back));
    setPalette(p);
    // Lets the area outside the cells show the new colour.
    viewport()->setAutoFillBackground(true);
}

void MSFlexGrid::setGridColor(quint32 colour)
{
    // This replaces any style sheet set on the grid before.
    setStyleSheet(
        QStringLiteral("QTableView { gridline-color: %1; }").arg(vb::Color(colour).name()));
}

QTableWidgetItem *MSFlexGrid::cell(int row, int col)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        // Only enabled, so the item can be neither selected nor edited.
        it->setFlags(Qt::ItemIsEnabled);
        styleCell(it, row, col);
        setItem(row, col, it);
    }
    return it;
}

void MSFlexGrid::styleCell(QTableWidgetItem *it, int row, int col) const
{
    // A cell is fixed when it lies in a fixed row or a fixed column. With one fixed column, all of
    // column 0 takes the fixed colours.
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    it->setBackground(vb::Color(fixed ? fixedBack_ : back_));
    it->setForeground(vb::Color(fixed ? fixedFore_ : fore_));
    const int a = alignment_.value(col, -1);
    Qt::Alignment h = Qt::AlignLeft;
    Qt::Alignment v = Qt::AlignVCenter;
    if (a >= 0) {
        // Setting / 3 picks left, centre or right, and setting % 3 picks top, centre or bottom.
        // For example, 4 gives centre and centre, and 7 gives right and centre.
        h = (a / 3 == 0) ? Qt::AlignLeft : (a / 3 == 1) ? Qt::AlignHCenter : Qt::AlignRight;
        v = (a % 3 == 0) ? Qt::AlignTop : (a % 3 == 1) ? Qt::AlignVCenter : Qt::AlignBottom;
    }
    it->setTextAlignment(h | v);
}

void MSFlexGrid::restyle()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleCell(cell(r, c), r, c);
}

void MSFlexGrid::followTitles(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Only a change whose range starts at row 0 touches the column titles. A title is blank while
    // there are no fixed rows.
    if (topLeft.row() == 0) {
        for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
            setTitle(Qt::Horizontal, c, fixedRows_ > 0 ? TextMatrix(0, c) : QString());
    }
    if (topLeft.column() == 0) {
        for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
            setTitle(Qt::Vertical, r, fixedCols_ > 0 ? TextMatrix(r, 0) : QString());
    }
}

void MSFlexGrid::retitle()
{
    // Runs followTitles over the whole grid, used after the count of fixed rows or columns
    // changes.
    if (rowCount() > 0 && columnCount() > 0)
        followTitles(model()->index(0, 0), model()->index(rowCount() - 1, columnCount() - 1));
}

void MSFlexGrid::setTitle(Qt::Orientation orientation, int section, const QString &title)
{
    const bool across = orientation == Qt::Horizontal;
    QTableWidgetItem *header = across ? horizontalHeaderItem(section) : verticalHeaderItem(section);
    if (!header) {
        // Without an item of its own, a header tells its number.
        header = new QTableWidgetItem;
        if (across)
            setHorizontalHeaderItem(section, header);
        else
            setVerticalHeaderItem(section, header);
    }
    // Unchanged texts are not set again, so a header is updated only when its title really
    // changes.
    if (header->text() != title)
        header->setText(title);
}
