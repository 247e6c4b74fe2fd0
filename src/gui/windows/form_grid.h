#pragma once
// Captions and controls of an input window in rows of one fixed height. Because every row
// is equally high, a panel (a plain container shown and hidden as a whole) can span several
// rows of the control column and still line up with the captions that stay outside it.
#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace kelvara {

class FormGrid : public QGridLayout {
  public:
    // The row height that fits an entry field, a drop-down list and a check box.
    static int standardRowHeight();
    static constexpr int kRowSpacing = 6;

    explicit FormGrid(QWidget* parent = nullptr);

    QLabel* addCaption(int row, int column, const QString& caption);
    // A control, left-aligned in its cell and as high as a row.
    void addControl(int row, int column, QWidget* control, int columnSpan = 1);
    // A caption in column 0 and its control in column 1; the caption names the control for a
    // screen reader.
    QLabel* addRow(int row, const QString& caption, QWidget* control);
    // One caption per row in column 0 from `row` on (an empty caption leaves its cell
    // empty), and the panel spanning those rows in column 1. Each caption names the control
    // that the panel holds in its row.
    void addPanel(int row, const QStringList& captions, QWidget* panel);

    // The widest size hint among the single-column items of a column.
    int columnWidthHint(int column) const;

    // A layout for the inside of a panel: no margins, the same rows.
    static FormGrid* inside(QWidget* panel);

  private:
    void keepRow(int row);
};

} // namespace kelvara
