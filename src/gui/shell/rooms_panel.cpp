#include "shell/rooms_panel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/room_commands.h"
#include "units/measure.h"
#include "views/refresh_record.h"

namespace kelvara {

namespace {
QString shown(double stored, Measure measure, UnitSystem units) {
    return QString::fromStdString(valueWithUnit(stored, measure, units));
}

QTreeWidget* makeList(const QString& name, const QStringList& headings, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels(headings);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < headings.size(); ++c)
        list->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return list;
}

bool sameRoom(const FacilityRoom& a, const FacilityRoom& b) {
    return a.name == b.name && a.record == b.record && a.extras == b.extras;
}
} // namespace

RoomsPanel::RoomsPanel(Session& session, FacilityDocument& rooms, const ReferenceLists& lists,
                       RoomCommands& commands, QWidget* parent)
    : QDockWidget(QStringLiteral("Rooms"), parent), session_(session), rooms_(rooms), lists_(lists),
      commands_(commands) {
    setObjectName(QStringLiteral("dckRooms"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    roomList_ =
        makeList(QStringLiteral("lstRooms"),
                 {QStringLiteral("Room"), QStringLiteral("Set-point"), QStringLiteral("Capacity")}, body);
    roomList_->setAccessibleName(QStringLiteral("Rooms"));
    spaceList_ =
        makeList(QStringLiteral("lstSpaces"),
                 {QStringLiteral("Space"), QStringLiteral("Temperature"), QStringLiteral("RH")}, body);
    spaceList_->setAccessibleName(QStringLiteral("Spaces"));
    auto* spacesLabel = new QLabel(QStringLiteral("&Spaces around the rooms"), body);
    spacesLabel->setBuddy(spaceList_);
    layout->addWidget(roomList_, 3);
    layout->addWidget(spacesLabel);
    layout->addWidget(spaceList_, 1);
    setWidget(body);

    for (const char* name : {"mnuRoomAdd", "mnuRoomCopy", "mnuRoomDelete", "mnuRoomUp", "mnuRoomDown"})
        roomList_->addAction(commands_.action(name));
    auto* rename = new QAction(QStringLiteral("&Rename"), roomList_);
    rename->setObjectName(QStringLiteral("mnuRoomRename"));
    rename->setShortcut(Qt::Key_F2);
    rename->setShortcutContext(Qt::WidgetShortcut);
    rename->setToolTip(QStringLiteral("Rename the room"));
    roomList_->insertAction(commands_.action("mnuRoomDelete"), rename);
    connect(rename, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* item = roomList_->currentItem()) roomList_->editItem(item, 0);
    });
    connect(roomList_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { roomList_->editItem(item, 0); });
    connect(roomList_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (filling_ || column != 0) return;
        commands_.renameRoom(roomList_->indexOfTopLevelItem(item), item->text(0));
    });
    connect(roomList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (filling_ || !item) return;
        commands_.chooseRoom(roomList_->indexOfTopLevelItem(item));
    });

    spaceList_->addAction(commands_.action("mnuRoomAddSpace"));
    auto* editSpace = new QAction(QStringLiteral("&Edit Space..."), spaceList_);
    editSpace->setObjectName(QStringLiteral("mnuSpaceEdit"));
    editSpace->setShortcut(Qt::Key_F2);
    editSpace->setShortcutContext(Qt::WidgetShortcut);
    auto* deleteSpace = new QAction(QStringLiteral("&Delete Space..."), spaceList_);
    deleteSpace->setObjectName(QStringLiteral("mnuSpaceDelete"));
    deleteSpace->setShortcut(QKeySequence::Delete);
    deleteSpace->setShortcutContext(Qt::WidgetShortcut);
    spaceList_->addAction(editSpace);
    spaceList_->addAction(deleteSpace);
    auto currentSpace = [this] { return spaceList_->indexOfTopLevelItem(spaceList_->currentItem()); };
    connect(editSpace, &QAction::triggered, this,
            [this, currentSpace] { commands_.editSpace(currentSpace()); });
    connect(deleteSpace, &QAction::triggered, this,
            [this, currentSpace] { commands_.deleteSpace(currentSpace()); });
    connect(spaceList_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { commands_.editSpace(spaceList_->indexOfTopLevelItem(item)); });

    connect(&commands_, &RoomCommands::roomsChanged, this, &RoomsPanel::showRooms);
    // Hidden, the panel calculates nothing; shown, it brings its figures up to date.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) showRooms();
    });
}

RoomsPanel::~RoomsPanel() = default;

const FacilityCalculation& RoomsPanel::figures() {
    const Facility& now = storedFacility(rooms_, session_.document);
    if (!calculation_ || calculatedUnits_ != session_.unitSystem) {
        const ReferenceLists& lists = lists_;
        const Session& session = session_;
        calculation_ = std::make_unique<FacilityCalculation>(
            [&lists, &session](ProjectRecord& record) {
                return refreshRecord(record, session.unitSystem, lists.isol, lists.prod, lists.city);
            },
            session.unitSystem);
        seen_ = {};
        calculatedUnits_ = session_.unitSystem;
    }
    // Rooms, spaces and links as before: only the rooms that changed, and those linked to
    // them, are calculated again (an edit, a room chosen); anything else calculates them all.
    auto sameSpace = [](const AdjacentSpace& a, const AdjacentSpace& b) {
        return a.name == b.name && a.temperature == b.temperature && a.humidity == b.humidity;
    };
    auto sameLink = [](const FacilityLink& a, const FacilityLink& b) {
        return a.room == b.room && a.part == b.part && a.index == b.index && a.beyond == b.beyond &&
               a.target == b.target;
    };
    const bool sameShape =
        now.rooms.size() == seen_.rooms.size() && calculation_->rooms().size() == now.rooms.size() &&
        std::equal(now.spaces.begin(), now.spaces.end(), seen_.spaces.begin(), seen_.spaces.end(),
                   sameSpace) &&
        std::equal(now.links.begin(), now.links.end(), seen_.links.begin(), seen_.links.end(), sameLink);
    if (!sameShape) {
        seen_ = now;
        calculated_ = now;
        calculation_->computeAll(calculated_);
        return *calculation_;
    }
    for (size_t room = 0; room < now.rooms.size(); ++room) {
        if (sameRoom(now.rooms[room], seen_.rooms[room])) continue;
        seen_.rooms[room] = now.rooms[room];
        calculated_.rooms[room] = now.rooms[room];
        calculation_->recomputeAfterEdit(calculated_, static_cast<int>(room));
    }
    calculated_.groups = now.groups;
    return *calculation_;
}

void RoomsPanel::showRooms() {
    const Facility& facility = storedFacility(rooms_, session_.document);
    filling_ = true;
    fillRooms(facility);
    fillSpaces(facility);
    filling_ = false;
}

void RoomsPanel::fillRooms(const Facility& facility) {
    const UnitSystem units = session_.unitSystem;
    const auto& results = isVisible() ? figures().rooms() : std::vector<RoomResult>{};
    roomList_->clear();
    for (size_t i = 0; i < facility.rooms.size(); ++i) {
        const FacilityRoom& room = facility.rooms[i];
        QString capacity;
        if (i < results.size() && results[i].calculated)
            capacity = shown(results[i].results.plant.capacity / 1000, Measure::LargeHeatFlow, units);
        auto* item =
            new QTreeWidgetItem({QString::fromStdString(room.name),
                                 shown(room.record.roomTemp, Measure::Temperature, units), capacity});
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        roomList_->addTopLevelItem(item);
    }
    roomList_->setCurrentItem(roomList_->topLevelItem(rooms_.current));
}

void RoomsPanel::fillSpaces(const Facility& facility) {
    const UnitSystem units = session_.unitSystem;
    spaceList_->clear();
    for (const AdjacentSpace& space : facility.spaces) {
        auto* item = new QTreeWidgetItem({QString::fromStdString(space.name),
                                          shown(space.temperature, Measure::Temperature, units),
                                          QStringLiteral("%1 %").arg(space.humidity)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        spaceList_->addTopLevelItem(item);
    }
}

} // namespace kelvara
