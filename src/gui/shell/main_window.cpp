#include "shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include "editors/record_editor.h"
#include "entry/deferred_window.h"
#include "entry/numeric_field.h"
#include "entry/pick_list_fill.h"
#include "entry/refresh_views.h"
#include "facility/facility_checks.h"
#include "facility/facility_links.h"
#include "facility/facility_results.h"
#include "report/print_commands.h"
#include "report/report_window.h"
#include "services/help_viewer.h"
#include "services/messages.h"
#include "services/settings_store.h"
#include "shell/about_dialog.h"
#include "shell/command_tips.h"
#include "shell/document_commands.h"
#include "shell/facility_window.h"
#include "shell/link_menus.h"
#include "shell/preferences_dialog.h"
#include "shell/program_icons.h"
#include "shell/project_history.h"
#include "shell/recent_files.h"
#include "shell/room_commands.h"
#include "shell/rooms_panel.h"
#include "shell/unfinished_saves.h"
#include "views/refresh_record.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"
#include "windows/plant_window.h"
#include "windows/regime_window.h"

namespace kelvara {

namespace {
// The frame opens 12050 x 8950 twips at 96 dots per inch.
constexpr QSize kFrameSize(803, 597);

// Keeps a widget's own show event from those watching it while it lives.
class ShowUnannounced : public QObject {
  public:
    explicit ShowUnannounced(QObject* watched) : watched_(watched) { watched->installEventFilter(this); }
    ~ShowUnannounced() override { watched_->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Show; }

  private:
    QObject* watched_;
};

// A document window lives from start-up to exit: no title bar, no control box, always
// maximised, and a close request from the user is ignored.
// The frame of an input window is there from the start, empty until the window is built.
class DocumentFrame : public QMdiSubWindow {
  public:
    DocumentFrame() : QMdiSubWindow(nullptr, Qt::FramelessWindowHint) { setSystemMenu(nullptr); }

    // Shows the window in the frame. A frame brings itself forward when its window shows;
    // a window built only to be looked into stays behind the one in front.
    void hold(DocumentWindow* window, bool toFront = true) {
        setWidget(window);
        if (toFront) {
            window->show();
        } else {
            ShowUnannounced quiet(window);
            window->show();
        }
        // The frame's title stays that of the program; a maximised sub-window would add its own.
        setWindowTitle(QString());
        // Only the user's own moves count: a frame being hidden passes the focus on to its next
        // box, and the area gives a frame it brings forward a box of its own choosing.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && isAncestorOf(now) && isVisible() && mdiArea() && mdiArea()->activeSubWindow() == this)
                lastFocus_ = now;
        });
    }

    // Brought to the front again, the window gives the focus back to the box the user left,
    // with its cursor where it was; the area on its own may pick the first box of the window.
    void giveFocusBack() {
        if (lastFocus_ && lastFocus_->isVisible() && !lastFocus_->hasFocus())
            lastFocus_->setFocus(Qt::OtherFocusReason);
    }

  protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    // The frame took the focus when it passed the front empty at start-up, or when its window
    // was shown before its controls were visible; the window's first control takes it instead.
    void focusInEvent(QFocusEvent* event) override {
        QMdiSubWindow::focusInEvent(event);
        QWidget* window = widget();
        if (!window) return;
        for (QWidget* w = window->nextInFocusChain(); window->isAncestorOf(w); w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }

  private:
    QPointer<QWidget> lastFocus_;
};

QString programTitle() {
    return QString::fromLatin1(kProgramTitle.data(), int(kProgramTitle.size()));
}
} // namespace

MainWindow::MainWindow(Session& session, ReferenceLists& lists, QWidget* parent)
    : QMainWindow(parent), session_(session), lists_(lists) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(programTitle());
    setWindowIcon(programIcon());

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(area_);

    views_ = new ViewSynchroniser(session_, this);
    commands_ = new DocumentCommands(session_, rooms_, *views_, lists_, this);
    history_ = new ProjectHistory(session_, rooms_, *views_, this);
    roomCommands_ = new RoomCommands(session_, rooms_, *history_, *views_, this);
    linkMenus_ = new LinkMenus(session_, rooms_, *history_, this);
    connect(views_, &ViewSynchroniser::refreshed, linkMenus_, &LinkMenus::showLinks);
    views_->setNeighbourInputs([this](DerivedInputs& derived, ProjectExtras& extras) {
        if (rooms_.facility.links.empty()) return;
        applyDoorLinks(storedFacility(rooms_, session_.document), rooms_.current, derived, extras);
    });

    buildMenus();
    buildToolBar();
    explainCommands(this);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbrStatusBar"));
    status->addWidget(new QLabel(QStringLiteral("For Help, press F1"), status), 1);
    setStatusBar(status);
    noteUnfinishedSaves(readRecentFiles());

    loadDocumentWindows();
    printing_ = new PrintCommands(session_, *views_, *report_, this);
    printing_->setFacilityReport(
        [this](const PrintedReport& frame) -> std::optional<PrintedFacility> {
            Facility whole = wholeFacility(rooms_, session_.document);
            if (whole.rooms.size() < 2) return std::nullopt;
            const UnitSystem units = session_.unitSystem;
            FacilityCalculation calculation(
                [this, units](ProjectRecord& record) {
                    return refreshRecord(record, units, lists_.isol, lists_.prod, lists_.city);
                },
                units, WithWorking::Yes);
            calculation.computeAll(whole);
            FacilityPrintChoice choice{frame.sections.summary, frame.sections.allRooms, {}};
            if (!choice.everyRoom) choice.rooms.push_back(whole.rooms[rooms_.current].name);
            return printedFacility(whole, calculation.rooms(), calculation.groups(whole),
                                   calculation.totals(whole), facilityChecks(whole), units, choice, frame);
        },
        [this] { return rooms_.facility.rooms.size() > 1; });
    // One report at a time: the print commands wait while one is printed, exported or previewed.
    connect(printing_, &PrintCommands::busyChanged, this, [this](bool busy) {
        for (const char* name : {"mnuFilePrint", "mnuFilePrintSetup", "mnuFileExportPdf", "Print"})
            if (auto* action = findChild<QAction*>(QLatin1String(name))) action->setEnabled(!busy);
    });
    std::vector<ViewSynchroniser::Step> steps{[this] { return report_->refreshFromRecord(); }};
    for (auto& input : inputs_)
        steps.push_back([input = input.get()] { return input->refresh(); });
    views_->setSteps(std::move(steps));
    views_->setResultsView([this](const LoadResults& results) { report_->showResults(results); });
    auto target = [this](Input input) { return [this, input] { return inputs_[input]->window(); }; };
    report_->setShortcutTargets({target(kEnclosures), target(kGoods), target(kRegime)},
                                [this](DocumentWindow* window) { activateDocument(window); });
    connect(views_, &ViewSynchroniser::documentReplaced, this, [this] {
        // The project the windows could not show has given way to a new one of one room.
        startFacility(rooms_, session_.document,
                      singleRoomFacility(session_.document.record, session_.document.extras, "Room 1"));
        startHistory();
        updateTitle();
    });
    connect(commands_, &DocumentCommands::fileAttempted, this, &MainWindow::updateTitle);
    connect(views_, &ViewSynchroniser::refreshed, history_, &ProjectHistory::resync);
    // The history starts once the new project is on screen, as the windows show it.
    connect(commands_, &DocumentCommands::projectStarted, this,
            [this] { QTimer::singleShot(0, this, &MainWindow::startHistory); });
    connect(commands_, &DocumentCommands::projectFileUsed, this, [this] {
        if (!session_.document.projectModified) history_->markSaved();
    });
    connect(roomCommands_, &RoomCommands::roomsChanged, this, &MainWindow::updateTitle);
    // The Facility window in front follows every change: a room, a step, a value typed.
    auto showFacility = [this] {
        if (activeDocument() == facility_) facility_->showFacility();
    };
    connect(roomCommands_, &RoomCommands::roomsChanged, facility_, showFacility);
    connect(views_, &ViewSynchroniser::refreshed, facility_, showFacility);
    connect(history_, &ProjectHistory::shown, facility_, showFacility);
    buildRoomsPanel();

    switchUnits(session_.unitSystem);
    session_.document.currentFileName = std::string(kUntitled);
    commands_->loadProject();
    views_->RefreshViews();

    placeOnScreen();
    restorePlace();
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The document area outlives this destructor and announces its last activation change
    // while it is torn down; by then there is no main window left to hear it.
    disconnect(area_, nullptr, this, nullptr);
    for (QMdiSubWindow* frame : frames_)
        disconnect(frame, nullptr, this, nullptr);
}

void MainWindow::loadDocumentWindows() {
    // The record sets are read now, in the order the windows were always loaded, so a table
    // that cannot be read is told at start-up; the input windows are built when first shown.
    for (PickListSource* source : {&lists_.isol, &lists_.prod, &lists_.city})
        fillPickLists(this, *source, {});
    Session& s = session_;
    DerivedInputs& derived = session_.derived;
    auto reference = [&s](PickListSource& source, int table) {
        s.referenceUnavailable[table] = keepsUnavailableName(s.document.record, source);
    };
    deferInputWindow(
        kEnclosures, QStringLiteral("Enclosures"),
        [this] { return new EnclosuresWindow(session_, lists_.isol); },
        [this, &s, &derived, reference] {
            reference(lists_.isol, 0);
            return refreshEnclosuresInputs(s.document.record, s.unitSystem, lists_.isol, derived);
        });
    deferInputWindow(
        kGoods, QStringLiteral("Goods"), [this] { return new GoodsWindow(session_, lists_.prod); },
        [this, &s, &derived, reference] {
            reference(lists_.prod, 1);
            return refreshGoodsInputs(s.document.record, s.unitSystem, lists_.prod, derived);
        });
    deferInputWindow(
        kRegime, QStringLiteral("Regime"), [this] { return new RegimeWindow(session_, lists_.city); },
        [this, &s, &derived, reference] {
            reference(lists_.city, 2);
            return refreshRegimeInputs(s.document.record, s.unitSystem, lists_.city, derived);
        });
    deferInputWindow(
        kPlant, QStringLiteral("Plant"), [this] { return new PlantWindow(session_); },
        [&s] { return refreshPlantInputs(s.document.extras); });

    report_ = new ReportWindow(session_);
    if (Status linked = report_->linkPrintTable(session_.userFolder() + "kelvprne.mdb"); !linked)
        showWarning(this, QString::fromStdString(linked.error()));
    auto* reportFrame = new DocumentFrame;
    frames_[kReportFrame] = reportFrame;
    facility_ = new FacilityWindow(session_, rooms_, *history_, *roomCommands_,
                                   [this]() -> const FacilityCalculation& { return roomsPanel_->figures(); });
    connect(facility_, &FacilityWindow::roomOpened, this,
            [this](bool atItsSurface) { activateFrame(atItsSurface ? size_t{kEnclosures} : kReportFrame); });
    auto* facilityFrame = new DocumentFrame;
    frames_[kFacilityFrame] = facilityFrame;
    for (QMdiSubWindow* frame : frames_)
        area_->addSubWindow(frame);
    facilityFrame->hold(facility_, false);
    reportFrame->hold(report_);
    for (QMdiSubWindow* frame : frames_)
        frame->showMaximized();
    // The Report window, loaded last, is the active one when start-up ends; the first
    // calculation comes with the first RefreshViews.
    area_->setActiveSubWindow(frames_[kReportFrame]);
    lastActive_ = frames_[kReportFrame];
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::documentActivated);
}

void MainWindow::deferInputWindow(Input input, const QString& title, std::function<DocumentWindow*()> make,
                                  std::function<Status()> coreStep) {
    auto* frame = new DocumentFrame;
    frames_[input] = frame;
    inputs_[input] = std::make_unique<DeferredWindow>(
        session_, title, std::move(make),
        [this, frame, input](DocumentWindow* window) {
            const bool toFront = frame == frameComingForward_;
            frame->hold(window, toFront);
            makeRoom(window);
            if (input == kEnclosures) linkMenus_->attachSurfaces(window);
            if (input == kPlant) linkMenus_->attachDoors(window);
        },
        std::move(coreStep));
    // Whatever brings the frame to the front (toolbar, Window menu, a Report row, Ctrl+Tab)
    // finds the window built and showing the project. Showing the frame for the first time
    // passes every frame through the front; that builds nothing.
    connect(frame, &QMdiSubWindow::aboutToActivate, this, [this, input] {
        if (shown_) buildComingForward(input);
    });
}

void MainWindow::buildComingForward(size_t input) {
    frameComingForward_ = frames_[input];
    inputs_[input]->window();
    frameComingForward_ = nullptr;
}

EnclosuresWindow* MainWindow::enclosures() {
    return static_cast<EnclosuresWindow*>(inputs_[kEnclosures]->window());
}

GoodsWindow* MainWindow::goods() {
    return static_cast<GoodsWindow*>(inputs_[kGoods]->window());
}

RegimeWindow* MainWindow::regime() {
    return static_cast<RegimeWindow*>(inputs_[kRegime]->window());
}

PlantWindow* MainWindow::plant() {
    return static_cast<PlantWindow*>(inputs_[kPlant]->window());
}

void MainWindow::refillLists(Input input, PickListSource& source, const std::function<void()>& windowFill) {
    if (inputs_[input]->built())
        windowFill();
    else
        fillPickLists(this, source, {});
}

std::function<void()> MainWindow::command(std::function<void()> run) {
    return [run = std::move(run)] {
        finishFieldBeingEdited();
        run();
    };
}

QMenu* MainWindow::addMenu(const QString& caption, const QString& name, int helpTopic) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->setProperty(kHelpTopicProperty, helpTopic);
    // A menu title takes no focus: the field being typed into finishes before the menu drops.
    connect(menu, &QMenu::aboutToShow, this, [] { finishFieldBeingEdited(); });
    return menu;
}

void MainWindow::buildMenus() {
    auto item = [this](QMenu* menu, const QString& caption, const QString& name, std::function<void()> run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, command(std::move(run)));
        return action;
    };
    auto separator = [](QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); };

    QMenu* file = addMenu(QStringLiteral("&File"), QStringLiteral("mnuFile"), helptopic::kFileMenu);
    item(file, QStringLiteral("&New"), QStringLiteral("mnuFileNew"), [this] { commands_->newProject(); });
    item(file, QStringLiteral("&Open..."), QStringLiteral("mnuFileOpen"), [this] { commands_->open(); });
    item(file, QStringLiteral("&Save"), QStringLiteral("mnuFileSave"), [this] { commands_->save(); });
    item(file, QStringLiteral("Save &As..."), QStringLiteral("mnuFileSaveAs"),
         [this] { commands_->saveAs(); });
    separator(file, QStringLiteral("mnuFileSep0"));
    item(file, QStringLiteral("&Print"), QStringLiteral("mnuFilePrint"), [this] { printing_->print(); });
    item(file, QStringLiteral("P&rint Setup and Preview..."), QStringLiteral("mnuFilePrintSetup"),
         [this] { printing_->printSetupAndPreview(); });
    item(file, QStringLiteral("&Export PDF..."), QStringLiteral("mnuFileExportPdf"),
         [this] { printing_->exportPdf(); });
    separator(file, QStringLiteral("mnuFileSep1"));
    QAction* exit = item(file, QStringLiteral("E&xit"), QStringLiteral("mnuFileExit"), [this] { close(); });
    buildRecentFiles(file, exit);

    QMenu* edit = addMenu(QStringLiteral("&Edit"), QStringLiteral("mnuEdit"), helptopic::kEditMenu);
    QAction* undo = item(edit, QStringLiteral("&Undo"), QStringLiteral("mnuEditUndo"), [this] {
        history_->capture();
        history_->stack().undo();
    });
    QAction* redo = item(edit, QStringLiteral("&Redo"), QStringLiteral("mnuEditRedo"), [this] {
        history_->capture();
        history_->stack().redo();
    });
    undo->setShortcuts(QKeySequence::Undo);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The menu names the step each would take back or do again.
    auto nameSteps = [this, undo, redo] {
        QUndoStack& stack = history_->stack();
        undo->setEnabled(stack.canUndo());
        redo->setEnabled(stack.canRedo());
        undo->setText(stack.canUndo() ? QStringLiteral("&Undo %1").arg(stack.undoText())
                                      : QStringLiteral("&Undo"));
        redo->setText(stack.canRedo() ? QStringLiteral("&Redo %1").arg(stack.redoText())
                                      : QStringLiteral("&Redo"));
    };
    connect(&history_->stack(), &QUndoStack::indexChanged, this, nameSteps);
    connect(&history_->stack(), &QUndoStack::cleanChanged, this, nameSteps);
    // A change typed a moment ago is a step before the menu names the last one.
    connect(edit, &QMenu::aboutToShow, this, [this, nameSteps] {
        history_->capture();
        nameSteps();
    });
    nameSteps();
    separator(edit, QStringLiteral("mnuEditSepUndo"));
    item(edit, QStringLiteral("&Insulation..."), QStringLiteral("mnuEditIsol"), [this] {
        editReferenceTable(lists_.isol, [this] {
            refillLists(kEnclosures, lists_.isol, [this] { enclosures()->FillIsolLists(); });
        });
    });
    item(edit, QStringLiteral("&Product..."), QStringLiteral("mnuEditProd"), [this] {
        editReferenceTable(
            lists_.prod, [this] { refillLists(kGoods, lists_.prod, [this] { goods()->FillProdLists(); }); });
    });
    item(edit, QStringLiteral("&City..."), QStringLiteral("mnuEditCity"), [this] {
        editReferenceTable(
            lists_.city, [this] { refillLists(kRegime, lists_.city, [this] { regime()->fillCityList(); }); });
    });
    separator(edit, QStringLiteral("mnuEditSep0"));
    item(edit, QStringLiteral("P&references..."), QStringLiteral("mnuEditPreferences"), [this] {
        PreferencesDialog preferences(this);
        preferences.exec();
    });

    QMenu* view = addMenu(QStringLiteral("&View"), QStringLiteral("mnuUnits"), helptopic::kViewMenu);
    unitOptions_ = new QActionGroup(this);
    const QString unitCaptions[] = {QStringLiteral("&International Units"),
                                    QStringLiteral("&American Units")};
    for (int i = 0; i < 2; ++i) {
        QAction* option = item(view, unitCaptions[i], QStringLiteral("mnuUnitsOption(%1)").arg(i),
                               [this, i] { switchUnits(static_cast<UnitSystem>(i)); });
        option->setCheckable(true);
        unitOptions_->addAction(option);
    }

    separator(view, QStringLiteral("mnuUnitsSep0"));
    QAction* panel = view->addAction(QStringLiteral("&Rooms Panel"));
    panel->setObjectName(QStringLiteral("mnuViewRooms"));
    panel->setCheckable(true);
    panel->setToolTip(QStringLiteral("Show or hide the list of the project's rooms"));
    connect(view, &QMenu::aboutToShow, this, [this, panel] { panel->setChecked(roomsPanel_->isVisible()); });
    connect(panel, &QAction::triggered, this, [this](bool on) {
        if (on)
            showRoomsPanel();
        else
            roomsPanel_->hide();
    });

    QMenu* rooms = addMenu(QStringLiteral("&Room"), QStringLiteral("mnuRoom"), helptopic::kRoomMenu);
    for (QAction* action : roomCommands_->actions()) {
        rooms->addAction(action);
        if (action->objectName() == QLatin1String("mnuRoomDown") ||
            action->objectName() == QLatin1String("mnuRoomNext"))
            separator(rooms, action->objectName() + QStringLiteral("Sep"));
    }

    windowMenu_ = addMenu(QStringLiteral("&Window"), QStringLiteral("mnuWindow"), helptopic::kWindowMenu);
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);

    QMenu* help = addMenu(QStringLiteral("&Help"), QStringLiteral("mnuHelp"), helptopic::kHelpMenu);
    item(help, QStringLiteral("&Contents"), QStringLiteral("mnuHelpContents"),
         [this] { showHelp(helptopic::kContents); });
    separator(help, QStringLiteral("mnuHelpSep0"));
    item(help, QStringLiteral("&About..."), QStringLiteral("mnuHelpAbout"), [this] {
        AboutDialog about(this);
        about.setWindowIcon(windowIcon());
        about.setWindowModality(Qt::WindowModal); // the help stays usable beside it
        about.exec();
    });
}

void MainWindow::buildToolBar() {
    auto* bar = new QToolBar(QStringLiteral("Toolbar"), this);
    bar->setObjectName(QStringLiteral("tbrToolBar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, bar);

    auto button = [this, bar](const QIcon& icon, const QString& key, std::function<void()> run) {
        QAction* action = bar->addAction(icon, key);
        action->setObjectName(key);
        if (run)
            connect(action, &QAction::triggered, this, command(std::move(run)));
        else
            action->setEnabled(false);
    };
    button(newIcon(), QStringLiteral("New"), [this] { commands_->newProject(); });
    button(openIcon(), QStringLiteral("Open"), [this] { commands_->open(); });
    button(saveIcon(), QStringLiteral("Save"), [this] { commands_->save(); });
    button(printIcon(), QStringLiteral("Print"), [this] { printing_->print(); });
    bar->addSeparator();
    button(enclosuresIcon(), QStringLiteral("Enclosures"), [this] { activateFrame(kEnclosures); });
    button(goodsIcon(), QStringLiteral("Goods"), [this] { activateFrame(kGoods); });
    button(regimeIcon(), QStringLiteral("Regime"), [this] { activateFrame(kRegime); });
    button(plantIcon(), QStringLiteral("Plant"), [this] { activateFrame(kPlant); });
    button(reportIcon(), QStringLiteral("Report"), [this] { activateFrame(kReportFrame); });
    button(facilityIcon(), QStringLiteral("Facility"), [this] { activateFrame(kFacilityFrame); });
}

void MainWindow::switchUnits(UnitSystem units) {
    session_.unitSystem = units;
    unitOptions_->actions().at(static_cast<int>(units))->setChecked(true);
    // Showing the same project in other units neither makes it changed nor unchanged.
    const bool modified = session_.document.projectModified;
    views_->RefreshViews();
    session_.document.projectModified = modified;
}

void MainWindow::editReferenceTable(const PickListSource& lists, const std::function<void()>& refillLists) {
    RecordEditor editor(session_, lists_.database, lists, this);
    editor.setWindowModality(Qt::WindowModal); // the help stays usable beside it
    // Kept changes reach the pick lists and the windows at once. Showing the project again
    // with the new data neither makes it changed nor unchanged, even where a name it uses
    // is gone and its list falls back to the top entry.
    connect(&editor, &RecordEditor::changesSaved, this, [&] {
        const bool modified = session_.document.projectModified;
        refillLists();
        views_->RefreshViews();
        session_.document.projectModified = modified;
    });
    editor.exec();
}

void MainWindow::activateDocument(DocumentWindow* window) {
    for (QMdiSubWindow* frame : frames_)
        if (frame->widget() == window) area_->setActiveSubWindow(frame);
}

void MainWindow::activateFrame(size_t index) {
    if (index < kInputs) buildComingForward(index);
    area_->setActiveSubWindow(frames_[index]);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    shown_ = true;
}

DocumentWindow* MainWindow::activeDocument() const {
    QMdiSubWindow* frame = area_->currentSubWindow();
    return frame ? static_cast<DocumentWindow*>(frame->widget()) : nullptr;
}

void MainWindow::documentActivated(QMdiSubWindow* frame) {
    // The area also reports the frame again when the program itself becomes active once
    // more; only a change of document window counts.
    if (!frame || frame == lastActive_) return;
    lastActive_ = frame;
    static_cast<DocumentFrame*>(frame)->giveFocusBack();
    if (auto* window = qobject_cast<DocumentWindow*>(frame->widget())) window->broughtForward();
    if (frame->widget() != report_) return;
    const Status calculated = views_->Recalculate();
    if (!calculated) showWarning(this, QString::fromStdString(calculated.error()));
}

void MainWindow::updateWindowMenu() {
    windowMenu_->clear();
    DocumentWindow* active = activeDocument();
    for (size_t i = 0; i < frames_.size(); ++i) {
        const QString title = i < kInputs ? inputs_[i]->title() : frames_[i]->widget()->windowTitle();
        const bool inFront = active && frames_[i]->widget() == active;
        QAction* entry = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        // Only the window in front carries a mark, as in every window list.
        entry->setCheckable(inFront);
        entry->setChecked(inFront);
        entry->setStatusTip(QStringLiteral("Bring the %1 window to the front").arg(title));
        connect(entry, &QAction::triggered, this, command([this, i] { activateFrame(i); }));
    }
}

void MainWindow::updateTitle() {
    QString title = QString::fromStdString(titleText(session_.document));
    if (const std::string room = currentRoomTitle(rooms_); !room.empty())
        title += QStringLiteral(" - ") + QString::fromStdString(room);
    setWindowTitle(title);
}

void MainWindow::startHistory() {
    history_->start();
    roomCommands_->updateActions();
    roomsPanel_->showRooms();
    // A project of several rooms opens with its rooms in view, the frame wider by the panel
    // where the screen has the room.
    if (rooms_.facility.rooms.size() > 1) showRoomsPanel();
    updateTitle();
}

void MainWindow::showRoomsPanel() {
    const bool coming = roomsPanel_->isHidden();
    roomsPanel_->show();
    if (!coming || isMaximized() || isFullScreen()) return;
    QRect place(pos(), size() + QSize(roomsPanel_->sizeHint().width(), 0));
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        place.setSize(place.size().boundedTo(area.size()));
        place.moveRight(std::min(place.right(), area.right()));
    }
    setGeometry(place);
}

void MainWindow::buildRoomsPanel() {
    roomsPanel_ = new RoomsPanel(session_, rooms_, lists_, *roomCommands_, this);
    addDockWidget(Qt::LeftDockWidgetArea, roomsPanel_);
    roomsPanel_->setVisible(ReadSetting(QStringLiteral("Window"), QStringLiteral("RoomsPanel")).toBool());
    connect(history_, &ProjectHistory::shown, roomsPanel_, &RoomsPanel::showRooms);
}

HelpViewer& MainWindow::helpViewer() {
    // Built when help is first asked for: nobody needs it before the first window shows.
    if (!help_) {
        help_ =
            std::make_unique<HelpViewer>(QString::fromStdString(session_.appPath) + QStringLiteral("help/"));
        help_->setWindowIcon(programIcon());
    }
    return *help_;
}

void MainWindow::showHelp(int topic) {
    helpViewer().showTopic(topic);
}

int MainWindow::helpTopicInUse() const {
    auto topicOf = [](const QWidget* widget) {
        for (; widget; widget = widget->parentWidget()) {
            const QVariant topic = widget->property(kHelpTopicProperty);
            if (topic.isValid()) return topic.toInt();
            if (auto* window = qobject_cast<const DocumentWindow*>(widget)) return window->helpTopic();
        }
        return 0;
    };
    if (QWidget* popup = QApplication::activePopupWidget()) return topicOf(popup);
    if (QWidget* modal = QApplication::activeModalWidget()) return topicOf(modal);
    if (QApplication::activeWindow() != this) return 0;
    const int focused = topicOf(QApplication::focusWidget());
    if (focused) return focused;
    const DocumentWindow* active = activeDocument();
    return active ? active->helpTopic() : 0;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (const int topic = helpTopicInUse()) {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            showHelp(topic);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    finishFieldBeingEdited();
    if (!commands_->ConfirmSaveChanges()) {
        event->ignore();
        return;
    }
    const Status written =
        WriteStartupSetting(kUnitsKey, QString::number(static_cast<int>(session_.unitSystem)));
    if (!written) showWarning(this, QString::fromStdString(written.error()));
    // The program ends without unloading its windows: "totals" keeps the texts of the last
    // print or export, never a note typed into a project the user chose not to keep.
    if (help_) help_->close();
    rememberPlace();
    event->accept();
}

QSize MainWindow::lackingRoom(const QWidget* window, const QSize& room, bool wholePage) const {
    // A window on a scrolling page needs the page's width, and the scroll bar's beside it when
    // the page is taller than the room; its height scrolls, unless the whole page is to be
    // seen. Any other window needs its minimum.
    if (auto* page = window->findChild<QScrollArea*>(QStringLiteral("scrollPage"))) {
        const QSize needed = page->widget()->minimumSizeHint();
        if (wholePage) return (needed - room).expandedTo(QSize(0, 0));
        const int scrollBar =
            needed.height() > room.height() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        return QSize(std::max(0, needed.width() + scrollBar - room.width()), 0);
    }
    return (window->minimumSizeHint() - room).expandedTo(QSize(0, 0));
}

void MainWindow::placeOnScreen() {
    // The frame opens at its usual size, or larger where the document windows need more room
    // with the fonts at hand, though never beyond the screen: the Report window, which is in
    // front, whole down to its plant table where the screen has the room, and whatever a
    // window built later needs (makeRoom).
    resize(kFrameSize);
    layout()->activate();
    QSize size =
        kFrameSize.expandedTo(minimumSizeHint()) + lackingRoom(report_, area_->contentsRect().size(), true);
    if (QScreen* screen = this->screen()) {
        // The window manager's title bar stands above the frame: the frame leaves it room.
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const QRect area = screen->availableGeometry().adjusted(0, titleBar, 0, 0);
        // Too tall for the screen with the plant below the tables, the page may fit with the
        // plant beside them.
        if (size.height() > area.height()) {
            report_->setPlantBeside(true);
            const QSize beside = kFrameSize.expandedTo(minimumSizeHint()) +
                                 lackingRoom(report_, area_->contentsRect().size(), true);
            if (beside.height() <= area.height() && beside.width() <= area.width())
                size = beside;
            else
                report_->setPlantBeside(false);
        }
        // Too tall for the screen the page scrolls after all, its scroll bar beside it.
        if (size.height() > area.height()) size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        size = size.boundedTo(area.size());
        move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    }
    resize(size);
}

void MainWindow::makeRoom(const QWidget* window) {
    // A window built after start-up gets the room the frame would have opened with for it:
    // the frame grows to its needs, never beyond the screen; a maximised one stays as it is.
    if (isMaximized() || isFullScreen()) return;
    const QSize lacking = lackingRoom(window, area_->viewport()->size());
    if (lacking.isNull()) return;
    const QSize size = this->size() + lacking;
    QRect place(pos(), size);
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        place.setSize(size.boundedTo(area.size()));
        place.moveRight(std::min(place.right(), area.right()));
        place.moveBottom(std::min(place.bottom(), area.bottom()));
    }
    resize(place.size());
    move(place.topLeft());
}

// ---- The desktop: files from outside, recent files, the frame's place ----

void MainWindow::openFromOutside(const QString& path) {
    openPathFromOutside(QFile::encodeName(path));
}

void MainWindow::openPathFromOutside(const QByteArray& path) {
    waitingFiles_.append(path);
    openWaitingFiles();
}

void MainWindow::openWaitingFiles() {
    if (waitingFiles_.isEmpty()) return;
    if (QApplication::activeModalWidget()) {
        // Asked again once the modal window has closed.
        constexpr int kLookAgainMs = 200;
        QTimer::singleShot(kLookAgainMs, this, &MainWindow::openWaitingFiles);
        return;
    }
    const QByteArray path = waitingFiles_.takeFirst();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    finishFieldBeingEdited();
    if (!path.isEmpty()) commands_->openLocalFile(path);
    openWaitingFiles();
}

namespace {
// The project file among the dropped things, or empty when they are anything else.
QString droppedProject(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    const bool project = path.endsWith(QStringLiteral(".crf"), Qt::CaseInsensitive) ||
                         path.endsWith(QStringLiteral(".kelvara"), Qt::CaseInsensitive);
    return project ? path : QString();
}
} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedProject(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedProject(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // With Ctrl held, the file's rooms join the project rather than replace it.
    if (event->modifiers() & Qt::ControlModifier) {
        QMetaObject::invokeMethod(
            this, [this, path] { roomCommands_->importRooms(path); }, Qt::QueuedConnection);
        return;
    }
    // The drop ends before a question about unsaved changes is asked.
    QMetaObject::invokeMethod(
        this, [this, path] { openFromOutside(path); }, Qt::QueuedConnection);
}

void MainWindow::buildRecentFiles(QMenu* file, QAction* exit) {
    for (int i = 0; i < kRecentFileCount; ++i) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("mnuFileRecent(%1)").arg(i));
        connect(action, &QAction::triggered, this,
                command([this, action] { openRecentFile(action->data().toString()); }));
        file->insertAction(exit, action);
        recentActions_ << action;
    }
    recentSeparator_ = file->insertSeparator(exit);
    recentSeparator_->setObjectName(QStringLiteral("mnuFileSep2"));
    connect(commands_, &DocumentCommands::projectFileUsed, this, [this](const QString& path) {
        showRecentFiles(rememberRecentFile(path));
        noteUnfinishedSaves({path});
    });
    showRecentFiles(readRecentFiles());
}

void MainWindow::noteUnfinishedSaves(const QStringList& projects) {
    const QString note = removeUnfinishedSavesOf(projects);
    if (!note.isEmpty()) statusBar()->showMessage(note);
}

void MainWindow::showRecentFiles(const QStringList& files) {
    for (int i = 0; i < recentActions_.size(); ++i) {
        QAction* action = recentActions_[i];
        action->setVisible(i < files.size());
        if (i >= files.size()) continue;
        // "&&" keeps an ampersand in a file name from becoming an access key.
        QString name = QFileInfo(files[i]).fileName();
        action->setText(
            QStringLiteral("&%1 %2").arg(i + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        action->setStatusTip(files[i]);
        action->setData(files[i]);
    }
    recentSeparator_->setVisible(!files.isEmpty());
}

void MainWindow::openRecentFile(const QString& path) {
    commands_->openFile(path);
    // A file that has gone got the Open failure message; the list lets go of it.
    if (!QFileInfo::exists(path)) showRecentFiles(forgetRecentFile(path));
}

void MainWindow::restorePlace() {
    const QByteArray place = ReadSetting(QStringLiteral("Window"), QStringLiteral("Geometry")).toByteArray();
    if (place.isEmpty() || !restoreGeometry(place)) return;
    // A screen that has gone since: the frame comes back to the middle of one that is there.
    const QScreen* onScreen = QGuiApplication::screenAt(geometry().center());
    if (!onScreen && !isMaximized()) placeOnScreen();
}

void MainWindow::rememberPlace() {
    (void)WriteSetting(QStringLiteral("Window"), QStringLiteral("Geometry"), saveGeometry());
    (void)WriteSetting(QStringLiteral("Window"), QStringLiteral("RoomsPanel"), roomsPanel_->isVisible());
}

} // namespace kelvara
