#include "shell/facility_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <cmath>

#include "facility/facility_checks.h"
#include "facility/facility_figures.h"
#include "services/help_viewer.h"
#include "services/messages.h"
#include "shell/project_history.h"
#include "shell/room_commands.h"
#include "units/measure.h"

namespace kelvara {

// Bars of the required capacity of each suction group, longest to the full width.
class CapacityChart : public QWidget {
  public:
    explicit CapacityChart(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("picCapacityChart"));
        setMinimumHeight(60);
    }
    void setBars(std::vector<std::pair<QString, double>> bars, std::vector<QString> texts) {
        bars_ = std::move(bars);
        texts_ = std::move(texts);
        setMinimumHeight(std::max<int>(60, int(bars_.size()) * (fontMetrics().height() + 8) + 8));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int line = fontMetrics().height() + 8;
        int nameWidth = 0;
        for (const auto& [name, w] : bars_)
            nameWidth = std::max(nameWidth, fontMetrics().horizontalAdvance(name));
        double largest = 0;
        for (const auto& [name, w] : bars_)
            largest = std::max(largest, w);
        const int left = nameWidth + 12, room = std::max(10, width() - left - 110);
        for (size_t i = 0; i < bars_.size(); ++i) {
            const int y = 4 + int(i) * line;
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(0, y, nameWidth, line - 4), Qt::AlignRight | Qt::AlignVCenter, bars_[i].first);
            const int length = largest > 0 ? int(std::lround(room * bars_[i].second / largest)) : 0;
            p.fillRect(QRect(left, y + 2, length, line - 8), palette().color(QPalette::Highlight));
            p.drawText(QRect(left + length + 6, y, 110, line - 4), Qt::AlignLeft | Qt::AlignVCenter,
                       texts_[i]);
        }
    }

  private:
    std::vector<std::pair<QString, double>> bars_;
    std::vector<QString> texts_;
};

namespace {
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QTableWidget* makeTable(const QString& name, QWidget* parent) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

QTableWidgetItem* cell(const QString& shown, bool figure, bool editable = false) {
    auto* item = new QTableWidgetItem(shown);
    if (figure) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A cell of the rooms table: a figure sorts by its number, a name by its text.
class FigureItem : public QTableWidgetItem {
  public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(kNumberRole), b = other.data(kNumberRole);
        if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
        return QTableWidgetItem::operator<(other);
    }
    static constexpr int kNumberRole = Qt::UserRole + 1;
};

FigureItem* figureItem(const FacilityFigure& f) {
    auto* item = new FigureItem(text(f.value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    bool number = false;
    const double value = text(f.value).remove(QLatin1Char(',')).toDouble(&number);
    if (number) item->setData(FigureItem::kNumberRole, value);
    return item;
}

// Every row in view without scrolling; a table wider than the window keeps room for its scroll bar.
void fitHeight(QTableWidget* table) {
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    if (table->horizontalHeader()->length() > table->width() - 2 * table->frameWidth())
        height += table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    table->setFixedHeight(height);
}

QLabel* heading(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

constexpr int kRoomIndexRole = Qt::UserRole + 2;
} // namespace

FacilityWindow::FacilityWindow(Session& session, FacilityDocument& rooms, ProjectHistory& history,
                               RoomCommands& commands, Figures figures, QWidget* parent)
    : DocumentWindow(session, QStringLiteral("frmFacility"), QStringLiteral("Facility"), helptopic::kFacility,
                     parent),
      rooms_(rooms), history_(history), commands_(commands), figures_(std::move(figures)) {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollPage"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* layout = new QVBoxLayout(page);
    roomTable_ = makeTable(QStringLiteral("grdFacilityRooms"), page);
    roomTable_->setSortingEnabled(true);
    roomTable_->setToolTip(QStringLiteral("Click a heading to sort; double-click a room to show it"));
    groupTable_ = makeTable(QStringLiteral("grdFacilityGroups"), page);
    groupTable_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    groupTable_->setToolTip(QStringLiteral("The evaporating temperature and the diversity factor (above 0, "
                                           "at most 1) of each group can be edited"));
    spaceTable_ = makeTable(QStringLiteral("grdFacilitySpaces"), page);
    totalTable_ = makeTable(QStringLiteral("grdFacilityTotals"), page);
    checkList_ = new QListWidget(page);
    checkList_->setObjectName(QStringLiteral("lstFacilityChecks"));
    checkList_->setToolTip(QStringLiteral("Double-click a check to show its room"));
    checkList_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    checkList_->setWordWrap(true);
    checkList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chart_ = new CapacityChart(page);
    for (auto [caption, widget] : std::initializer_list<std::pair<QString, QWidget*>>{
             {QStringLiteral("Rooms"), roomTable_},
             {QStringLiteral("Suction Groups"), groupTable_},
             {QStringLiteral("Required Capacity per Group"), chart_},
             {QStringLiteral("Totals"), totalTable_},
             {QStringLiteral("Spaces around the Rooms"), spaceTable_},
             {QStringLiteral("Checks"), checkList_}}) {
        QLabel* label = heading(caption, page);
        label->setBuddy(widget);
        widget->setAccessibleName(caption);
        layout->addWidget(label);
        layout->addWidget(widget);
    }
    layout->addStretch(1);
    scroll->setWidget(page);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(roomTable_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        commands_.chooseRoom(roomTable_->item(row, 0)->data(kRoomIndexRole).toInt());
        emit roomOpened(false);
    });
    connect(checkList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int room = rooms_.facility.roomIndex(item->data(kRoomIndexRole).toString().toStdString());
        if (room < 0) return;
        commands_.chooseRoom(room);
        emit roomOpened(true);
    });
    // Taken in once the table has finished with the edited cell: the step shows the table anew.
    connect(groupTable_, &QTableWidget::cellChanged, this, &FacilityWindow::groupEdited,
            Qt::QueuedConnection);
}

Status FacilityWindow::refreshFromRecord() {
    showFacility();
    return {};
}

void FacilityWindow::showFacility() {
    const Facility facility = wholeFacility(rooms_, session_.document);
    const FacilityCalculation& calculation = figures_();
    const auto& results = calculation.rooms();
    const UnitSystem units = session_.unitSystem;

    roomTable_->setSortingEnabled(false);
    roomTable_->clear();
    roomTable_->setRowCount(0);
    QStringList heads{QStringLiteral("Room")};
    for (size_t i = 0; i < facility.rooms.size() && i < results.size(); ++i) {
        if (!results[i].calculated) continue;
        const auto figures = facilityRoomFigures(facility, results, i, units);
        if (heads.size() == 1) {
            for (const FacilityFigure& f : figures)
                heads << text(f.unit.empty() ? f.heading : f.heading + " (" + f.unit + ")");
            heads << QStringLiteral("Group");
            roomTable_->setColumnCount(int(heads.size()));
            roomTable_->setHorizontalHeaderLabels(heads);
        }
        const int row = roomTable_->rowCount();
        roomTable_->insertRow(row);
        auto* name = new FigureItem(text(facility.rooms[i].name));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        name->setData(kRoomIndexRole, int(i));
        if (int(i) == rooms_.current) {
            QFont bold = name->font();
            bold.setBold(true);
            name->setFont(bold);
        }
        roomTable_->setItem(row, 0, name);
        for (size_t c = 0; c < figures.size(); ++c) {
            roomTable_->setItem(row, int(c) + 1, figureItem(figures[c]));
        }
        roomTable_->setItem(row, int(figures.size()) + 1, cell(text(facility.rooms[i].group), false));
    }
    roomTable_->setSortingEnabled(true);
    fitHeight(roomTable_);

    const auto groups = calculation.groups(facility);
    const QSignalBlocker quiet(groupTable_); // filling it is no edit
    groupTable_->clear();
    groupTable_->setRowCount(int(groups.size()));
    groupTable_->setColumnCount(0);
    std::vector<std::pair<QString, double>> bars;
    std::vector<QString> barTexts;
    for (size_t g = 0; g < groups.size(); ++g) {
        const auto figures = facilityGroupFigures(groups[g], units);
        if (g == 0) {
            QStringList groupHeads{QStringLiteral("Group")};
            for (const FacilityFigure& f : figures)
                groupHeads << text(f.unit.empty() ? f.heading : f.heading + " (" + f.unit + ")");
            groupTable_->setColumnCount(int(groupHeads.size()));
            groupTable_->setHorizontalHeaderLabels(groupHeads);
        }
        groupTable_->setItem(int(g), 0, cell(text(groups[g].name), false));
        for (size_t c = 0; c < figures.size(); ++c) {
            const bool editable = figures[c].heading == "Diversity" || figures[c].heading == "Evaporating";
            groupTable_->setItem(int(g), int(c) + 1, cell(text(figures[c].value), true, editable));
        }
        const auto required = figures[3];
        bars.emplace_back(text(groups[g].name), groups[g].required);
        barTexts.push_back(text(required.value + " " + required.unit));
    }
    fitHeight(groupTable_);
    chart_->setBars(std::move(bars), std::move(barTexts));

    const auto totals = facilityTotalFigures(calculation.totals(facility), units);
    totalTable_->clear();
    totalTable_->setColumnCount(int(totals.size()));
    totalTable_->setRowCount(1);
    QStringList totalHeads;
    for (size_t c = 0; c < totals.size(); ++c) {
        totalHeads << text(totals[c].unit.empty() ? totals[c].heading
                                                  : totals[c].heading + " (" + totals[c].unit + ")");
        totalTable_->setItem(0, int(c), cell(text(totals[c].value), true));
    }
    totalTable_->setHorizontalHeaderLabels(totalHeads);
    fitHeight(totalTable_);

    spaceTable_->clear();
    spaceTable_->setColumnCount(3);
    spaceTable_->setRowCount(int(facility.spaces.size()));
    const ShownQuantity degrees = shownQuantity("", 0, Measure::Temperature, units);
    spaceTable_->setHorizontalHeaderLabels({QStringLiteral("Space"),
                                            QStringLiteral("Temperature (%1)").arg(text(degrees.unit)),
                                            QStringLiteral("Relative Humidity (%)")});
    for (size_t s = 0; s < facility.spaces.size(); ++s) {
        spaceTable_->setItem(int(s), 0, cell(text(facility.spaces[s].name), false));
        spaceTable_->setItem(int(s), 1, cell(text(spaceTemperature(facility.spaces[s], units).value), true));
        spaceTable_->setItem(int(s), 2, cell(QString::number(facility.spaces[s].humidity), true));
    }
    fitHeight(spaceTable_);

    checkList_->clear();
    for (const FacilityCheck& check : facilityChecks(facility)) {
        auto* item = new QListWidgetItem(text(check.text), checkList_);
        item->setData(kRoomIndexRole, text(check.room));
    }
    if (checkList_->count() == 0) {
        auto* none = new QListWidgetItem(QStringLiteral("Every link and group is in order."), checkList_);
        none->setFlags(Qt::ItemIsEnabled);
    }
}

void FacilityWindow::groupEdited(int row, int column) {
    QTableWidgetItem* item = groupTable_->item(row, column);
    QTableWidgetItem* headItem = groupTable_->horizontalHeaderItem(column);
    const Facility now = history_.facilityNow();
    if (!item || !headItem || row < 0 || row >= int(now.groups.size())) return;
    const QString head = headItem->text();
    const std::string name = now.groups[row].name;
    const auto typed = readLeadingNumber(item->text().toStdString());
    const bool diversity = head.startsWith(QStringLiteral("Diversity"));
    const UnitSystem units = session_.unitSystem;
    if (diversity && (!typed || !(*typed > 0 && *typed <= 1))) {
        showWarning(this,
                    QStringLiteral("The diversity factor of a suction group lies above 0 and at most 1."));
        return showFacility();
    }
    double celsius = 0;
    if (!diversity) {
        if (!typed) return showFacility();
        celsius = std::round(toStored(units, QuantityKind::Temperature, *typed));
        if (celsius < -60 || celsius > 20) {
            showWarning(
                this, QStringLiteral("The evaporating temperature of a suction group lies between %1 and %2.")
                          .arg(text(valueWithUnit(-60, Measure::Temperature, units)),
                               text(valueWithUnit(20, Measure::Temperature, units))));
            return showFacility();
        }
    }
    const int current = rooms_.current;
    const double value = *typed;
    history_.change(QStringLiteral("Group %1 %2")
                        .arg(text(name), diversity ? QStringLiteral("Diversity")
                                                   : QStringLiteral("Evaporating Temperature")),
                    [=](Facility& f) {
                        if (diversity)
                            f.groups[row].diversity = value;
                        else
                            f.groups[row].evaporatingTemp = static_cast<int32_t>(celsius);
                        return current;
                    });
}

} // namespace kelvara
