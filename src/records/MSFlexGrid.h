#pragma once
// The flexible grid: a table of text cells with fixed rows at the top and fixed columns at the
// left, worked through a current cell and a selection:
// - setting Row or Col makes that cell current and alone selected;
// - setting RowSel or ColSel stretches the selection from the current cell;
// - Text reads or writes the current cell, Clip fills the selected block (cells split by TAB,
//   rows by CR) one cell at a time;
// - Sort orders whole rows by the key columns Col to ColSel (1 ascending, 2 descending, each
//   comparing numbers as numbers); AddItem appends a row, RemoveItem takes one away.
// It only shows its cells: the pupil can neither edit nor select them. It draws no header of its
// own, but tells a screen reader the texts of its first fixed row as the titles of the columns
// and those of its first fixed column as the titles of the rows.
#include "common/Control.h"

#include <QTableWidget>

class MSFlexGrid : public Control<QTableWidget> {
    Q_OBJECT
public:
    MSFlexGrid(QWidget *parent, const QString &name, int rows = 2, int cols = 2);

    int Rows() const { return rowCount(); }
    void setRows(int rows);
    int Cols() const { return columnCount(); }
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);

    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString &text) { setTextMatrix(row_, col_, text); }
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString Clip() const;
    void setClip(const QString &clip);

    static constexpr int flexSortGenericAscending = 1;
    static constexpr int flexSortGenericDescending = 2;
    void setSort(int order);
    // Appends a row; the item's TAB-separated pieces fill its columns from the left.
    void AddItem(const QString &item);
    void RemoveItem(int index);

    // Widths in twips; alignment settings 0 to 8 (left, centre, right by top, centre, bottom
    // rows of three: 3 is centred at the top).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int setting);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void setRowHeightPixels(int pixels);

    // Colours as &H00BBGGRR& (a top bit names a system colour).
    void setCellColours(quint32 back, quint32 fore);
    void setFixedColours(quint32 back, quint32 fore);
    void setBackColorBkg(quint32 back);
    void setGridColor(quint32 colour);

private:
    bool validRow(int row) const { return row >= 0 && row < rowCount(); }
    bool validCol(int col) const { return col >= 0 && col < columnCount(); }
    QTableWidgetItem *cell(int row, int col);
    void styleCell(QTableWidgetItem *item, int row, int col) const;
    void restyle();
    void followTitles(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void retitle();
    void setTitle(Qt::Orientation orientation, int section, const QString &title);

    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int borderStyle_ = 1;
    QList<int> alignment_;
    quint32 back_ = 0x80000005, fore_ = 0x80000008;
    quint32 fixedBack_ = 0x8000000F, fixedFore_ = 0x80000012;
};
