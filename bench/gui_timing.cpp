// Timing of the desktop program (not a test): start-up until the main window is shown,
// RefreshViews after File, Open, a unit switch, a very long note, and the drawing of the
// Print Preview, each as the median of repeated runs.
// Runs under the platform QT_QPA_PLATFORM names (offscreen when unset).
//
//   build/bench/gui_timing [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "entry/refresh_views.h"
#include "facility/facility_file.h"
#include "project/crf_format.h"
#include "project/kelvara_format.h"
#include "refdb/database.h"
#include "refdb/record_set.h"
#include "refdb/reference_tables.h"
#include "report/note_field.h"
#include "report/print_commands.h"
#include "report/report_window.h"
#include "services/messages.h"
#include "services/printer_dialog.h"
#include "services/settings_store.h"
#include "shell/document_commands.h"
#include "shell/main_window.h"
#include "shell/program_icons.h"
#include "shell/program_style.h"
#include "shell/reference_lists.h"
#include "shell/room_commands.h"
#include "shell/rooms_panel.h"
#include "shell/startup.h"

using namespace kelvara;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void report(const char* what, const std::vector<double>& ms, double target) {
    std::printf("%-58s median %7.2f ms  (min %7.2f, max %7.2f, %zu runs)  target < %.0f ms\n", what,
                median(ms), *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()),
                ms.size(), target);
}

// A reference database the size of the supplied ones: some dozens of materials, a few
// hundred products and cities. The supplied kelvar.mdb is used instead when it was built.
bool prepareDatabase(const QString& path) {
    const QString supplied = QStringLiteral(KELVARA_OUT "/kelvar.mdb");
    if (QFile::exists(supplied)) return QFile::copy(supplied, path);
    auto db = Database::create(path.toStdString(), OpenMode::Shared);
    if (!db || !db.value()->begin()) return false;
    const struct {
        ReferenceTable table;
        int rows;
    } tables[] = {{ReferenceTable::Isol, 40}, {ReferenceTable::Prod, 250}, {ReferenceTable::City, 400}};
    for (const auto& t : tables) {
        if (!createReferenceTable(*db.value(), t.table)) return false;
        auto set = RecordSet::open(db.value(), std::string(tableName(t.table)));
        if (!set) return false;
        for (int i = 0; i < t.rows; ++i) {
            set.value().addNew();
            const auto& fields = tableFields(t.table);
            set.value().setField("name", std::string(tableName(t.table)) + " " + std::to_string(1000 - i));
            for (size_t f = 1; f < fields.size(); ++f)
                set.value().setField(fields[f].name, fields[f].kind == ReferenceField::Kind::Real
                                                         ? FieldValue(0.01 + 0.001 * i)
                                                         : FieldValue(int64_t(10 + i % 40)));
            if (!set.value().update()) return false;
        }
    }
    return bool(db.value()->commit());
}

// A project that uses every part of the windows: L-shaped, every load filled, a city.
// The two variants differ in their numbers, so each Open changes the texts of the windows.
ProjectRecord busyProject(const ReferenceLists& lists, int variant) {
    ProjectRecord r = defaultProjectRecord();
    r.roomLayout = 1;
    r.wallHeight = 3500 + 100 * variant;
    r.wallLength = {0, 12000, 9000};
    r.lWallLength = {0, 0, 0, 8000, 5000};
    r.roomTemp = -20 + variant;
    r.doors = 4;
    r.people = 2;
    r.lights = 400 + variant;
    r.motors = 1500;
    for (int s = 0; s < kSurfaces; ++s) {
        r.isolName[s] = fixedText(lists.isol.entries().back(), kIsolNameWidth);
        r.intPos[s] = 3;
    }
    for (int b = 1; b < kLoads; ++b) {
        r.prodName[b] =
            fixedText(lists.prod.entries()[size_t(b) % lists.prod.entries().size()], kProdNameWidth);
        r.prodWeight[b] = 1000 * b + variant;
        r.prodTemp[b] = 20 + variant;
        r.endTemp[b] = -18 - variant;
        r.packMaterial[b] = 1;
        r.packPercent[b] = 10;
    }
    r.cityName = fixedText(lists.city.entries().back(), kCityNameWidth);
    return r;
}

// The child process: what main() does, until the main window is on the screen.
int startupChild(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    QApplication::setWindowIcon(programIcon());
    Session session;
    if (!settleStartup(session, folder)) return 1;
    ReferenceLists lists(session.databasePath);
    MainWindow window(session, lists);
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::puts("shown");
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && QByteArray(argv[1]) == "--startup-child") return startupChild(argc, argv, argv[2]);

    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
    // The Report window links the print database at start-up; without it a warning waits.
    QFile::copy(QStringLiteral(KELVARA_OUT "/kelvprne.mdb"), folder + "kelvprne.mdb");
    QFile::copy(QStringLiteral(KELVARA_OUT "/kelvprne.rpt"), folder + "kelvprne.rpt");
    if (!prepareDatabase(folder + "kelvar.mdb")) {
        std::fprintf(stderr, "could not write the reference database in %s\n", qPrintable(folder));
        return 1;
    }
    WriteStartupSetting(kDatabaseFileKey, "kelvar.mdb");
    WriteStartupSetting(kUnitsKey, "0");

    std::vector<double> startup;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        child.setProcessEnvironment(env);
        // Only "shown" on standard output ends the wait; the platform's notes go to ours.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {"--startup-child", folder});
        if (!child.waitForReadyRead(10000) || !child.readAll().startsWith("shown")) {
            std::fprintf(stderr, "start-up run failed\n");
            return 1;
        }
        startup.push_back(clock.nsecsElapsed() / 1e6);
        child.waitForFinished();
    }
    report("start-up to main window shown (process)", startup, 400);

    // A message here means the timing does not measure what it says: show it.
    setMessageHook([](QMessageBox::Icon, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return QMessageBox::No;
    });
    Session session;
    session.appPath = folder.toStdString();
    session.databasePath = session.appPath + "kelvar.mdb";
    ReferenceLists lists(session.databasePath);
    std::vector<double> building;
    std::unique_ptr<MainWindow> window;
    for (int i = 0; i < runs; ++i) {
        window.reset();
        QElapsedTimer clock;
        clock.start();
        window = std::make_unique<MainWindow>(session, lists);
        window->show();
        QCoreApplication::processEvents();
        building.push_back(clock.nsecsElapsed() / 1e6);
    }
    report("main window built and shown (in process)", building, 400);

    const std::string files[] = {folder.toStdString() + "busy0.crf", folder.toStdString() + "busy1.crf"};
    for (int variant : {0, 1})
        if (!writeProjectFile(files[variant], busyProject(lists, variant))) return 1;
    // Input windows are built when first shown: first with the Report window alone (a fresh
    // start), then with every window built, as after a person has visited them all.
    for (const char* windows : {"", ", all windows built"}) {
        if (*windows) {
            window->enclosures();
            window->goods();
            window->regime();
            window->plant();
        }
        std::vector<double> refresh, repainted;
        for (int i = 0; i < runs; ++i) {
            session.document.currentFileName = files[i % 2];
            window->commands().loadProject();
            QElapsedTimer clock;
            clock.start();
            window->views().RefreshViews();
            refresh.push_back(clock.nsecsElapsed() / 1e6);
            window->repaint();
            repainted.push_back(clock.nsecsElapsed() / 1e6);
        }
        report(("RefreshViews after Open" + std::string(windows)).c_str(), refresh, 5);
        report(("RefreshViews after Open, repainted" + std::string(windows)).c_str(), repainted, 5);
        if (session.document.untitled()) std::fprintf(stderr, "the project was not shown\n");

        std::vector<double> switching, switchedAndRepainted;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer clock;
            clock.start();
            window->switchUnits(i % 2 ? UnitSystem::International : UnitSystem::American);
            switching.push_back(clock.nsecsElapsed() / 1e6);
            window->repaint();
            switchedAndRepainted.push_back(clock.nsecsElapsed() / 1e6);
        }
        report(("unit switch" + std::string(windows)).c_str(), switching, 5);
        report(("unit switch, repainted" + std::string(windows)).c_str(), switchedAndRepainted, 5);
    }

    // A cold store of 200 rooms with a partition between each pair: choosing a room in the
    // rooms panel, every window built and the panel in view, until the frame is repainted.
    {
        Facility store;
        for (int i = 0; i < 200; ++i) {
            FacilityRoom room{"Room " + std::to_string(i + 1), busyProject(lists, i % 2), {}, {}};
            room.record.roomTemp = i % 3 == 0 ? -25 : 2;
            addRoom(store, std::move(room));
            if (i % 2)
                store.links.push_back({"Room " + std::to_string(i + 1), LinkedPart::Surface, 2, Beyond::Room,
                                       "Room " + std::to_string(i), {}});
        }
        const std::string file = folder.toStdString() + "cold store.kelvara";
        if (!writeFacilityFile(file, store)) return 1;
        session.document.currentFileName = file;
        window->commands().loadProject();
        window->views().RefreshViews();
        window->roomsPanel().show();
        QCoreApplication::processEvents();
        auto chooseRooms = [&] {
            std::vector<double> chosen;
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer clock;
                clock.start();
                window->roomCommands().chooseRoom((i * 37 + 1) % 200);
                window->repaint();
                chosen.push_back(clock.nsecsElapsed() / 1e6);
            }
            return chosen;
        };
        report("a room chosen in a 200-room cold store, repainted", chooseRooms(), 30);
        window->roomsPanel().hide();
        report("the same with the rooms panel hidden", chooseRooms(), 30);
    }

    // Notes without a space lay out slowest: a .kelvara project whose note has a million
    // characters is shown, and a key is typed at the end of the longest note the box edits.
    {
        const std::string file = folder.toStdString() + "long note.kelvara";
        std::vector<double> shown, typed;
        for (int i = 0; i < runs; ++i) {
            ProjectRecord r = busyProject(lists, i % 2);
            r.customerInfo = std::string(1000000, 'h');
            r.projectInfo = std::string(size_t(NoteField::kShownLength) - 1, 'p');
            if (!writeKelvaraFile(file, r, {})) return 1;
            session.document.currentFileName = file;
            window->commands().loadProject();
            window->report()->show();
            QElapsedTimer clock;
            clock.start();
            window->views().RefreshViews();
            window->repaint();
            shown.push_back(clock.nsecsElapsed() / 1e6);
            auto* note = window->findChild<NoteField*>(QStringLiteral("txtProjectInfo"));
            note->moveCursor(QTextCursor::End);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
            clock.restart();
            QApplication::sendEvent(note, &press);
            window->repaint();
            typed.push_back(clock.nsecsElapsed() / 1e6);
        }
        report("RefreshViews with a 1,000,000-character note, repainted", shown, 100);
        report("a key typed into a 10,000-character note, repainted", typed, 50);
    }

    // The Print Preview window lays out and draws the report as it opens, on the windows'
    // thread (nothing may repaint it in between): the time the windows stand still for it.
    std::vector<double> stillest;
    setPrinterSetupHook([](QPrinter&) { return true; });
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        window->printing().printSetupAndPreview(); // returns with the preview open
        stillest.push_back(clock.nsecsElapsed() / 1e6);
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    setPrinterSetupHook(nullptr);
    report("Print Preview opening: longest stand-still of the windows", stillest, 100);
    setMessageHook(nullptr);
    return 0;
}
