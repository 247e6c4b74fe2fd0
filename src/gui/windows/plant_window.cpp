#include "windows/plant_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include "entry/scroll_page.h"
#include "entry/spoken_name.h"
#include "project/indexed_name.h"
#include "project/plant_fields.h"
#include "services/help_viewer.h"
#include "views/input_captions.h"
#include "windows/form_grid.h"

namespace kelvara {

namespace {

constexpr double kFontPoints = 8.25;

template <size_t N> std::vector<std::string> entries(const std::array<std::string_view, N>& list) {
    return {list.begin(), list.end()};
}

QWidget* makePanel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    QSizePolicy policy = panel->sizePolicy();
    policy.setRetainSizeWhenHidden(true); // nothing around it moves
    panel->setSizePolicy(policy);
    return panel;
}

QString captionOf(const char* control) {
    const std::string_view caption = inputCaption(control);
    return QString::fromUtf8(caption.data(), static_cast<int>(caption.size()));
}

TrafficDoorProtection& protectionOf(ProjectExtras& x, int door) {
    return door == 1 ? x.doorProtection : x.moreDoors[door - 2].protection;
}

DoorAir& beyondOf(ProjectExtras& x, int door) {
    return door == 1 ? x.doorBeyond : x.moreDoors[door - 2].beyond;
}

// The door table's columns: entry fields, then the two lists and the typed air.
constexpr std::array<const char*, 5> kDoorNumbers{"txtTrafficWidth", "txtTrafficHeight", "txtDoorOpenings",
                                                  "txtCycleTime", "txtOpenMinutes"};
constexpr std::array<const char*, 2> kBeyondNumbers{"txtBeyondTemp", "txtBeyondHum"};

QGroupBox* group(const QString& title, const char* name, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

PlantWindow::PlantWindow(Session& session, QWidget* parent)
    : DocumentWindow(session, QStringLiteral("frm5"), QStringLiteral("Plant"), helptopic::kPlant, parent) {
    QFont f = font();
    f.setPointSizeF(kFontPoints);
    setFont(f);
    buildControls();
    buildLayout();
}

void PlantWindow::buildControls() {
    ProjectExtras& x = session_.document.extras;
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000 h/24h")) + 12;
    for (const InputField& input : plantFields()) {
        auto* field = new NumericField(session_, input, this);
        field->setFixedWidth(fieldWidth);
        fields_[input.name] = field;
        connect(field, &NumericField::corrected, this,
                [this, field](const QString& note) { showCorrection(field, note); });
        connect(field, &QLineEdit::textEdited, this, &PlantWindow::clearCorrection);
    }
    auto list = [this](const char* name, std::vector<std::string> items, ListField::Store store,
                       const char* tip) {
        auto* l = new ListField(session_, QString::fromLatin1(name), std::move(store), this);
        l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        l->setEntries(items);
        l->setToolTip(QString::fromLatin1(tip));
        return l;
    };
    defrost_ = list(
        "cboDefrost", entries(kDefrostMethods),
        [&x](int i, const std::string&) { x.defrostMethod = static_cast<DefrostMethod>(i); },
        "How the evaporators are defrosted: the heat of the defrost partly warms the room");
    defrost_->setSideEffect([this] { defrostFields(); });
    infiltration_ = list(
        "cboInfiltration", entries(kInfiltrationMethods),
        [&x](int i, const std::string&) { x.doorTraffic = i == 1; },
        "Count the infiltration by the Regime window's door rule, or by the traffic through the door");
    infiltration_->setSideEffect([this] { trafficFields(); });
    for (int door = 1; door <= kTrafficDoors; ++door) {
        protections_[door - 1] = list(
            doorControlName("cboDoorProtection", door).c_str(), entries(kDoorProtections),
            [&x, door](int i, const std::string&) {
                protectionOf(x, door) = static_cast<TrafficDoorProtection>(i);
            },
            "What keeps the outside air back while the door is open: a strip curtain stops some 85 % of "
            "it, an air curtain some 70 %");
        beyonds_[door - 1] = list(
            doorControlName("cboDoorBeyond", door).c_str(), entries(kDoorOtherSides),
            [&x, door](int i, const std::string&) { beyondOf(x, door).side = static_cast<DoorOtherSide>(i); },
            "The air on the other side of the door: the outdoor design air of the Regime window, or the "
            "temperature and humidity of an adjacent space (a loading dock, an anteroom, a packing hall)");
        beyonds_[door - 1]->setSideEffect([this, door] { beyondFields(door); });
    }

    const int nameWidth = fontMetrics().horizontalAdvance(QStringLiteral("Forklift battery charger")) + 12;
    for (int i = 0; i < kEquipmentRows; ++i) {
        auto* name = new QLineEdit(this);
        name->setObjectName(QString::fromStdString(indexedName("txtEquipName", i + 1)));
        name->setMaxLength(kEquipmentNameWidth);
        name->setFixedWidth(nameWidth);
        name->setToolTip(
            QStringLiteral("Name of equipment %1 working inside the room: a forklift, a conveyor, "
                           "a charger (at most %2 characters)")
                .arg(i + 1)
                .arg(kEquipmentNameWidth));
        setSpokenName(name, captionOf("txtEquipName"), QStringLiteral("equipment %1").arg(i + 1));
        connect(name, &QLineEdit::textChanged, this, [this, i](const QString& text) {
            session_.document.extras.equipment[i].name = text.toStdString();
            session_.document.projectModified = true;
        });
        names_[i] = name;
    }
    picDefrost_ = makePanel("picDefrost", this);
    picTraffic_ = makePanel("picTraffic", this);
}

void PlantWindow::buildLayout() {
    auto* run = group(QStringLiteral("Plant"), "fraPlant", this);
    auto* runGrid = new FormGrid(run);
    runGrid->addRow(0, captionOf("txtRunTime"), field("txtRunTime"));
    runGrid->addRow(1, captionOf("txtEvapTd"), field("txtEvapTd"));
    runGrid->addRow(2, captionOf("txtFanPower"), field("txtFanPower"));
    runGrid->addRow(3, captionOf("txtFanHours"), field("txtFanHours"));
    runGrid->addRow(4, captionOf("txtPeopleHours"), field("txtPeopleHours"));

    auto* defrost = group(QStringLiteral("Defrost"), "fraDefrost", this);
    auto* defrostGrid = new FormGrid(defrost);
    defrostGrid->addRow(0, captionOf("cboDefrost"), defrost_);
    FormGrid* defrostPanel = FormGrid::inside(picDefrost_);
    defrostPanel->addControl(0, 0, field("txtDefrostPower"));
    defrostPanel->addControl(1, 0, field("txtDefrostCount"));
    defrostPanel->addControl(2, 0, field("txtDefrostMinutes"));
    defrostPanel->addControl(3, 0, field("txtDefrostShare"));
    defrostGrid->addPanel(1,
                          {captionOf("txtDefrostPower"), captionOf("txtDefrostCount"),
                           captionOf("txtDefrostMinutes"), captionOf("txtDefrostShare")},
                          picDefrost_);
    // The captions go with their fields, so no caption stands beside an empty place.
    for (int i = 0; i < defrostGrid->count(); ++i) {
        int row, column, rowSpan, columnSpan;
        defrostGrid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (auto* label = qobject_cast<QLabel*>(defrostGrid->itemAt(i)->widget()); label && row > 0)
            defrostCaptions_.push_back(label);
    }

    auto* doors = group(QStringLiteral("Infiltration"), "fraTraffic", this);
    auto* doorsColumn = new QVBoxLayout(doors);
    auto* doorsGrid = new FormGrid;
    doorsGrid->addRow(0, captionOf("cboInfiltration"), infiltration_);
    doorsGrid->setColumnStretch(2, 1); // the list stands beside its caption
    doorsColumn->addLayout(doorsGrid);
    doorsColumn->addWidget(doorTable());

    auto* equipment = group(QStringLiteral("Equipment in the Room"), "fraEquipment", this);
    auto* equipmentGrid = new FormGrid(equipment);
    equipmentGrid->addCaption(0, 1, captionOf("txtEquipName"));
    equipmentGrid->addCaption(0, 2, captionOf("txtEquipPower"));
    equipmentGrid->addCaption(0, 3, captionOf("txtEquipHours"));
    for (int i = 1; i <= kEquipmentRows; ++i) {
        equipmentGrid->addCaption(i, 0, QString::number(i));
        equipmentGrid->addControl(i, 1, names_[i - 1]);
        equipmentGrid->addControl(i, 2, field(indexedName("txtEquipPower", i)));
        equipmentGrid->addControl(i, 3, field(indexedName("txtEquipHours", i)));
        setSpokenName(field(indexedName("txtEquipPower", i)), captionOf("txtEquipPower"),
                      QStringLiteral("equipment %1").arg(i));
        setSpokenName(field(indexedName("txtEquipHours", i)), captionOf("txtEquipHours"),
                      QStringLiteral("equipment %1").arg(i));
    }

    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    for (QGroupBox* box : {run, defrost})
        left->addWidget(box, 0, Qt::AlignLeft);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(equipment, 0, Qt::AlignLeft);
    right->addStretch();
    // The page scrolls when the frame is smaller than the plant's inputs; the door table,
    // one row per door, takes the page's whole width below the two columns.
    auto* page = new QVBoxLayout(makeScrollPage(this));
    page->setContentsMargins(12, 12, 12, 12);
    page->setSpacing(12);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    columns->addLayout(left);
    columns->addLayout(right);
    columns->addStretch();
    page->addLayout(columns);
    page->addWidget(doors, 0, Qt::AlignLeft);
    page->addStretch();

    // The keyboard walks down the left column, through the equipment rows, then along each
    // door's row.
    std::vector<QWidget*> order{field("txtRunTime"),        field("txtEvapTd"),
                                field("txtFanPower"),       field("txtFanHours"),
                                field("txtPeopleHours"),    defrost_,
                                field("txtDefrostPower"),   field("txtDefrostCount"),
                                field("txtDefrostMinutes"), field("txtDefrostShare")};
    for (int i = 1; i <= kEquipmentRows; ++i)
        for (QWidget* w : {static_cast<QWidget*>(names_[i - 1]),
                           static_cast<QWidget*>(field(indexedName("txtEquipPower", i))),
                           static_cast<QWidget*>(field(indexedName("txtEquipHours", i)))})
            order.push_back(w);
    order.push_back(infiltration_);
    for (int door = 1; door <= kTrafficDoors; ++door) {
        for (const char* name : kDoorNumbers)
            order.push_back(field(doorControlName(name, door)));
        order.push_back(protections_[door - 1]);
        order.push_back(beyonds_[door - 1]);
        for (const char* name : kBeyondNumbers)
            order.push_back(field(doorControlName(name, door)));
    }
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget* PlantWindow::doorTable() {
    FormGrid* table = FormGrid::inside(picTraffic_);
    table->setHorizontalSpacing(6);
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000000 mm")) + 12;
    std::vector<const char*> columns(kDoorNumbers.begin(), kDoorNumbers.end());
    columns.insert(columns.end(), {"cboDoorProtection", "cboDoorBeyond"});
    columns.insert(columns.end(), kBeyondNumbers.begin(), kBeyondNumbers.end());
    // Long captions wrap over their column, as a table's heads do.
    for (size_t c = 0; c < columns.size(); ++c) {
        auto* head = new QLabel(captionOf(columns[c]));
        head->setWordWrap(true);
        head->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        head->setFixedWidth(numberWidth);
        head->setFixedHeight(3 * fontMetrics().lineSpacing());
        table->addWidget(head, 0, static_cast<int>(c) + 1, Qt::AlignLeft | Qt::AlignBottom);
    }
    for (int door = 1; door <= kTrafficDoors; ++door) {
        table->addCaption(door, 0, QString::number(door));
        const QString which = QStringLiteral("door %1").arg(door);
        for (size_t c = 0; c < columns.size(); ++c) {
            const std::string name = doorControlName(columns[c], door);
            QWidget* control = nullptr;
            if (c < kDoorNumbers.size() || c >= kDoorNumbers.size() + 2) {
                control = field(name);
                control->setFixedWidth(numberWidth);
            } else {
                control = c == kDoorNumbers.size() ? protections_[door - 1] : beyonds_[door - 1];
            }
            table->addControl(door, static_cast<int>(c) + 1, control);
            setSpokenName(control, captionOf(columns[c]), which);
        }
    }
    return picTraffic_;
}

// The value the field's rule gives is kept; the field is marked and the status bar says what
// was typed and what is used, until the next edit.
void PlantWindow::showCorrection(NumericField* field, const QString& note) {
    clearCorrection();
    corrected_ = field;
    correction_ = note;
    field->setProperty("corrected", true);
    field->setStyleSheet(QStringLiteral("background-color: #fff2b3;"));
    if (auto* frame = qobject_cast<QMainWindow*>(window())) frame->statusBar()->showMessage(note);
}

void PlantWindow::clearCorrection() {
    if (!corrected_) return;
    corrected_->setProperty("corrected", false);
    corrected_->setStyleSheet(QString());
    corrected_ = nullptr;
    correction_.clear();
    if (auto* frame = qobject_cast<QMainWindow*>(window())) frame->statusBar()->clearMessage();
}

void PlantWindow::defrostFields() {
    const bool shown = defrost_->currentIndex() > 0;
    picDefrost_->setVisible(shown);
    for (QWidget* caption : defrostCaptions_)
        caption->setVisible(shown);
}

// The typed air counts only for an adjacent space: for the outdoor air it stands greyed, and the
// fields show the outdoor design air the door takes; the typed air is kept for a change back.
void PlantWindow::beyondFields(int door) {
    const bool typed = beyonds_[door - 1]->currentIndex() == static_cast<int>(DoorOtherSide::Typed);
    for (const char* name : kBeyondNumbers) {
        NumericField* f = field(doorControlName(name, door));
        f->setEnabled(typed);
        f->showStored();
    }
    showOutdoorAir(door);
}

void PlantWindow::showOutdoorAir() {
    for (int door = 1; door <= kTrafficDoors; ++door)
        showOutdoorAir(door);
}

void PlantWindow::showOutdoorAir(int door) {
    if (beyonds_[door - 1]->currentIndex() != static_cast<int>(DoorOtherSide::Outdoors)) return;
    const SiteClimate& site = session_.derived.site;
    const std::pair<const char*, std::string> shown[] = {
        {kBeyondNumbers[0], shownText(session_.unitSystem, QuantityKind::Temperature, site.outdoorTemp)},
        {kBeyondNumbers[1], shownText(session_.unitSystem, QuantityKind::Percent, site.outdoorHum)}};
    for (const auto& [name, text] : shown) {
        NumericField* f = field(doorControlName(name, door));
        const QSignalBlocker quiet(f); // shown, not stored
        f->setText(QString::fromStdString(text));
    }
}

void PlantWindow::trafficFields() {
    picTraffic_->setVisible(infiltration_->currentIndex() == 1);
}

Status PlantWindow::refreshFromRecord() {
    clearCorrection();
    const ProjectExtras& x = session_.document.extras;
    for (auto [list, index] : {std::pair{defrost_, static_cast<int>(x.defrostMethod)},
                               std::pair{infiltration_, x.doorTraffic ? 1 : 0}})
        if (Status selected = list->selectIndex(index); !selected) return selected;
    const auto doors = x.trafficDoors();
    for (int door = 1; door <= kTrafficDoors; ++door) {
        const TrafficDoor& d = doors[door - 1];
        if (Status selected = protections_[door - 1]->selectIndex(static_cast<int>(d.protection)); !selected)
            return selected;
        if (Status selected = beyonds_[door - 1]->selectIndex(static_cast<int>(d.beyond.side)); !selected)
            return selected;
    }
    for (const InputField& input : plantFields())
        field(input.name)->showStored();
    showOutdoorAir();
    // A name written longer than the box takes into a project file by hand shows cut, but is
    // kept whole until the user types into its box.
    for (int i = 0; i < kEquipmentRows; ++i) {
        const QSignalBlocker quiet(names_[i]);
        names_[i]->setText(QString::fromStdString(x.equipment[i].name));
    }
    return {};
}

} // namespace kelvara
