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
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "editors/record_editor.h"
#include "entry/numeric_field.h"
#include "entry/refresh_views.h"
#include "report/print_commands.h"
#include "report/report_window.h"
#include "services/help_viewer.h"
#include "services/messages.h"
#include "services/settings_store.h"
#include "shell/about_dialog.h"
#include "shell/command_tips.h"
#include "shell/document_commands.h"
#include "shell/preferences_dialog.h"
#include "shell/program_icons.h"
#include "shell/recent_files.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"
#include "windows/plant_window.h"
#include "windows/regime_window.h"

namespace kelvara {

namespace {
// The frame opens 12050 x 8950 twips at 96 dots per inch.
constexpr QSize kFrameSize(803, 597);

// A document window lives from start-up to exit: no title bar, no control box, always
// maximised, and a close request from the user is ignored.
class DocumentFrame : public QMdiSubWindow {
  public:
    explicit DocumentFrame(DocumentWindow* window) : QMdiSubWindow(nullptr, Qt::FramelessWindowHint) {
        setWidget(window);
        setSystemMenu(nullptr);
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
    commands_ = new DocumentCommands(session_, *views_, this);

    buildMenus();
    buildToolBar();
    explainCommands(this);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbrStatusBar"));
    status->addWidget(new QLabel(QStringLiteral("For Help, press F1"), status), 1);
    setStatusBar(status);

    loadDocumentWindows();
    printing_ = new PrintCommands(session_, *views_, *report_, this);
    views_->setWindows({report_, enclosures_, goods_, regime_, plant_});
    views_->setResultsView([this](const LoadResults& results) { report_->showResults(results); });
    report_->setShortcutTargets(enclosures_, goods_, regime_,
                                [this](DocumentWindow* window) { activateDocument(window); });
    connect(views_, &ViewSynchroniser::documentReplaced, this, &MainWindow::updateTitle);
    connect(commands_, &DocumentCommands::fileAttempted, this, &MainWindow::updateTitle);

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
}

void MainWindow::loadDocumentWindows() {
    enclosures_ = new EnclosuresWindow(session_, lists_.isol);
    goods_ = new GoodsWindow(session_, lists_.prod);
    regime_ = new RegimeWindow(session_, lists_.city);
    plant_ = new PlantWindow(session_);
    report_ = new ReportWindow(session_);
    if (Status linked = report_->linkPrintTable(session_.userFolder() + "kelvprne.mdb"); !linked)
        showWarning(this, QString::fromStdString(linked.error()));
    const std::array<DocumentWindow*, 5> windows{enclosures_, goods_, regime_, plant_, report_};
    for (size_t i = 0; i < windows.size(); ++i) {
        frames_[i] = new DocumentFrame(windows[i]);
        area_->addSubWindow(frames_[i]);
        frames_[i]->showMaximized();
    }
    // The Report window, loaded last, is the active one when start-up ends; the first
    // calculation comes with the first RefreshViews.
    area_->setActiveSubWindow(frames_.back());
    lastActive_ = frames_.back();
    connect(area_, &QMdiArea::subWindowActivated, this, &MainWindow::documentActivated);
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
    item(edit, QStringLiteral("&Insulation..."), QStringLiteral("mnuEditIsol"),
         [this] { editReferenceTable(lists_.isol, [this] { enclosures_->FillIsolLists(); }); });
    item(edit, QStringLiteral("&Product..."), QStringLiteral("mnuEditProd"),
         [this] { editReferenceTable(lists_.prod, [this] { goods_->FillProdLists(); }); });
    item(edit, QStringLiteral("&City..."), QStringLiteral("mnuEditCity"),
         [this] { editReferenceTable(lists_.city, [this] { regime_->fillCityList(); }); });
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
    QStyle* s = style();
    button(s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("New"), [this] { commands_->newProject(); });
    button(s->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Open"), [this] { commands_->open(); });
    button(s->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"),
           [this] { commands_->save(); });
    button(QIcon::fromTheme(QStringLiteral("document-print"),
                            s->standardIcon(QStyle::SP_FileDialogDetailedView)),
           QStringLiteral("Print"), [this] { printing_->print(); });
    bar->addSeparator();
    button(enclosuresIcon(), QStringLiteral("Enclosures"), [this] { activateDocument(enclosures_); });
    button(goodsIcon(), QStringLiteral("Goods"), [this] { activateDocument(goods_); });
    button(regimeIcon(), QStringLiteral("Regime"), [this] { activateDocument(regime_); });
    button(plantIcon(), QStringLiteral("Plant"), [this] { activateDocument(plant_); });
    button(reportIcon(), QStringLiteral("Report"), [this] { activateDocument(report_); });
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
    if (frame->widget() != report_) return;
    const Status calculated = views_->Recalculate();
    if (!calculated) showWarning(this, QString::fromStdString(calculated.error()));
}

void MainWindow::updateWindowMenu() {
    windowMenu_->clear();
    DocumentWindow* active = activeDocument();
    for (size_t i = 0; i < frames_.size(); ++i) {
        auto* window = static_cast<DocumentWindow*>(frames_[i]->widget());
        QAction* entry =
            windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        // Only the window in front carries a mark, as in every window list.
        entry->setCheckable(window == active);
        entry->setChecked(window == active);
        entry->setStatusTip(QStringLiteral("Bring the %1 window to the front").arg(window->windowTitle()));
        connect(entry, &QAction::triggered, this, command([this, window] { activateDocument(window); }));
    }
}

void MainWindow::updateTitle() {
    setWindowTitle(QString::fromStdString(titleText(session_.document)));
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

void MainWindow::placeOnScreen() {
    // The frame opens at its usual size, or larger where the document windows need more
    // room with the fonts at hand, though never beyond the screen.
    QSize size = kFrameSize.expandedTo(minimumSizeHint());
    if (QScreen* screen = this->screen()) {
        size = size.boundedTo(screen->availableGeometry().size());
        const QRect area = screen->geometry();
        move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
    }
    resize(size);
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
    connect(commands_, &DocumentCommands::projectFileUsed, this,
            [this](const QString& path) { showRecentFiles(rememberRecentFile(path)); });
    showRecentFiles(readRecentFiles());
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
}

} // namespace kelvara
