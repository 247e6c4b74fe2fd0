#include "report/report_shortcuts.h"

#include "entry/indexed_object_name.h"

namespace kelvara {

namespace {

QWidget* control(DocumentWindow* window, const QString& name) {
    return window->findChild<QWidget*>(name);
}

// Seen when it and every container up to its window are visible.
bool seen(DocumentWindow* window, const QString& name) {
    QWidget* w = control(window, name);
    return w && w->isVisibleTo(window);
}

Shortcut surface(DocumentWindow* enclosures, int s) {
    if (s == 0 && !seen(enclosures, QStringLiteral("picL"))) // rectangular room: choose the layout
        return {enclosures, control(enclosures, QStringLiteral("cboRoomLayout"))};
    const QString count = indexed("txtIsolCount", s);
    if (seen(enclosures, count)) return {enclosures, control(enclosures, count)};
    return {enclosures, control(enclosures, indexed("cboIsolName", s))};
}

Shortcut load(DocumentWindow* goods, int b) {
    if (seen(goods, indexed("picP", b))) return {goods, control(goods, indexed("txtProdWeight", b))};
    return {goods, control(goods, indexed("cboProdName", b))};
}

Shortcut ventilation(DocumentWindow* regime) {
    if (seen(regime, QStringLiteral("picGas")))
        return {regime, control(regime, QStringLiteral("txtGasRate"))};
    if (seen(regime, QStringLiteral("picAir")))
        return {regime, control(regime, QStringLiteral("txtVentRate"))};
    return {regime, nullptr};
}

// With the plain percentage shown, every service row leads to it; with the detailed entry,
// to the field of its own gain when that is seen, otherwise to the "Detailed" box.
Shortcut service(DocumentWindow* regime, GainRow row) {
    auto to = [regime](const char* name) { return Shortcut{regime, control(regime, QLatin1String(name))}; };
    if (seen(regime, QStringLiteral("txtMiscGains"))) return to("txtMiscGains");
    if (!seen(regime, QStringLiteral("fraMiscGains"))) return {regime, nullptr};
    const bool occupancy = seen(regime, QStringLiteral("picOccup"));
    switch (row) {
    case GainRow::Doors:
        if (!seen(regime, QStringLiteral("picDoors"))) break;
        return to(seen(regime, QStringLiteral("txtOpenTime")) ? "txtOpenTime" : "cboDoors");
    case GainRow::People:
        if (occupancy) return to("txtPeople");
        break;
    case GainRow::Lights:
        if (occupancy) return to("txtLights");
        break;
    case GainRow::Motors:
        return to("txtMotors");
    default:
        break;
    }
    return to("chkMiscDet");
}

// The window behind a heat-gain row; nullptr for "Total".
const WindowGetter* windowOf(GainRow row, const ShortcutTargets& targets) {
    const int r = static_cast<int>(row);
    if (row == GainRow::Total) return nullptr;
    if (r <= static_cast<int>(GainRow::Floor)) return &targets.enclosures;
    if (r <= static_cast<int>(GainRow::Load8)) return &targets.goods;
    return &targets.regime;
}

} // namespace

bool gainRowLeads(GainRow row, const ShortcutTargets& targets) {
    const WindowGetter* window = windowOf(row, targets);
    return window && *window;
}

Shortcut gainRowShortcut(GainRow row, const ShortcutTargets& targets) {
    if (!gainRowLeads(row, targets)) return {};
    DocumentWindow* window = (*windowOf(row, targets))();
    const int r = static_cast<int>(row);
    if (r <= static_cast<int>(GainRow::Floor)) {
        for (int s = 0; s < kSurfaces; ++s)
            if (surfaceRow(s) == row) return surface(window, s);
    }
    if (r <= static_cast<int>(GainRow::Load8)) return load(window, r - static_cast<int>(GainRow::Load1) + 1);
    if (row == GainRow::Ventilation) return ventilation(window);
    return service(window, row);
}

Shortcut safetyShortcut(const ShortcutTargets& targets) {
    if (!targets.regime) return {};
    DocumentWindow* regime = targets.regime();
    return {regime, control(regime, QStringLiteral("txtSafety"))};
}

} // namespace kelvara
