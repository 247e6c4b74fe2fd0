#include "shell/command_tips.h"

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <QWidget>

namespace kelvara {

namespace {

struct Tip {
    const char* action; // objectName of a menu item, or key of a toolbar button
    const char* statusTip;
};

const Tip kTips[] = {
    {"mnuFileNew", "Start a new project"},
    {"mnuFileOpen", "Open a project from its data file"},
    {"mnuFileSave", "Save the project in its data file"},
    {"mnuFileSaveAs", "Save the project in a data file of another name or folder"},
    {"mnuFilePrint", "Print the report"},
    {"mnuFilePrintSetup", "Choose the printer and see the report before it is printed"},
    {"mnuFileExportPdf", "Save the report as a PDF file"},
    {"mnuFileExit", "Quit the program"},
    {"mnuEditUndo", "Take back the last change to the project"},
    {"mnuEditRedo", "Make the change taken back again"},
    {"mnuViewRooms", "Show or hide the list of the project's rooms and the spaces around them"},
    {"mnuEditIsol", "Add, change or delete insulation materials"},
    {"mnuEditProd", "Add, change or delete products"},
    {"mnuEditCity", "Add, change or delete cities and their summer climate"},
    {"mnuEditPreferences", "Set the letterhead of the printed report: firm, address, engineer and logo"},
    {"mnuUnitsOption(0)", "Show and enter every value in International units (mm, \u00B0C, kg)"},
    {"mnuUnitsOption(1)", "Show and enter every value in American units (in, \u00B0F, lb)"},
    {"mnuHelpContents", "Open the help at its contents"},
    {"mnuHelpAbout", "Show the program's name and version"},
    {"New", "Start a new project"},
    {"Open", "Open a project from its data file"},
    {"Save", "Save the project in its data file"},
    {"Print", "Print the report"},
    {"Enclosures", "Show the Enclosures window: walls, ceiling and floor"},
    {"Goods", "Show the Goods window: the loads of goods brought in"},
    {"Regime", "Show the Regime window: room air, site, doors, people and service"},
    {"Plant", "Show the Plant window: run time, evaporator fans, defrost, equipment and doors by traffic"},
    {"Report", "Show the Report window with the results calculated afresh"},
    {"Facility", "Show the Facility window: the rooms, suction groups and totals of the cold store"},
};

struct Key {
    const char* action;
    QKeySequence::StandardKey key;
    const char* fallback; // where the platform has no standard key for it
};

const Key kKeys[] = {
    {"mnuFileNew", QKeySequence::New, "Ctrl+N"},     {"mnuFileOpen", QKeySequence::Open, "Ctrl+O"},
    {"mnuFileSave", QKeySequence::Save, "Ctrl+S"},   {"mnuFileSaveAs", QKeySequence::SaveAs, "Ctrl+Shift+S"},
    {"mnuFilePrint", QKeySequence::Print, "Ctrl+P"}, {"mnuFileExit", QKeySequence::Quit, "Ctrl+Q"},
};

} // namespace

void explainCommands(QWidget* frame) {
    auto action = [frame](const char* name) {
        // Toolbar buttons and menu items may share a caption, never a name.
        return frame->findChild<QAction*>(QString::fromLatin1(name));
    };
    for (const Tip& tip : kTips)
        if (QAction* a = action(tip.action)) a->setStatusTip(QString::fromUtf8(tip.statusTip));
    for (const Key& key : kKeys) {
        QAction* a = action(key.action);
        if (!a) continue;
        QList<QKeySequence> keys = QKeySequence::keyBindings(key.key);
        if (keys.isEmpty()) keys = {QKeySequence(QString::fromLatin1(key.fallback))};
        a->setShortcuts(keys);
    }
}

} // namespace kelvara
