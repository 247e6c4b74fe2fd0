#include "shell/link_menus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "facility/facility_links.h"
#include "project/indexed_name.h"
#include "units/measure.h"

namespace kelvara {

namespace {
QString surfaceName(int surface) {
    QString name = QString::fromStdString(linkedSurfaceName(surface));
    name[0] = name[0].toUpper();
    return name;
}

QString degrees(int32_t temperature, UnitSystem units) {
    return QString::fromStdString(valueWithUnit(temperature, Measure::Temperature, units));
}

QString partName(LinkedPart part, int index) {
    return part == LinkedPart::Surface ? surfaceName(index) : QStringLiteral("Door %1").arg(index + 1);
}

} // namespace

LinkMenus::LinkMenus(Session& session, FacilityDocument& rooms, ProjectHistory& history, QObject* parent)
    : QObject(parent), session_(session), rooms_(rooms), history_(history) {}

void LinkMenus::attachSurfaces(QWidget* window) {
    for (int s = 0; s < static_cast<int>(surfaces_.size()); ++s) {
        auto* field = window->findChild<QLineEdit*>(QString::fromStdString(indexedName("txtIntTemp", s)));
        if (!field) continue;
        surfaces_[s] = field;
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, this, [this, field, s](const QPoint& at) {
            std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
            menu->addSeparator();
            offerTargets(menu->addMenu(QStringLiteral("&Temperature Beyond")), LinkedPart::Surface, s);
            menu->exec(field->mapToGlobal(at));
        });
        // The adjacent temperature shows only for an internal surface: its type offers the
        // links too, and a linked surface becomes internal.
        if (auto* type = window->findChild<QComboBox*>(QString::fromStdString(indexedName("cboIntPos", s)))) {
            type->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(type, &QWidget::customContextMenuRequested, this, [this, type, s](const QPoint& at) {
                QMenu menu;
                offerTargets(menu.addMenu(QStringLiteral("&Temperature Beyond")), LinkedPart::Surface, s);
                menu.exec(type->mapToGlobal(at));
            });
        }
    }
    showLinks();
}

void LinkMenus::attachDoors(QWidget* window) {
    for (int door = 1; door <= kFacilityDoors; ++door) {
        auto* list =
            window->findChild<QComboBox*>(QString::fromStdString(doorControlName("cboDoorBeyond", door)));
        if (!list) continue;
        doors_[door - 1] = list;
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list, door](const QPoint& at) {
            QMenu menu;
            offerTargets(menu.addMenu(QStringLiteral("&Air Beyond")), LinkedPart::Door, door - 1);
            menu.exec(list->mapToGlobal(at));
        });
    }
    showLinks();
}

const FacilityLink* LinkMenus::linkOf(LinkedPart part, int index) const {
    const std::string& room = rooms_.facility.rooms[rooms_.current].name;
    for (const FacilityLink& link : rooms_.facility.links)
        if (link.room == room && link.part == part && link.index == index) return &link;
    return nullptr;
}

void LinkMenus::offerTargets(QMenu* menu, LinkedPart part, int index) {
    menu->setObjectName(part == LinkedPart::Surface ? QStringLiteral("mnuSurfaceLink")
                                                    : QStringLiteral("mnuDoorLink"));
    const FacilityLink* now = linkOf(part, index);
    auto offer = [&](const QString& caption, Beyond beyond, const std::string& target) {
        QAction* choice = menu->addAction(caption);
        choice->setCheckable(true);
        choice->setChecked(now ? now->beyond == beyond && now->target == target : beyond == Beyond::Outdoors);
        connect(choice, &QAction::triggered, this,
                [this, part, index, beyond, target] { link(part, index, beyond, target); });
    };
    offer(part == LinkedPart::Surface ? QStringLiteral("As Typed Here") : QStringLiteral("As Chosen Here"),
          Beyond::Outdoors, {});
    const Facility& f = rooms_.facility;
    const UnitSystem units = session_.unitSystem;
    bool first = true;
    for (int r = 0; r < static_cast<int>(f.rooms.size()); ++r) {
        if (r == rooms_.current) continue;
        if (std::exchange(first, false)) menu->addSeparator();
        offer(QStringLiteral("Room %1 (%2)")
                  .arg(QString::fromStdString(f.rooms[r].name), degrees(f.rooms[r].record.roomTemp, units)),
              Beyond::Room, f.rooms[r].name);
    }
    if (!f.spaces.empty()) menu->addSeparator();
    for (const AdjacentSpace& space : f.spaces)
        offer(QStringLiteral("Space %1 (%2)")
                  .arg(QString::fromStdString(space.name), degrees(space.temperature, units)),
              Beyond::Space, space.name);
    if (f.rooms.size() < 2 && f.spaces.empty()) {
        QAction* none = menu->addAction(QStringLiteral("(No other room or space in the project)"));
        none->setEnabled(false);
    }
}

void LinkMenus::link(LinkedPart part, int index, Beyond beyond, const std::string& target) {
    const std::string room = rooms_.facility.rooms[rooms_.current].name;
    const QString text =
        target.empty()
            ? QStringLiteral("Unlink %1").arg(partName(part, index))
            : QStringLiteral("Link %1 to %2").arg(partName(part, index), QString::fromStdString(target));
    const int current = rooms_.current;
    history_.change(text, [=](Facility& f) {
        std::erase_if(f.links, [&](const FacilityLink& l) {
            return l.room == room && l.part == part && l.index == index;
        });
        if (!target.empty()) f.links.push_back({room, part, index, beyond, target, {}});
        applySurfaceLinks(f, current);
        return current;
    });
}

void LinkMenus::showLinks() {
    const Facility& f = storedFacility(rooms_, session_.document);
    const UnitSystem units = session_.unitSystem;
    for (int s = 0; s < static_cast<int>(surfaces_.size()); ++s) {
        QLineEdit* field = surfaces_[s];
        if (!field) continue;
        const FacilityLink* l = linkOf(LinkedPart::Surface, s);
        field->setReadOnly(l != nullptr);
        // Greyed as the window's other values that follow from elsewhere.
        QPalette shade = field->parentWidget()->palette();
        if (l) shade.setColor(QPalette::Base, shade.color(QPalette::Window));
        // Set only when it changes: a new palette or font lays the window out again.
        if (field->palette().color(QPalette::Base) != shade.color(QPalette::Base)) field->setPalette(shade);
        if (!l) continue;
        const auto air = targetAir(f, *l);
        field->setToolTip(air ? QStringLiteral("The temperature of %1 %2, kept in step with it: %3")
                                    .arg(l->beyond == Beyond::Room ? QStringLiteral("the room")
                                                                   : QStringLiteral("the space"),
                                         QString::fromStdString(l->target), degrees(air->temperature, units))
                              : QStringLiteral("Linked to %1, which the project no longer holds: its last "
                                               "temperature is kept")
                                    .arg(QString::fromStdString(l->target)));
    }
    for (int d = 0; d < kFacilityDoors; ++d) {
        QComboBox* list = doors_[d];
        if (!list) continue;
        const FacilityLink* l = linkOf(LinkedPart::Door, d);
        if (list->font().italic() != (l != nullptr)) {
            QFont font = list->font();
            font.setItalic(l != nullptr);
            list->setFont(font);
        }
        if (!l || l->beyond == Beyond::Outdoors) {
            list->setToolTip(
                QStringLiteral("The air beyond the door: the outdoor design air, or air typed for an "
                               "adjacent space (right-click: a room or space of the project)"));
            continue;
        }
        const auto air = targetAir(f, *l);
        const OtherSideAir used = air.value_or(l->last);
        list->setToolTip(QStringLiteral("Linked: the air of %1 (%2, %3 %) is used, whatever is chosen here")
                             .arg(QString::fromStdString(l->target), degrees(used.temperature, units))
                             .arg(used.humidity));
    }
}

} // namespace kelvara
