#include "windows/enclosures_window.h"

#include "entry/indexed_object_name.h"
#include "entry/pick_list_fill.h"
#include "entry/spoken_name.h"

#include <QApplication>
#include <QVBoxLayout>
#include <limits>

#include "calc/room_geometry.h"
#include "services/messages.h"
#include "views/input_captions.h"
#include "views/insulation_detail.h"
#include "windows/column_grid.h"
#include "windows/room_sketch.h"
#include "entry/scroll_page.h"

namespace kelvara {

namespace {

constexpr int kHelpTopic = 141;

// Rows of the wall block; the ceiling and floor block repeats the last four of its kind.
enum WallRow { Headings, Orientation, Height, Length, Insulation, Layers, Type, Glass, Adjacent, WallRows };
// The control of each row below the headings, whose caption the row shows.
constexpr const char* kWallRowControls[] = {"cboWallOrient",   "txtWallHeight", "txtWallLength",
                                            "cboIsolName",     "txtIsolCount",  "cboIntPos",
                                            "txtGlassPercent", "txtIntTemp"};
// Columns: the row captions, then walls 1 to 4, then walls 5 and 6 inside picL.
constexpr int kCaptionColumn = 0;
constexpr int kWall5Column = 5;
constexpr int kLastColumn = 6;

// The heading of a surface's column; walls 5 and 6 share theirs below two headings.
QString columnName(int surface) {
    if (surface == 0) return QStringLiteral("Walls 5 and 6");
    if (surface == 5) return QStringLiteral("Ceiling");
    if (surface == 6) return QStringLiteral("Floor");
    return QStringLiteral("Wall %1").arg(surface);
}

QString caption(const char* control) {
    return QString::fromUtf8(inputCaption(control));
}

QString caption(int row) {
    return caption(kWallRowControls[row - Orientation]);
}

QString words(int surface) {
    return QString::fromStdString(surfaceWords(surface));
}

bool isOneOf(const std::string& entry, std::initializer_list<const char*> texts) {
    for (const char* t : texts)
        if (entry == t) return true;
    return false;
}

} // namespace

EnclosuresWindow::EnclosuresWindow(Session& session, PickListSource& isol, QWidget* parent)
    : DocumentWindow(session, "frm1", "Enclosures", kHelpTopic, parent), isol_(isol) {
    ColumnGrid grid(makeScrollPage(this));
    buildWallBlock(grid);
    buildCeilingFloorBlock(grid, WallRows + 1);
    // Walls 5 and 6 only show values in their own columns; their lists span both.
    grid.shareColumns(1, kWall5Column - 1,
                      ColumnGrid::columnWidth(this, QStringLiteral("External (medium)")));
    grid.shareColumns(kWall5Column, kLastColumn, ColumnGrid::columnWidth(this, QStringLiteral("North-West")));

    wallOrient_->setEntries(lists::orientation);
    for (int s = 0; s < kSurfaces; ++s)
        intPos_[s]->setEntries(lists::surfaceType(s));
    roomConstr_->setEntries(lists::roomConstruction);
    roomLayout_->setEntries(lists::layout);
    showPickLists(this, isol_, {isolName_.begin(), isolName_.end()});
    showInsulationDetails();
    grid.orderTabs();
}

NumericField* EnclosuresWindow::numericField(const std::string& name, QWidget* parent) {
    return new NumericField(session_, *findInputField(name), parent);
}

ListField* EnclosuresWindow::listField(const QString& name, QWidget* parent, ListField::Store store) {
    return new ListField(session_, name, std::move(store), parent);
}

void EnclosuresWindow::buildWallBlock(ColumnGrid& grid) {
    ProjectRecord& r = session_.document.record;
    QWidget* host = grid.widget();
    for (int wall = 1; wall <= 6; ++wall)
        grid.addHeading(Headings, wall, QStringLiteral("Wall %1").arg(wall));
    for (int row = Orientation; row < WallRows; ++row)
        grid.addCaption(row, kCaptionColumn, caption(row));

    // Walls 5 and 6 below their headings; a rectangular room hides them.
    ColumnGrid l =
        grid.addPanel(QStringLiteral("picL"), Orientation, kWall5Column, WallRows - Orientation, 2);
    picL_ = l.widget();
    auto inL = [](int row) { return row - Orientation; };

    wallOrient_ = listField(QStringLiteral("cboWallOrient"), host,
                            [&r](int i, const std::string&) { r.wallOrient = static_cast<int16_t>(i); });
    wallOrient_->setSideEffect([this] { showWallOrientations(); });
    wallOrient_->setToolTip(
        QStringLiteral("The direction wall 1 faces; the other walls follow round the room"));
    setSpokenName(wallOrient_, caption(Orientation), columnName(1));
    grid.add(wallOrient_, Orientation, 1);
    for (int wall = 2; wall <= 6; ++wall) {
        const QString name = indexed("lblWallOrient", wall);
        orientLabel_[wall] = wall <= 4 ? grid.addValueLabel(Orientation, wall, name)
                                       : l.addValueLabel(inL(Orientation), wall - 5, name);
    }

    wallHeight_ = numericField("txtWallHeight", host);
    wallHeight_->setSideEffect([this] {
        for (int wall = 2; wall <= 6; ++wall)
            heightLabel_[wall]->setText(wallHeight_->text());
        return true;
    });
    setSpokenName(wallHeight_, caption(Height), columnName(1));
    grid.add(wallHeight_, Height, 1);
    for (int wall = 2; wall <= 6; ++wall) {
        const QString name = indexed("lblWallHeight", wall);
        heightLabel_[wall] =
            wall <= 4 ? grid.addValueLabel(Height, wall, name) : l.addValueLabel(inL(Height), wall - 5, name);
    }

    for (int wall = 1; wall <= 4; ++wall) {
        length_[wall] = numericField(indexedName(wall <= 2 ? "txtWallLength" : "txtLWallLength", wall), host);
        setSpokenName(length_[wall], caption(Length), columnName(wall));
        grid.add(length_[wall], Length, wall);
    }
    for (int wall = 1; wall <= 2; ++wall)
        length_[wall]->setSideEffect([this, wall] {
            if (rectangular()) length_[wall + 2]->setTextAndStore(length_[wall]->text());
            return showDerivedLength(wall + 4);
        });
    for (int wall = 3; wall <= 4; ++wall)
        length_[wall]->setSideEffect([this, wall] { return showDerivedLength(wall + 2); });
    for (int wall = 5; wall <= 6; ++wall)
        lengthLabel_[wall] = l.addValueLabel(inL(Length), wall - 5, indexed("lblWallLength", wall));

    // Surface rows: walls 1 to 4 in their columns, walls 5 and 6 (surface 0) across picL.
    for (int row = Insulation; row < WallRows; ++row)
        for (int surface : {1, 2, 3, 4, 0}) {
            QWidget* control = surfaceControl(row, surface, host);
            if (surface == 0)
                l.add(control, inL(row), 0, 2);
            else
                grid.add(control, row, surface);
        }
}

QWidget* EnclosuresWindow::surfaceControl(int row, int s, QWidget* host) {
    QWidget* control = newSurfaceControl(row, s, host);
    setSpokenName(control, caption(row), columnName(s));
    return control;
}

QWidget* EnclosuresWindow::newSurfaceControl(int row, int s, QWidget* host) {
    ProjectRecord& r = session_.document.record;
    switch (row) {
    case Insulation:
        isolName_[s] = listField(indexed("cboIsolName", s), host, [&r, s](int, const std::string& text) {
            r.isolName[s] = fixedText(text, kIsolNameWidth);
        });
        isolName_[s]->setSideEffect([this, s] { lookUpInsulation(s); });
        isolName_[s]->setToolTip(
            QStringLiteral("Insulation material of %1, from the insulation table").arg(words(s)));
        return isolName_[s];
    case Layers:
        return isolCount_[s] = numericField(indexedName("txtIsolCount", s), host);
    case Type:
        intPos_[s] = listField(indexed("cboIntPos", s), host,
                               [&r, s](int i, const std::string&) { r.intPos[s] = static_cast<int16_t>(i); });
        intPos_[s]->setSideEffect([this, s] { showSurfaceType(s); });
        intPos_[s]->setToolTip(
            QStringLiteral("What lies beyond %1, inside the building or outside").arg(words(s)));
        return intPos_[s];
    case Glass:
        return glassPercent_[s] = numericField(indexedName("txtGlassPercent", s), host);
    default:
        return intTemp_[s] = numericField(indexedName("txtIntTemp", s), host);
    }
}

void EnclosuresWindow::buildCeilingFloorBlock(ColumnGrid& grid, int firstRow) {
    ProjectRecord& r = session_.document.record;
    QWidget* host = grid.widget();
    grid.addGap(firstRow - 1);
    const int headings = firstRow, insulation = firstRow + 1, layers = firstRow + 2, type = firstRow + 3,
              adjacent = firstRow + 4, heater = firstRow + 5;
    grid.addHeading(headings, 1, columnName(5));
    grid.addHeading(headings, 2, columnName(6));
    // The rows of the wall block without the glass percentage, which walls alone have.
    const std::pair<int, int> rows[] = {
        {Insulation, insulation}, {Layers, layers}, {Type, type}, {Adjacent, adjacent}};
    for (auto [kind, row] : rows) {
        grid.addCaption(row, kCaptionColumn, caption(kind));
        for (int surface = 5; surface <= 6; ++surface)
            grid.add(surfaceControl(kind, surface, host), row, surface - 4);
    }
    // The heater temperature belongs to the floor alone: it stands below the floor column.
    heaterCaption_ = grid.addCaption(heater, 2, caption("txtHeaterTemp"));
    heaterCaption_->setObjectName(QStringLiteral("lblHeaterTemp"));
    heaterTemp_ = numericField("txtHeaterTemp", host);
    setSpokenName(heaterTemp_, heaterCaption_->text(), columnName(6));
    grid.add(heaterTemp_, heater + 1, 2);

    // The room as a whole, right of the ceiling and floor columns.
    const QLabel* configuration = grid.addCaption(insulation, 3, caption("cboRoomLayout"));
    roomLayout_ = listField(QStringLiteral("cboRoomLayout"), host,
                            [&r](int i, const std::string&) { r.roomLayout = static_cast<int16_t>(i); });
    roomLayout_->setSideEffect([this] { switchLayout(); });
    roomLayout_->setToolTip(QStringLiteral("Plan of the room: a rectangle, or an L closed by walls 5 and 6"));
    setSpokenName(roomLayout_, configuration->text());
    grid.add(roomLayout_, layers, 3);
    const QLabel* construction = grid.addCaption(type, 3, caption("cboRoomConstr"));
    roomConstr_ = listField(QStringLiteral("cboRoomConstr"), host,
                            [&r](int i, const std::string&) { r.roomConstr = static_cast<int16_t>(i); });
    roomConstr_->setToolTip(QStringLiteral("How heavily the room is built: light, average or heavy"));
    setSpokenName(roomConstr_, construction->text());
    grid.add(roomConstr_, adjacent, 3);

    sketch_ = new RoomSketch(host);
    grid.layout()->addWidget(sketch_, headings, 4, heater + 2 - headings, kLastColumn - 3);
}

void EnclosuresWindow::FillIsolLists() {
    fillPickLists(this, isol_, {isolName_.begin(), isolName_.end()});
    showInsulationDetails();
}

void EnclosuresWindow::showInsulationDetails() {
    const UnitSystem units = session_.unitSystem;
    auto detailOf = [this, units](const std::string& name) -> std::string {
        if (name == topEntry(ReferenceTable::Isol) || isol_.detached()) return {};
        const auto props = isol_.lookupInsulation(name);
        return props ? insulationDetail(props.value(), units) : std::string();
    };
    for (ListField* list : isolName_)
        list->setEntryDetails(detailOf);
}

bool EnclosuresWindow::rectangular() const {
    return roomLayout_->currentEntry() == "Rectangular";
}

void EnclosuresWindow::showWallOrientations() {
    for (int wall = 2; wall <= 6; ++wall)
        orientLabel_[wall]->setText(
            QString::fromStdString(std::string(wallOrientation(session_.document.record, wall))));
}

void EnclosuresWindow::switchLayout() {
    const bool rect = rectangular();
    if (rect) {
        length_[3]->setTextAndStore(length_[1]->text());
        length_[4]->setTextAndStore(length_[2]->text());
    }
    length_[3]->setEnabled(!rect);
    length_[4]->setEnabled(!rect);
    sketch_->setLShaped(!rect);
    picL_->setVisible(!rect);
}

bool EnclosuresWindow::showDerivedLength(int wall) {
    const ProjectRecord& r = session_.document.record;
    const int64_t length = int64_t{r.wallLength[wall - 4]} - int64_t{r.lWallLength[wall - 2]};
    if (length < std::numeric_limits<int32_t>::min() || length > std::numeric_limits<int32_t>::max())
        return false;
    lengthLabel_[wall]->setText(QString::fromStdString(
        shownText(session_.unitSystem, QuantityKind::Length, static_cast<double>(length))));
    return true;
}

void EnclosuresWindow::showSurfaceType(int surface) {
    const std::string type = intPos_[surface]->currentEntry();
    intTemp_[surface]->setVisible(isOneOf(type, {"Internal", "Internal (opaque)", "Internal (glass)"}));
    if (surface <= 4)
        glassPercent_[surface]->setVisible(isOneOf(type, {"Internal (glass)", "External (glass)"}));
    if (surface == 6) {
        const bool heater = type == "External (heater)";
        heaterCaption_->setVisible(heater);
        heaterTemp_->setVisible(heater);
    }
}

void EnclosuresWindow::lookUpInsulation(int surface) {
    const std::string name = isolName_[surface]->currentEntry();
    InsulationProps& props = session_.derived.surfaceInsulation[surface];
    lookupFailure_ = {};
    session_.referenceUnavailable[0] = showsUnavailableName({isolName_.begin(), isolName_.end()}, isol_);
    if (name == topEntry(ReferenceTable::Isol)) {
        props = {};
        isolCount_[surface]->hide();
        return;
    }
    if (isol_.detached()) { // the name is kept; its values are missing
        props = {};
        isolCount_[surface]->show();
        return;
    }
    auto found = isol_.lookupInsulation(name);
    if (!found) {
        props = {};
        lookupFailure_ = Failure{found.error()};
        if (!refreshing_) showWarning(this, QString::fromStdString(found.error()));
        return;
    }
    props = found.value();
    isolCount_[surface]->show();
}

Status EnclosuresWindow::refreshFromRecord() {
    const ProjectRecord& r = session_.document.record;
    showInsulationDetails(); // in the units now shown
    refreshing_ = true;
    auto done = [this](Status s) {
        refreshing_ = false;
        return s;
    };
    auto selectName = [this](int surface, const std::string& name) {
        selectStoredName(*isolName_[surface], isol_, name);
        return lookupFailure_;
    };

    if (Status s = selectName(0, r.isolName[0]); !s) return done(s);
    if (Status s = intPos_[0]->selectIndex(r.intPos[0]); !s) return done(s);
    if (Status s = roomLayout_->selectIndex(r.roomLayout); !s) return done(s);
    if (Status s = roomConstr_->selectIndex(r.roomConstr); !s) return done(s);
    if (Status s = wallOrient_->selectIndex(r.wallOrient); !s) return done(s);
    isolCount_[0]->showStored();
    glassPercent_[0]->showStored();
    wallHeight_->showStored();
    for (int wall = 1; wall <= 4; ++wall)
        length_[wall]->showStored();
    intTemp_[0]->showStored();
    heaterTemp_->showStored();
    for (int s = 1; s < kSurfaces; ++s) {
        if (Status st = selectName(s, r.isolName[s]); !st) return done(st);
        if (Status st = intPos_[s]->selectIndex(r.intPos[s]); !st) return done(st);
        isolCount_[s]->showStored();
        intTemp_[s]->showStored();
    }
    for (int wall = 1; wall <= 4; ++wall)
        glassPercent_[wall]->showStored();
    return done({});
}

} // namespace kelvara
