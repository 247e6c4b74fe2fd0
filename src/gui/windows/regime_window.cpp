/*
 * Builds the Regime window from the input table, four lists and two check boxes, lays them out in
 * a left column and a right part, and shows or hides panels to match the choices. Each list's side
 * effect runs one switch: the atmosphere picks the air or the gas panels, the door rule shows the
 * vestibule sizes, and the city or hemisphere sets session_.derived.site and its caption.
 * refreshFromRecord selects the city first with refreshing_ set, so a failed look-up is kept in
 * cityLookup_ rather than shown. It then selects the other lists and checks both boxes' stored 0
 * or 1, and writes the fields in kRefreshOrder.
 */
#include "windows/regime_window.h"

#include "entry/pick_list_fill.h"
#include "project/invalid_choice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "refdb/default_climate.h"
#include "services/messages.h"
#include "views/input_captions.h"
#include "windows/form_grid.h"

namespace kelvara {

namespace {

// Passed to DocumentWindow as the window's help topic.
constexpr int kHelpTopic = 143;
// Doors entries from here on are vestibules, whose air exchange depends on the door size.
constexpr int kFirstVestibule = 4;
constexpr int kCityListWidth = 22; // characters shown of a city name
constexpr double kFontPoints = 8.25;

// Regime fields in the order the record is written into them: plain numbers first, then
// the temperatures, air flows and lengths.
const char* const kRefreshOrder[] = {"txtPeople",   "txtOpenTime",  "txtVentRate",   "txtRoomHum",
                                     "txtRoomOxyg", "txtMiscGains", "txtSafety",     "txtLights",
                                     "txtMotors",   "txtRoomTemp",  "txtGasTemp",    "txtGroundTemp",
                                     "txtGasRate",  "txtSanNorm",   "txtDoorHeight", "txtDoorWidth"};

// The order the keyboard walks through the controls, as they stand: down the left column,
// then the right part, each row from left to right.
const char* const kTabOrder[] = {
    "txtRoomTemp",   "cboRoomAmb",   "txtRoomHum",    "txtVentRate", "chkSanNorm", "txtGasRate",
    "txtGasTemp",    "txtRoomOxyg",  "txtGroundTemp", "cboCityName", "cboUtopia",  "cboDoors",
    "txtDoorHeight", "txtDoorWidth", "txtOpenTime",   "txtPeople",   "txtSanNorm", "txtLights",
    "txtMotors",     "chkMiscDet",   "txtMiscGains",  "txtSafety"};

// A bare named container; FormGrid::inside later lays the grouped fields out within it, so one
// setVisible hides the whole group.
QWidget* makePanel(const char* name, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

// Shown and hidden controls keep their place, so nothing around them moves.
void keepPlaceWhenHidden(QWidget* widget) {
    // sizePolicy() returns a copy, so the flag is set on that copy and written back; setting it on
    // the return value alone would change nothing.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// A check box shows 0 or 1 only; a file may hold anything.
Status checkBoxValue(int16_t value, const char* caption, const char* recordField) {
    // A stored 2, for example, in miscDetailed makes refreshFromRecord stop with this failure
    // before the check box shows it.
    if (value == 0 || value == 1) return {};
    return invalidCheckBoxValue(caption, recordField, value);
}

// Looks the caption up by control name in the input captions, read as UTF-8.
QString caption(const char* control) {
    return QString::fromUtf8(inputCaption(control));
}

} // namespace

// The font is set before the controls are built, because buildControls sizes the numeric fields
// from fontMetrics(); the city list is filled last, once it exists.
RegimeWindow::RegimeWindow(Session& session, PickListSource& cities, QWidget* parent)
    : DocumentWindow(session, QStringLiteral("frm3"), QStringLiteral("Regime"), kHelpTopic, parent),
      cities_(cities) {
    // The font of the program's document windows; the long captions need the room.
    QFont f = font();
    f.setPointSizeF(kFontPoints);
    setFont(f);
    buildControls();
    buildLayout();
    showPickLists(this, cities_, {cityName_});
}

void RegimeWindow::buildControls() {
    ProjectRecord& record = session_.document.record;
    // Every field gets the same width: the text "000 changes/24h" in the window's font plus 12
    // pixels of room.
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("000 changes/24h")) + 12;
    // Only the inputs of the Regime window become fields; field() finds them by name with at(), so
    // a name missing here throws there.
    for (const InputField& input : inputFields()) {
        if (input.window != InputWindow::Regime) continue;
        auto* field = new NumericField(session_, input, this);
        field->setFixedWidth(fieldWidth);
        fields_[input.name] = field;
    }

    // Builds a list whose store writes the chosen entry into the record and whose side effect
    // calls the given switch through a member pointer.
    auto list = [this](const char* name, const std::vector<std::string>& entries, ListField::Store store,
                       void (RegimeWindow::*effect)()) {
        auto* l = new ListField(session_, QString::fromLatin1(name), std::move(store), this);
        l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        l->setEntries(entries);
        l->setSideEffect([this, effect] { (this->*effect)(); });
        return l;
    };
    roomAmb_ = list(
        "cboRoomAmb", lists::atmosphere,
        [&record](int i, const std::string&) { record.roomAmb = static_cast<int16_t>(i); },
        &RegimeWindow::atmosphereSwitch);
    doors_ = list(
        "cboDoors", lists::doors,
        [&record](int i, const std::string&) { record.doors = static_cast<int16_t>(i); },
        &RegimeWindow::doorFields);
    utopia_ = list(
        "cboUtopia", lists::hemisphere,
        [&record](int i, const std::string&) { record.hemisphere = static_cast<int16_t>(i); },
        &RegimeWindow::hemisphereClimate);
    // Starts empty; showPickLists fills it from the city source, and the store keeps the chosen
    // text cut or padded to kCityNameWidth.
    cityName_ = list(
        "cboCityName", {},
        [&record](int, const std::string& text) { record.cityName = fixedText(text, kCityNameWidth); },
        &RegimeWindow::cityClimate);
    // The city list's width follows kCityListWidth characters, not its longest entry, so a long
    // name cannot widen the column.
    cityName_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cityName_->setMinimumContentsLength(kCityListWidth);
    roomAmb_->setToolTip(
        QStringLiteral("Whether the room holds ordinary air or a controlled gas atmosphere"));
    doors_->setToolTip(QStringLiteral("How the doors are opened and what keeps the outside air back"));
    cityName_->setToolTip(QStringLiteral("The site, whose summer climate comes from the city table"));
    utopia_->setToolTip(
        QStringLiteral("The hemisphere whose default climate applies when no city is chosen"));
    utopia_->setAccessibleName(caption("cboUtopia"));

    miscDet_ = new CheckField(session_, QStringLiteral("chkMiscDet"), QStringLiteral("Detailed"),
                              record.miscDetailed, this);
    miscDet_->setSideEffect([this] { serviceSwitch(); });
    miscDet_->setToolTip(
        QStringLiteral("Enter the service heat gains in detail rather than as a percentage"));
    sanNormOn_ = new CheckField(session_, QStringLiteral("chkSanNorm"), QStringLiteral("Minimum Rate"),
                                record.sanNormOn, this);
    // The minimum-rate field is shown only while its box is checked.
    sanNormOn_->setSideEffect([this] { field("txtSanNorm")->setVisible(sanNormOn_->isChecked()); });
    sanNormOn_->setToolTip(QStringLiteral("Give every person working inside a minimum rate of outside air"));

    picAir_ = makePanel("picAir", this);
    picGas_ = makePanel("picGas", this);
    picDoors_ = makePanel("picDoors", this);
    picOccup_ = makePanel("picOccup", this);
    fraMiscGains_ = new QGroupBox(QStringLiteral("Service Heat Gains"), this);
    fraMiscGains_->setObjectName(QStringLiteral("fraMiscGains"));
    lblUtopiaDef_ = new QLabel(QStringLiteral("default parameters"), this);
    // Built from the text's data and size, so its length comes from the size, not from a
    // terminating zero.
    lblDoorsByTraffic_ = new QLabel(QString::fromUtf8(kDoorsByTrafficInUse.data(),
                                                      static_cast<int>(kDoorsByTrafficInUse.size())),
                                    this);
    lblDoorsByTraffic_->setObjectName(QStringLiteral("lblDoorsByTraffic"));
    lblDoorsByTraffic_->setToolTip(
        QStringLiteral("The infiltration is counted by the doors of the Plant window; the door rule "
                       "chosen here is kept and counts again once the Plant window goes back to it"));
    // Stays hidden until doorFields finds doorTraffic set in the project's extras.
    lblDoorsByTraffic_->hide();
    lblUtopiaDef_->setObjectName(QStringLiteral("lblUtopiaDef"));
    lblCityClimate_ = new QLabel(this);
    lblCityClimate_->setObjectName(QStringLiteral("lblCityClimate"));
    lblCityClimate_->setToolTip(
        QStringLiteral("The city's summer design air from the city table, as the calculation uses it"));
    lblCityClimate_->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void RegimeWindow::buildLayout() {
    // The panel rows follow from their caption counts: air takes rows 2 to 4 (its third row is the
    // check box, with no caption), gas rows 5 to 7, so the ground temperature sits on row 8.
    auto* left = new FormGrid;
    left->addRow(0, caption("txtRoomTemp"), field("txtRoomTemp"));
    left->addRow(1, caption("cboRoomAmb"), roomAmb_);
    FormGrid* air = FormGrid::inside(picAir_);
    air->addControl(0, 0, field("txtRoomHum"));
    air->addControl(1, 0, field("txtVentRate"));
    air->addControl(2, 0, sanNormOn_);
    left->addPanel(2, {caption("txtRoomHum"), caption("txtVentRate"), {}}, picAir_);
    FormGrid* gas = FormGrid::inside(picGas_);
    gas->addControl(0, 0, field("txtGasRate"));
    gas->addControl(1, 0, field("txtGasTemp"));
    gas->addControl(2, 0, field("txtRoomOxyg"));
    left->addPanel(5, {caption("txtGasRate"), caption("txtGasTemp"), caption("txtRoomOxyg")}, picGas_);
    left->addRow(8, caption("txtGroundTemp"), field("txtGroundTemp"));

    auto* site = new FormGrid;
    site->addRow(0, caption("cboCityName"), cityName_);
    site->addControl(0, 2, utopia_);
    // Both labels share row 1, columns 1 and 2; showClimateOf keeps only one visible.
    site->addControl(1, 1, lblUtopiaDef_, 2);
    site->addControl(1, 1, lblCityClimate_, 2); // in the same place: one of the two is shown
    site->setColumnStretch(3, 1);

    auto* service = new FormGrid(fraMiscGains_);
    FormGrid* doors = FormGrid::inside(picDoors_);
    doors->addControl(0, 0, doors_, 2);
    doors->addControl(0, 0, lblDoorsByTraffic_, 2); // in the same place: one of the two is shown
    doors->addControl(1, 0, field("txtDoorHeight"), 2);
    doors->addControl(2, 0, field("txtDoorWidth"), 2);
    // The open time belongs to the doors and hides with them, caption and all.
    doors->addRow(3, caption("txtOpenTime"), field("txtOpenTime"));
    doors->setColumnStretch(2, 1);
    // The door panel has four captions and takes rows 0 to 3, occupancy rows 4 to 6, so the motors
    // go on row 7.
    service->addPanel(0, {caption("cboDoors"), caption("txtDoorHeight"), caption("txtDoorWidth"), {}},
                      picDoors_);
    FormGrid* occupancy = FormGrid::inside(picOccup_);
    occupancy->addControl(0, 0, field("txtPeople"));
    occupancy->addControl(1, 0, field("txtSanNorm"));
    occupancy->addControl(2, 0, field("txtLights"));
    service->addPanel(4, {caption("txtPeople"), caption("txtSanNorm"), caption("txtLights")}, picOccup_);
    service->addRow(7, caption("txtMotors"), field("txtMotors"));

    auto* totals = new FormGrid;
    totals->addControl(0, 0, miscDet_, 2);
    lblMiscGains_ = totals->addRow(1, caption("txtMiscGains"), field("txtMiscGains"));
    lblMiscGains_->setObjectName(QStringLiteral("lblMiscGains"));
    totals->addRow(2, caption("txtSafety"), field("txtSafety"));
    // The two percentages line up with the fields inside the frame above them.
    fraMiscGains_->ensurePolished();
    const int frameInset = fraMiscGains_->contentsMargins().left() + service->contentsMargins().left();
    totals->setColumnMinimumWidth(0, frameInset + service->columnWidthHint(0));
    totals->setColumnStretch(2, 1);

    auto* leftColumn = new QVBoxLayout;
    leftColumn->addLayout(left);
    leftColumn->addStretch();
    auto* rightPart = new QVBoxLayout;
    rightPart->setSpacing(12);
    rightPart->addLayout(site);
    rightPart->addWidget(fraMiscGains_, 0, Qt::AlignLeft);
    rightPart->addLayout(totals);
    rightPart->addStretch();
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(24);
    columns->addLayout(leftColumn);
    columns->addLayout(rightPart);
    columns->addStretch();

    // These are every widget the switches show or hide; keeping their size stops the neighbouring
    // controls from moving when they toggle.
    for (QWidget* w : std::initializer_list<QWidget*>{
             picAir_, picGas_, picDoors_, picOccup_, fraMiscGains_, sanNormOn_, utopia_, lblUtopiaDef_,
             lblCityClimate_, lblMiscGains_, field("txtMiscGains"), field("txtSanNorm"), field("txtDoorHeight"),
             field("txtDoorWidth"), field("txtOpenTime")})
        keepPlaceWhenHidden(w);
    lblUtopiaDef_->hide(); // until a default climate is shown
    lblCityClimate_->hide(); // until a city is chosen

    // Links each neighbouring pair of names in kTabOrder, found by object name, so the keyboard
    // follows the array from first to last.
    QWidget* previous = nullptr;
    for (const char* name : kTabOrder) {
        auto* next = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
}

// Refills from the city source only; selecting the project's city again is left to
// refreshFromRecord.
void RegimeWindow::fillCityList() {
    fillPickLists(this, cities_, {cityName_});
}

void RegimeWindow::atmosphereSwitch() {
    // Only the first atmosphere entry counts as ordinary air; it shows the air, door and occupancy
    // panels, and any other entry shows the gas panel instead.
    const bool ambientAir = roomAmb_->currentEntry() == lists::atmosphere[0];
    picAir_->setVisible(ambientAir);
    picDoors_->setVisible(ambientAir);
    picOccup_->setVisible(ambientAir);
    picGas_->setVisible(!ambientAir);
}

void RegimeWindow::doorFields() {
    // While the Plant window's doors by traffic count the infiltration the door rule is kept
    // but stands aside, so the list never says "(none)" for doors that are counted.
    const bool traffic = session_.document.extras.doorTraffic;
    doors_->setVisible(!traffic);
    lblDoorsByTraffic_->setVisible(traffic);
    // Entries from index 4 are vestibules: entry 3 hides height, width and open time, entry 4
    // shows them; while doors are counted by traffic they are hidden whatever the index.
    const bool vestibule = !traffic && doors_->currentIndex() >= kFirstVestibule;
    for (const char* name : {"txtDoorHeight", "txtDoorWidth", "txtOpenTime"})
        field(name)->setVisible(vestibule);
}

void RegimeWindow::serviceSwitch() {
    // Detailed gains show the service frame and the minimum-rate box; otherwise the single
    // percentage and its caption stand in their place.
    const bool detailed = miscDet_->isChecked();
    fraMiscGains_->setVisible(detailed);
    sanNormOn_->setVisible(detailed);
    lblMiscGains_->setVisible(!detailed);
    field("txtMiscGains")->setVisible(!detailed);
}

void RegimeWindow::cityClimate() {
    const std::string city = cityName_->currentEntry();
    // Slot 2 of the session's referenceUnavailable records whether the shown city name is
    // unavailable in the city source.
    session_.referenceUnavailable[2] = showsUnavailableName({cityName_}, cities_);
    // Without a city, or with the city table unreadable (the name is kept), the results use
    // the default climate.
    if (city == kDefaultCity || cities_.detached()) {
        applyDefaultClimate();
        showClimateOf(false);
        return;
    }
    // On a failed look-up the site climate and its caption stay as they were; the error is kept
    // for refreshFromRecord and shown as a warning only outside a refresh.
    auto climate = cities_.lookupCity(city);
    if (!climate) {
        cityLookup_ = Failure{climate.error()};
        if (!refreshing_) showWarning(this, QString::fromStdString(climate.error()));
        return;
    }
    // A found city becomes the calculation's site climate and replaces the hemisphere list with
    // the city's caption.
    session_.derived.site = *climate;
    lblCityClimate_->setText(QString::fromStdString(climateCaption(*climate)));
    showClimateOf(true);
}

void RegimeWindow::showClimateOf(bool city) {
    // The hemisphere list and default caption stand together, opposite the city caption.
    utopia_->setVisible(!city);
    lblUtopiaDef_->setVisible(!city);
    lblCityClimate_->setVisible(city);
}

void RegimeWindow::hemisphereClimate() {
    // A hemisphere change counts only while the default climate is in use; with a city chosen its
    // climate stays.
    if (cityName_->currentEntry() == kDefaultCity || cities_.detached()) applyDefaultClimate();
}

void RegimeWindow::applyDefaultClimate() {
    // currentIndex() is -1 while the list has no selection.
    const int hemisphere = utopia_->currentIndex();
    if (hemisphere < 0) return; // no hemisphere chosen yet: the climate stays as it is
    session_.derived.site = defaultClimate(hemisphere);
    lblUtopiaDef_->setText(QString::fromStdString(defaultClimateCaption(hemisphere)));
}

Status RegimeWindow::refreshFromRecord() {
    const ProjectRecord& record = session_.document.record;
    // cityLookup_ is cleared first so an earlier failure does not end this run; refreshing_ turns
    // a failed city look-up into a returned status instead of a warning.
    refreshing_ = true;
    cityLookup_ = {};
    selectStoredName(*cityName_, cities_, record.cityName);
    refreshing_ = false;
    // A failed city look-up ends the run here, before the other lists, boxes and fields are shown.
    if (!cityLookup_) return cityLookup_;
    // Hemisphere, atmosphere and door rule are selected in that order; the first one whose stored
    // index is refused ends the run with its status.
    for (auto [list, index] : {std::pair{utopia_, record.hemisphere}, std::pair{roomAmb_, record.roomAmb},
                               std::pair{doors_, record.doors}}) {
        if (Status selected = list->selectIndex(index); !selected) return selected;
    }
    // Each box's stored value is checked before it is shown, so a value other than 0 or 1 never
    // reaches it.
    if (Status s = checkBoxValue(record.miscDetailed, "Detailed", "miscDetailed"); !s) return s;
    miscDet_->showStored();
    if (Status s = checkBoxValue(record.sanNormOn, "Minimum Rate", "sanNormOn"); !s) return s;
    sanNormOn_->showStored();
    for (const char* name : kRefreshOrder)
        field(name)->showStored();
    // Run last so the door controls match both the door rule just selected and the extras'
    // doorTraffic flag.
    doorFields();
    return {};
}

} // namespace kelvara
