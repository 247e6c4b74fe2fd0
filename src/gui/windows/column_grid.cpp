#include "windows/column_grid.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <algorithm>

namespace kelvara {

namespace {
constexpr int kColumnSpacing = 8;
constexpr int kRowGap = 4; // between the controls of two rows
} // namespace

ColumnGrid::ColumnGrid(QWidget* owner) : ColumnGrid(owner, std::make_shared<std::vector<Placed>>(), 0, 0) {}

ColumnGrid::ColumnGrid(QWidget* owner, std::shared_ptr<std::vector<Placed>> placed, int rowOffset,
                       int columnOffset)
    : owner_(owner), grid_(new QGridLayout(owner)), placed_(std::move(placed)), rowOffset_(rowOffset),
      columnOffset_(columnOffset) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(kColumnSpacing);
    grid_->setVerticalSpacing(0); // the pitch is held by the row heights alone
}

int ColumnGrid::controlHeight() {
    static const int height = std::max(QLineEdit().sizeHint().height(), QComboBox().sizeHint().height());
    return height;
}

int ColumnGrid::rowPitch() {
    return controlHeight() + kRowGap;
}

int ColumnGrid::columnWidth(const QWidget* sample, const QString& longestEntry) {
    QComboBox list;
    list.setFont(sample->font());
    list.addItem(longestEntry);
    return list.sizeHint().width();
}

void ColumnGrid::holdRow(int row) {
    grid_->setRowMinimumHeight(row, rowPitch());
}

QLabel* ColumnGrid::addCaption(int row, int column, const QString& text) {
    auto* label = new QLabel(text, owner_);
    grid_->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    holdRow(row);
    return label;
}

QLabel* ColumnGrid::addHeading(int row, int column, const QString& text) {
    auto* label = new QLabel(text, owner_);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    grid_->addWidget(label, row, column, Qt::AlignHCenter | Qt::AlignBottom);
    holdRow(row);
    return label;
}

QLabel* ColumnGrid::addValueLabel(int row, int column, const QString& objectName) {
    auto* label = new QLabel(owner_);
    label->setObjectName(objectName);
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setIndent(4);
    add(label, row, column);
    return label;
}

void ColumnGrid::add(QWidget* control, int row, int column, int columnSpan) {
    control->setFixedHeight(controlHeight());
    control->setMinimumWidth(0);
    control->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid_->addWidget(control, row, column, 1, columnSpan, Qt::AlignVCenter);
    holdRow(row);
    if (control->focusPolicy() & Qt::TabFocus)
        placed_->push_back({control, rowOffset_ + row, columnOffset_ + column});
}

ColumnGrid ColumnGrid::addPanel(const QString& objectName, int row, int column, int rowSpan, int columnSpan) {
    auto* panel = new QWidget(owner_);
    panel->setObjectName(objectName);
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    panel->setFixedHeight(rowSpan * rowPitch());
    grid_->addWidget(panel, row, column, rowSpan, columnSpan);
    for (int r = row; r < row + rowSpan; ++r)
        holdRow(r);
    ColumnGrid inner(panel, placed_, rowOffset_ + row, columnOffset_ + column);
    for (int r = 0; r < rowSpan; ++r)
        inner.holdRow(r);
    for (int c = 0; c < columnSpan; ++c)
        inner.grid_->setColumnStretch(c, 1);
    return inner;
}

void ColumnGrid::addGap(int row) {
    grid_->setRowMinimumHeight(row, rowPitch() / 2);
}

void ColumnGrid::shareColumns(int first, int last, int minimumWidth) {
    for (int c = first; c <= last; ++c) {
        grid_->setColumnStretch(c, 1);
        grid_->setColumnMinimumWidth(c, minimumWidth);
    }
}

void ColumnGrid::orderTabs() const {
    std::vector<Placed> order = *placed_;
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    for (size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].control, order[i].control);
}

} // namespace kelvara
