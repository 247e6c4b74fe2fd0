#pragma once
// shell/ is the top floor: it assembles the program (start-up, this frame, menus, document
// commands, one instance, recent files, recovery copy) from the rooms below and nothing
// below includes it.
// The frame frmMain: the five document windows Enclosures, Goods, Regime, Plant and Report in a
// multiple-document area, with the menus, the toolbar and the status line. It routes each
// command to the part of the program that carries it out.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

#include "facility/facility_document.h"
#include "project/session.h"
#include "shell/reference_lists.h"

class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace kelvara {

class DocumentCommands;
class DeferredWindow;
class DocumentWindow;
class EnclosuresWindow;
class FacilityWindow;
class GoodsWindow;
class HelpViewer;
class LinkMenus;
class PlantWindow;
class PrintCommands;
class ProjectHistory;
class RoomCommands;
class RoomsPanel;
class RegimeWindow;
class ReportWindow;
class ViewSynchroniser;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Loads the document windows, shows the project in the stored unit system and starts
    // a new project.
    MainWindow(Session& session, ReferenceLists& lists, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The View menu: show every value in the other unit system, keeping projectModified.
    void switchUnits(UnitSystem units);
    // Brings a document window to the front; the Report window recalculates when it
    // becomes the active one.
    void activateDocument(DocumentWindow* window);
    DocumentWindow* activeDocument() const;
    // Opens the help at a topic number.
    void showHelp(int topic);
    // A project named from outside (command line, a later start, a drop): the frame
    // comes to the front and opens it after ConfirmSaveChanges.
    void openFromOutside(const QString& path);
    // The same for a path as the file system spells it (any bytes). While a modal window
    // is open the file waits until it has closed, so nothing is replaced under it.
    void openPathFromOutside(const QByteArray& path);

    DocumentCommands& commands() { return *commands_; }
    PrintCommands& printing() { return *printing_; }
    ViewSynchroniser& views() { return *views_; }
    // The project's rooms beside the current one, its history and the rooms panel.
    FacilityDocument& rooms() { return rooms_; }
    ProjectHistory& history() { return *history_; }
    RoomCommands& roomCommands() { return *roomCommands_; }
    RoomsPanel& roomsPanel() { return *roomsPanel_; }
    LinkMenus& linkMenus() { return *linkMenus_; }
    // A project started, opened or restored: a new history and the panel showing its rooms.
    void startHistory();
    // The help window, built on first use.
    HelpViewer& helpViewer();
    // The input windows are built when first shown or asked for here; the Report window,
    // in front at start-up, at once.
    EnclosuresWindow* enclosures();
    GoodsWindow* goods();
    RegimeWindow* regime();
    PlantWindow* plant();
    ReportWindow* report() const { return report_; }
    FacilityWindow* facility() const { return facility_; }

  protected:
    // Exit, the close box and the session ending all come here: ask about unsaved input,
    // remember the unit system, close the help.
    void closeEvent(QCloseEvent* event) override;
    // F1 anywhere in the program opens the topic of the open menu or the window in use.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A project file dropped on the frame opens; anything else is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void loadDocumentWindows();
    // The input windows in the order of the frames, and how each one is made.
    enum Input { kEnclosures, kGoods, kRegime, kPlant, kInputs };
    void deferInputWindow(Input input, const QString& title, std::function<DocumentWindow*()> make,
                          std::function<Status()> coreStep);
    // Brings a document window to the front by its place among the frames.
    void activateFrame(size_t index);
    void buildComingForward(size_t input);
    // Reads a reference table again for its lists after an edit: the window's own fill when
    // it is built, otherwise only the table's record set, which it will show when it is.
    void refillLists(Input input, PickListSource& source, const std::function<void()>& windowFill);
    void buildMenus();
    void buildRoomsPanel();
    // Shows the rooms panel, the frame growing by its width where the screen has the room.
    void showRoomsPanel();
    void buildToolBar();
    // Runs a command after the field being edited has finished its leave behaviour.
    std::function<void()> command(std::function<void()> run);
    // The Edit menu: the editor of the table behind `lists`, modal; saved changes refill the
    // table's lists and bring the windows in line with the project.
    void editReferenceTable(const PickListSource& lists, const std::function<void()>& refillLists);
    QMenu* addMenu(const QString& caption, const QString& name, int helpTopic);
    void documentActivated(QMdiSubWindow* frame);
    void updateWindowMenu();
    void updateTitle();
    int helpTopicInUse() const;
    void placeOnScreen();
    void makeRoom(const QWidget* window);
    // How much wider and taller `room` must be for the window to show whole.
    QSize lackingRoom(const QWidget* window, const QSize& room, bool wholePage = false) const;
    // The frame's size, position and maximised state between runs.
    void restorePlace();
    void rememberPlace();
    // The recent projects above Exit in the File menu.
    void buildRecentFiles(QMenu* file, QAction* exit);
    void showRecentFiles(const QStringList& files);
    void noteUnfinishedSaves(const QStringList& projects);
    void openRecentFile(const QString& path);

    Session& session_;
    ReferenceLists& lists_;
    FacilityDocument rooms_;
    ProjectHistory* history_ = nullptr;
    RoomCommands* roomCommands_ = nullptr;
    RoomsPanel* roomsPanel_ = nullptr;
    LinkMenus* linkMenus_ = nullptr;
    QMdiArea* area_ = nullptr;
    std::array<std::unique_ptr<DeferredWindow>, kInputs> inputs_;
    ReportWindow* report_ = nullptr;
    FacilityWindow* facility_ = nullptr;
    static constexpr size_t kReportFrame = kInputs;
    static constexpr size_t kFacilityFrame = kInputs + 1;
    std::array<QMdiSubWindow*, kInputs + 2> frames_{}; // the input windows, then Report and Facility
    QMdiSubWindow* lastActive_ = nullptr;
    bool shown_ = false;                          // the frame has been shown: activations are the user's
    QMdiSubWindow* frameComingForward_ = nullptr; // its window is built to come to the front
    ViewSynchroniser* views_ = nullptr;
    DocumentCommands* commands_ = nullptr;
    PrintCommands* printing_ = nullptr;
    QActionGroup* unitOptions_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::unique_ptr<HelpViewer> help_;
    QList<QAction*> recentActions_;
    QList<QByteArray> waitingFiles_; // handed over while a modal window was open
    void openWaitingFiles();
    QAction* recentSeparator_ = nullptr;
};

} // namespace kelvara
