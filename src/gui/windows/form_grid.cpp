#include "windows/form_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "entry/spoken_name.h"

namespace kelvara {

int FormGrid::standardRowHeight() {
    static const int height = [] {
        QLineEdit edit;
        QComboBox list;
        QCheckBox check;
        return std::max({edit.sizeHint().height(), list.sizeHint().height(), check.sizeHint().height()});
    }();
    return height;
}

FormGrid::FormGrid(QWidget* parent) : QGridLayout(parent) {
    setVerticalSpacing(kRowSpacing);
    setHorizontalSpacing(8);
}

void FormGrid::keepRow(int row) {
    setRowMinimumHeight(row, standardRowHeight());
}

QLabel* FormGrid::addCaption(int row, int column, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setFixedHeight(standardRowHeight());
    addWidget(label, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    keepRow(row);
    return label;
}

void FormGrid::addControl(int row, int column, QWidget* control, int columnSpan) {
    control->setFixedHeight(standardRowHeight());
    addWidget(control, row, column, 1, columnSpan, Qt::AlignLeft | Qt::AlignVCenter);
    keepRow(row);
}

QLabel* FormGrid::addRow(int row, const QString& caption, QWidget* control) {
    QLabel* label = addCaption(row, 0, caption);
    addControl(row, 1, control);
    setSpokenName(control, caption);
    return label;
}

void FormGrid::addPanel(int row, const QStringList& captions, QWidget* panel) {
    for (int i = 0; i < captions.size(); ++i) {
        if (captions[i].isEmpty())
            keepRow(row + i);
        else
            addCaption(row + i, 0, captions[i]);
    }
    addWidget(panel, row, 1, static_cast<int>(captions.size()), 1);
    auto* inner = qobject_cast<QGridLayout*>(panel->layout());
    for (int i = 0; inner && i < inner->count(); ++i) {
        int r, column, rowSpan, columnSpan;
        inner->getItemPosition(i, &r, &column, &rowSpan, &columnSpan);
        QWidget* control = inner->itemAt(i)->widget();
        if (control && column == 0 && r < captions.size() && !captions[r].isEmpty())
            setSpokenName(control, captions[r]);
    }
}

int FormGrid::columnWidthHint(int column) const {
    int width = 0;
    for (int i = 0; i < count(); ++i) {
        int row, col, rowSpan, columnSpan;
        getItemPosition(i, &row, &col, &rowSpan, &columnSpan);
        if (col == column && columnSpan == 1) width = std::max(width, itemAt(i)->sizeHint().width());
    }
    return width;
}

FormGrid* FormGrid::inside(QWidget* panel) {
    auto* grid = new FormGrid(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    return grid;
}

} // namespace kelvara
