#pragma once
// Where a row caption of the Report window leads: the input window behind the row and the
// control in it that receives the focus, chosen by what that window shows at the moment.
#include <QWidget>
#include <functional>

#include "calc/load_results.h"
#include "entry/document_window.h"

namespace kelvara {

// Each input window as the main window hands it over: built when first asked for. A window
// not given leads nowhere.
using WindowGetter = std::function<DocumentWindow*()>;
struct ShortcutTargets {
    WindowGetter enclosures;
    WindowGetter goods;
    WindowGetter regime;
};

struct Shortcut {
    DocumentWindow* window = nullptr; // nullptr: the caption leads nowhere
    QWidget* focus = nullptr;         // nullptr: the window is only shown
};

// The heat-gain row captions ("Total" leads nowhere). Following one builds its window.
bool gainRowLeads(GainRow row, const ShortcutTargets& targets);
Shortcut gainRowShortcut(GainRow row, const ShortcutTargets& targets);
// The "Safety" caption of the heat-load table.
Shortcut safetyShortcut(const ShortcutTargets& targets);

} // namespace kelvara
