#include "shell/room_commands.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <cmath>

#include "entry/numeric_field.h"
#include "facility/facility_file.h"
#include "facility/facility_links.h"
#include "services/file_dialog.h"
#include "services/messages.h"
#include "units/units.h"

namespace kelvara {

namespace {
QString nameOf(const std::string& name) {
    return QString::fromStdString(name);
}

// "Delete the room Freezer?", naming the surfaces and doors of other rooms linked to it.
bool mayDelete(QWidget* window, const Facility& facility, const std::string& name, Beyond beyond) {
    QString question =
        QStringLiteral("Delete the %1 %2?")
            .arg(beyond == Beyond::Room ? QStringLiteral("room") : QStringLiteral("space"), nameOf(name));
    QStringList linked;
    for (const FacilityLink& link : facility.links)
        if (link.beyond == beyond && link.target == name && link.room != name)
            linked << QString::fromStdString(linkedPartName(link));
    if (!linked.isEmpty())
        question += QStringLiteral("\n\nLinked to it, keeping its last temperature:\n- ") +
                    linked.join(QStringLiteral("\n- "));
    return askQuestion(window, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
} // namespace

RoomCommands::RoomCommands(Session& session, FacilityDocument& rooms, ProjectHistory& history,
                           ViewSynchroniser& views, QWidget* window)
    : QObject(window), session_(session), rooms_(rooms), history_(history), views_(views), window_(window) {
    makeAction(QStringLiteral("&Add Room"), "mnuRoomAdd",
               QStringLiteral("Add a room with the values of a new project"),
               {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}, [this] { addRoom(); });
    makeAction(QStringLiteral("&Copy Room"), "mnuRoomCopy", QStringLiteral("Add a copy of the current room"),
               {}, [this] { copyRoom(); });
    makeAction(QStringLiteral("&Delete Room..."), "mnuRoomDelete", QStringLiteral("Delete the current room"),
               {}, [this] { deleteRoom(rooms_.current); });
    makeAction(QStringLiteral("Move &Up"), "mnuRoomUp", QStringLiteral("Move the current room up the list"),
               {QKeySequence(Qt::ALT | Qt::Key_Up)}, [this] { moveRoom(-1); });
    makeAction(QStringLiteral("Move Do&wn"), "mnuRoomDown",
               QStringLiteral("Move the current room down the list"), {QKeySequence(Qt::ALT | Qt::Key_Down)},
               [this] { moveRoom(1); });
    makeAction(QStringLiteral("&Previous Room"), "mnuRoomPrevious",
               QStringLiteral("Show the room above this one"), {QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
               [this] { chooseRoom(rooms_.current - 1); });
    makeAction(QStringLiteral("&Next Room"), "mnuRoomNext", QStringLiteral("Show the room below this one"),
               {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, [this] { chooseRoom(rooms_.current + 1); });
    makeAction(QStringLiteral("&Import Rooms..."), "mnuRoomImport",
               QStringLiteral("Take the rooms of another .crf or .kelvara file into this project"), {},
               [this] { askImportRooms(); });
    makeAction(QStringLiteral("Add &Space..."), "mnuRoomAddSpace",
               QStringLiteral("Add a space around the rooms: a loading dock, a corridor, a packing hall"), {},
               [this] { addSpace(); });
    connect(this, &RoomCommands::roomsChanged, this, &RoomCommands::updateActions);
    connect(&history_, &ProjectHistory::shown, this, &RoomCommands::roomsChanged);
    updateActions();
}

QAction* RoomCommands::makeAction(const QString& caption, const char* name, const QString& tip,
                                  const QList<QKeySequence>& keys, std::function<void()> run) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    action->setStatusTip(tip);
    action->setShortcuts(keys);
    // Keys reach the action wherever the focus is in the frame, except Alt+Up and Alt+Down,
    // which open a list field's entries there: they move a room only in the rooms panel.
    action->setShortcutContext(keys.value(0)[0].keyboardModifiers() == Qt::AltModifier
                                   ? Qt::WidgetWithChildrenShortcut
                                   : Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] {
        finishFieldBeingEdited();
        run();
    });
    actions_ << action;
    return action;
}

QAction* RoomCommands::action(const char* name) const {
    for (QAction* a : actions_)
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

void RoomCommands::updateActions() {
    const int count = static_cast<int>(rooms_.facility.rooms.size());
    action("mnuRoomDelete")->setEnabled(count > 1);
    action("mnuRoomUp")->setEnabled(rooms_.current > 0);
    action("mnuRoomPrevious")->setEnabled(rooms_.current > 0);
    action("mnuRoomDown")->setEnabled(rooms_.current < count - 1);
    action("mnuRoomNext")->setEnabled(rooms_.current < count - 1);
}

void RoomCommands::chooseRoom(int room) {
    finishFieldBeingEdited();
    if (room < 0 || room >= static_cast<int>(rooms_.facility.rooms.size()) || room == rooms_.current) return;
    history_.capture();
    // Showing another room of the project neither changes it nor makes it unchanged.
    const bool modified = session_.document.projectModified;
    selectRoom(rooms_, session_.document, room);
    views_.RefreshViews();
    session_.document.projectModified = modified;
    history_.resync();
    emit roomsChanged();
}

void RoomCommands::addRoom() {
    const std::string name =
        uniqueRoomName(history_.facilityNow(), "Room " + std::to_string(rooms_.facility.rooms.size() + 1));
    history_.change(QStringLiteral("Add Room %1").arg(nameOf(name)), [name](Facility& f) {
        kelvara::addRoom(f, {name, defaultProjectRecord(), ProjectExtras{}, {}});
        return static_cast<int>(f.rooms.size()) - 1;
    });
}

void RoomCommands::copyRoom() {
    const Facility now = history_.facilityNow();
    FacilityRoom copy = now.rooms[rooms_.current];
    copy.name = uniqueRoomName(now, copy.name);
    history_.change(QStringLiteral("Copy Room %1").arg(nameOf(now.rooms[rooms_.current].name)),
                    [copy](Facility& f) {
                        kelvara::addRoom(f, copy);
                        return static_cast<int>(f.rooms.size()) - 1;
                    });
}

void RoomCommands::renameRoom(int room, const QString& wanted) {
    const std::string name = wanted.simplified().toStdString();
    if (room < 0 || room >= static_cast<int>(rooms_.facility.rooms.size())) return;
    const std::string old = rooms_.facility.rooms[room].name;
    if (name.empty() || name == old) {
        emit roomsChanged(); // the panel shows the name it had
        return;
    }
    const int current = rooms_.current;
    history_.change(QStringLiteral("Rename Room %1").arg(nameOf(old)), [room, name, current](Facility& f) {
        kelvara::renameRoom(f, room, name);
        return current;
    });
}

void RoomCommands::deleteRoom(int room) {
    const Facility now = history_.facilityNow();
    if (now.rooms.size() < 2 || room < 0 || room >= static_cast<int>(now.rooms.size())) return;
    const std::string name = now.rooms[room].name;
    if (!mayDelete(window_, now, name, Beyond::Room)) return;
    const int current = rooms_.current;
    history_.change(QStringLiteral("Delete Room %1").arg(nameOf(name)), [room, current](Facility& f) {
        removeRoom(f, room);
        const int left = static_cast<int>(f.rooms.size());
        return std::min(current > room ? current - 1 : current, left - 1);
    });
}

void RoomCommands::moveRoom(int by) {
    const int from = rooms_.current;
    const int to = from + by;
    if (to < 0 || to >= static_cast<int>(rooms_.facility.rooms.size())) return;
    history_.change(QStringLiteral("Move Room %1").arg(nameOf(rooms_.facility.rooms[from].name)),
                    [from, to](Facility& f) {
                        std::swap(f.rooms[from], f.rooms[to]);
                        return to;
                    });
}

bool RoomCommands::askSpace(AdjacentSpace& space, const QString& title) {
    QDialog dialog(window_);
    dialog.setObjectName(QStringLiteral("dlgSpace"));
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    auto* name = new QLineEdit(nameOf(space.name), &dialog);
    name->setObjectName(QStringLiteral("txtSpaceName"));
    const UnitSystem units = session_.unitSystem;
    auto* temperature = new QSpinBox(&dialog);
    temperature->setObjectName(QStringLiteral("txtSpaceTemp"));
    temperature->setRange(int(std::lround(toShown(units, QuantityKind::Temperature, -60))),
                          int(std::lround(toShown(units, QuantityKind::Temperature, 60))));
    temperature->setSuffix(QLatin1Char(' ') +
                           QString::fromUtf8(unitSuffix(QuantityKind::Temperature, units).data()));
    temperature->setValue(int(std::lround(toShown(units, QuantityKind::Temperature, space.temperature))));
    auto* humidity = new QSpinBox(&dialog);
    humidity->setObjectName(QStringLiteral("txtSpaceHumidity"));
    humidity->setRange(0, 100);
    humidity->setSuffix(QStringLiteral(" %"));
    humidity->setValue(space.humidity);
    form->addRow(QStringLiteral("&Name"), name);
    form->addRow(QStringLiteral("Design &Temperature"), temperature);
    form->addRow(QStringLiteral("Relative &Humidity"), humidity);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted || name->text().simplified().isEmpty()) return false;
    space.name = name->text().simplified().toStdString();
    space.temperature =
        static_cast<int32_t>(std::lround(toStored(units, QuantityKind::Temperature, temperature->value())));
    space.humidity = humidity->value();
    return true;
}

namespace {
std::string uniqueSpaceName(const Facility& facility, const std::string& wanted, int except) {
    std::string name = wanted;
    for (int n = 2;; ++n) {
        const int found = facility.spaceIndex(name);
        if (found < 0 || found == except) return name;
        name = wanted + " (" + std::to_string(n) + ")";
    }
}
} // namespace

void RoomCommands::askImportRooms() {
    if (const auto path = askForDataFile(window_, FileDialogMode::OpenData, QString())) importRooms(*path);
}

void RoomCommands::importRooms(const QString& path) {
    auto read = readFacilityFile(QFile::encodeName(path).toStdString());
    if (!read) {
        showWarning(window_, QString::fromStdString(read.error()));
        return;
    }
    if (!read.value().warning.empty()) showWarning(window_, QString::fromStdString(read.value().warning));
    std::vector<FacilityRoom> taken = std::move(read.value().facility.rooms);
    if (taken.empty()) return;
    // A room of today's project file is named after its file, as in the rooms of a cold store.
    history_.change(QStringLiteral("Import Rooms from %1").arg(QFileInfo(path).fileName()),
                    [&taken](Facility& f) {
                        const int first = static_cast<int>(f.rooms.size());
                        for (FacilityRoom& room : taken) {
                            room.group.clear();
                            kelvara::addRoom(f, std::move(room));
                        }
                        return first;
                    });
}

void RoomCommands::addSpace() {
    AdjacentSpace space{"Loading dock", 7, 70};
    if (!askSpace(space, QStringLiteral("Add Space"))) return;
    space.name = uniqueSpaceName(history_.facilityNow(), space.name, -1);
    const int current = rooms_.current;
    history_.change(QStringLiteral("Add Space %1").arg(nameOf(space.name)), [space, current](Facility& f) {
        f.spaces.push_back(space);
        return current;
    });
}

void RoomCommands::editSpace(int index) {
    const Facility now = history_.facilityNow();
    if (index < 0 || index >= static_cast<int>(now.spaces.size())) return;
    AdjacentSpace space = now.spaces[index];
    const std::string old = space.name;
    if (!askSpace(space, QStringLiteral("Space %1").arg(nameOf(old)))) return;
    space.name = uniqueSpaceName(now, space.name, index);
    const int current = rooms_.current;
    history_.change(QStringLiteral("Change Space %1").arg(nameOf(old)),
                    [index, space, old, current](Facility& f) {
                        for (FacilityLink& link : f.links)
                            if (link.beyond == Beyond::Space && link.target == old) link.target = space.name;
                        f.spaces[index] = space;
                        // Every room's linked surfaces take the space's new temperature.
                        for (size_t room = 0; room < f.rooms.size(); ++room)
                            applySurfaceLinks(f, static_cast<int>(room));
                        return current;
                    });
}

void RoomCommands::deleteSpace(int index) {
    const Facility now = history_.facilityNow();
    if (index < 0 || index >= static_cast<int>(now.spaces.size())) return;
    const std::string name = now.spaces[index].name;
    if (!mayDelete(window_, now, name, Beyond::Space)) return;
    const int current = rooms_.current;
    history_.change(QStringLiteral("Delete Space %1").arg(nameOf(name)), [index, current](Facility& f) {
        f.spaces.erase(f.spaces.begin() + index);
        return current;
    });
}

} // namespace kelvara
