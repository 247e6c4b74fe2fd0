#pragma once
// The input blocks of the Enclosures and Goods windows: row captions on the left, one
// column per wall or load, every row at one fixed pitch. Panels nested in a column get a
// grid of the same pitch and spacing, so what they hold stays in line with the captions
// outside them whatever they show or hide.
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace kelvara {

class ColumnGrid {
  public:
    explicit ColumnGrid(QWidget* owner);

    QWidget* widget() const { return owner_; }
    QGridLayout* layout() const { return grid_; }

    // Height of every entry field, list and value label; the rows are a little taller.
    static int controlHeight();
    static int rowPitch();
    // The narrowest a wall or load column may become: wide enough for a list showing
    // `longestEntry`.
    static int columnWidth(const QWidget* sample, const QString& longestEntry);

    QLabel* addCaption(int row, int column, const QString& text);
    QLabel* addHeading(int row, int column, const QString& text);
    // A label showing a value that follows from other inputs, framed like a field.
    QLabel* addValueLabel(int row, int column, const QString& objectName);
    void add(QWidget* control, int row, int column, int columnSpan = 1);
    // A panel over rows [row, row + rowSpan) that hides everything it holds.
    ColumnGrid addPanel(const QString& objectName, int row, int column, int rowSpan, int columnSpan = 1);
    // A row between blocks, half a row high.
    void addGap(int row);
    // Columns [first, last] share the width left over by the captions equally.
    void shareColumns(int first, int last, int minimumWidth);
    // The keyboard walks the controls added to this grid and its panels as they stand on the
    // screen: left to right across a row, rows top to bottom.
    void orderTabs() const;

  private:
    // A control and where it stands in the outermost grid.
    struct Placed {
        QWidget* control;
        int row;
        int column;
    };
    ColumnGrid(QWidget* owner, std::shared_ptr<std::vector<Placed>> placed, int rowOffset, int columnOffset);
    void holdRow(int row);

    QWidget* owner_;
    QGridLayout* grid_;
    std::shared_ptr<std::vector<Placed>> placed_;
    int rowOffset_ = 0;
    int columnOffset_ = 0;
};

} // namespace kelvara
