#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "entry/numeric_field.h"
#include "entry/refresh_views.h"
#include "project/crf_format.h"
#include "report/report_window.h"
#include "services/help_viewer.h"
#include "services/settings_store.h"
#include "shell/document_commands.h"
#include "shell/facility_window.h"
#include "shell_support.h"
#include "windows/enclosures_window.h"
#include "windows/goods_window.h"
#include "windows/plant_window.h"
#include "windows/regime_window.h"

namespace kelvara {
namespace {

using testing::Program;

QStringList menuEntries(QMenu* menu) {
    QStringList entries;
    for (QAction* a : menu->actions())
        if (a->isVisible()) // the recent files show only once there are some
            entries << (a->isSeparator() ? "-" : a->text()) + " " + a->objectName();
    return entries;
}

TEST(MainWindowTest, MenusHaveTheirCaptionsNamesAndSeparators) {
    Program program;
    QMenuBar* bar = program.window->menuBar();
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text() + " " + a->menu()->objectName();
    EXPECT_EQ(titles, QStringList({"&File mnuFile", "&Edit mnuEdit", "&View mnuUnits", "&Room mnuRoom",
                                   "&Window mnuWindow", "&Help mnuHelp"}));
    EXPECT_EQ(menuEntries(program.find<QMenu>("mnuFile")),
              QStringList({"&New mnuFileNew", "&Open... mnuFileOpen", "&Save mnuFileSave",
                           "Save &As... mnuFileSaveAs", "- mnuFileSep0", "&Print mnuFilePrint",
                           "P&rint Setup and Preview... mnuFilePrintSetup", "&Export PDF... mnuFileExportPdf",
                           "- mnuFileSep1", "E&xit mnuFileExit"}));
    EXPECT_EQ(menuEntries(program.find<QMenu>("mnuEdit")),
              QStringList({"&Undo mnuEditUndo", "&Redo mnuEditRedo", "- mnuEditSepUndo",
                           "&Insulation... mnuEditIsol", "&Product... mnuEditProd", "&City... mnuEditCity",
                           "- mnuEditSep0", "P&references... mnuEditPreferences"}));
    EXPECT_EQ(menuEntries(program.find<QMenu>("mnuUnits")),
              QStringList({"&International Units mnuUnitsOption(0)", "&American Units mnuUnitsOption(1)",
                           "- mnuUnitsSep0", "&Rooms Panel mnuViewRooms"}));
    EXPECT_EQ(menuEntries(program.find<QMenu>("mnuRoom")),
              QStringList({"&Add Room mnuRoomAdd", "&Copy Room mnuRoomCopy", "&Delete Room... mnuRoomDelete",
                           "Move &Up mnuRoomUp", "Move Do&wn mnuRoomDown", "- mnuRoomDownSep",
                           "&Previous Room mnuRoomPrevious", "&Next Room mnuRoomNext", "- mnuRoomNextSep",
                           "&Import Rooms... mnuRoomImport", "Add &Space... mnuRoomAddSpace"}));
    EXPECT_EQ(menuEntries(program.find<QMenu>("mnuHelp")),
              QStringList({"&Contents mnuHelpContents", "- mnuHelpSep0", "&About... mnuHelpAbout"}));
}

TEST(MainWindowTest, FrameHoldsTheSixDocumentWindowsWithToolbarAndStatusLine) {
    Program program;
    MainWindow& w = *program.window;
    EXPECT_EQ(w.objectName(), "frmMain");
    EXPECT_EQ(w.windowTitle(), "Kelvara 5.0e - Untitled");

    auto* area = program.find<QMdiArea>("mdiArea");
    QStringList order;
    for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::CreationOrder)) {
        order << frame->widget()->objectName() + " " + frame->widget()->windowTitle();
        frame->close(); // the user cannot close a document window
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(frame->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint));
    }
    EXPECT_EQ(order, QStringList({"frm1 Enclosures", "frm2 Goods", "frm3 Regime", "frm5 Plant", "frm4 Report",
                                  "frmFacility Facility"}));
    EXPECT_EQ(w.activeDocument(), w.report());

    QStringList keys;
    for (QAction* a : program.find<QToolBar>("tbrToolBar")->actions())
        keys << (a->isSeparator() ? "gap" : a->objectName());
    EXPECT_EQ(keys, QStringList({"New", "Open", "Save", "Print", "gap", "Enclosures", "Goods", "Regime",
                                 "Plant", "Report", "Facility"}));

    auto* status = program.find<QStatusBar>("sbrStatusBar");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->findChild<QLabel*>()->text(), "For Help, press F1");
}

TEST(MainWindowTest, ToolbarAndWindowMenuBringDocumentWindowsForward) {
    Program program;
    MainWindow& w = *program.window;
    const struct {
        const char* key;
        DocumentWindow* window;
    } cases[] = {{"Enclosures", w.enclosures()}, {"Goods", w.goods()},       {"Regime", w.regime()},
                 {"Plant", w.plant()},           {"Facility", w.facility()}, {"Report", w.report()}};
    for (const auto& c : cases) {
        program.find<QAction>(c.key)->trigger();
        EXPECT_EQ(w.activeDocument(), c.window) << c.key;
        EXPECT_TRUE(c.window->parentWidget()->isMaximized()) << c.key;
    }
    QMenu* menu = program.find<QMenu>("mnuWindow");
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << a->text() + (a->isChecked() ? " [x]" : "");
    EXPECT_EQ(entries, QStringList({"&1 Enclosures", "&2 Goods", "&3 Regime", "&4 Plant", "&5 Report [x]",
                                    "&6 Facility"}));
    menu->actions().at(1)->trigger();
    EXPECT_EQ(w.activeDocument(), w.goods());
}

TEST(MainWindowTest, ReportRecalculatesWhenItBecomesTheActiveWindowOnly) {
    Program program;
    MainWindow& w = *program.window;
    int calculations = 0;
    w.views().setResultsView([&](const LoadResults&) { ++calculations; });
    program.find<QAction>("Report")->trigger(); // already active: results stay as they are
    EXPECT_EQ(calculations, 0);
    program.find<QAction>("Regime")->trigger();
    EXPECT_EQ(calculations, 0);
    program.find<QAction>("Report")->trigger();
    EXPECT_EQ(calculations, 1);
}

TEST(MainWindowTest, AnEditReachesTheReportWhenTheReportComesForward) {
    Program program;
    MainWindow& w = *program.window;
    program.find<QAction>("Enclosures")->trigger();
    auto typeInto = [&](const char* name, const char* text) {
        auto* field = program.find<NumericField>(name);
        ASSERT_NE(field, nullptr) << name;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    typeInto("txtIntTemp(1)", "20"); // a warm neighbour beyond wall 1
    typeInto("txtWallHeight", "3000");
    EXPECT_EQ(program.find<QLabel>("lblWallHeight(2)")->text(), "3000");
    auto* gain = program.find<QLabel>("lblQ1(1)");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->text(), "0.0"); // not recalculated while typing

    auto* bar = program.find<QToolBar>("tbrToolBar");
    QTest::mouseClick(bar->widgetForAction(program.find<QAction>("Report")), Qt::LeftButton);
    EXPECT_EQ(w.activeDocument(), w.report());
    EXPECT_EQ(program.session.document.record.wallHeight, 3000);
    auto expected =
        CalculateLoads(program.session.document.record, program.session.derived, UnitSystem::International);
    ASSERT_TRUE(expected.ok());
    EXPECT_NE(expected->gain(GainRow::Wall1).value, "0.0");
    EXPECT_EQ(gain->text().toStdString(), expected->gain(GainRow::Wall1).value);
}

TEST(MainWindowTest, UnitSwitchChecksItsItemAndKeepsProjectModified) {
    Program program;
    MainWindow& w = *program.window;
    auto* international = program.find<QAction>("mnuUnitsOption(0)");
    auto* american = program.find<QAction>("mnuUnitsOption(1)");
    EXPECT_TRUE(international->isChecked());
    EXPECT_FALSE(american->isChecked());
    for (bool modified : {false, true}) {
        program.session.document.projectModified = modified;
        american->trigger();
        EXPECT_EQ(program.session.unitSystem, UnitSystem::American);
        EXPECT_TRUE(american->isChecked());
        EXPECT_FALSE(international->isChecked());
        EXPECT_EQ(program.session.document.projectModified, modified);
        // Every value went through its American text: 2000 mm is 79 in, read back as 2007 mm.
        EXPECT_EQ(program.session.document.record.wallHeight, 2007);
        international->trigger();
        EXPECT_EQ(program.session.unitSystem, UnitSystem::International);
        EXPECT_TRUE(international->isChecked());
        EXPECT_EQ(program.session.document.projectModified, modified);
    }
    (void)w;
}

// The input windows are built when first shown. Until then the core brings their inputs in
// line, so opening a project and switching units leave the record, the looked-up values and
// the results where windows built from the start leave them; building one later changes
// neither the project nor its modified mark.
TEST(MainWindowTest, InputWindowsBuiltOnFirstUseShowTheProjectAsItStands) {
    ProjectRecord file = defaultProjectRecord();
    file.roomLayout = 1; // L-shaped: walls 3 and 4 keep lengths of their own
    file.wallHeight = 2000;
    file.wallLength = {0, 4000, 3000};
    file.lWallLength = {0, 0, 0, 1000, 2500};
    file.isolName[1] = fixedText("Cork", kIsolNameWidth);
    file.isolCount[1] = 2;
    file.intTemp[1] = 20;
    file.prodName[2] = fixedText("apples", kProdNameWidth); // not a list entry: becomes "(none)"
    file.prodName[3] = fixedText("Apples", kProdNameWidth);
    file.prodWeight[3] = 500;
    file.cityName = fixedText("Oslo", kCityNameWidth);
    file.doors = 5;
    file.doorHeight = 2000;
    file.sanNorm = 20;

    auto open = [&file](Program& program) {
        const QString path = program.folder.file("store.crf");
        ASSERT_TRUE(writeProjectFile(path.toStdString(), file).ok());
        program.window->openFromOutside(path);
        // Shown in the other units and back: every length passes through whole inches.
        program.window->switchUnits(UnitSystem::International);
        program.window->switchUnits(UnitSystem::American);
    };
    Program eager(UnitSystem::American);
    eager.window->enclosures();
    eager.window->goods();
    eager.window->regime();
    eager.window->plant();
    open(eager);
    Program lazy(UnitSystem::American);
    open(lazy);
    EXPECT_EQ(lazy.window->findChild<EnclosuresWindow*>(), nullptr);
    EXPECT_EQ(lazy.window->findChild<GoodsWindow*>(), nullptr);
    EXPECT_EQ(lazy.window->findChild<RegimeWindow*>(), nullptr);
    EXPECT_EQ(lazy.window->findChild<PlantWindow*>(), nullptr);

    EXPECT_EQ(lazy.session.document.record, eager.session.document.record);
    EXPECT_EQ(lazy.session.document.record.wallHeight, 2007);
    EXPECT_EQ(lazy.session.derived, eager.session.derived);
    EXPECT_EQ(lazy.session.derived.site, (SiteClimate{60, 25, 60}));
    auto texts = [](const Program& program) {
        std::vector<std::string> shown;
        for (const PrintField& field : printFields(program.window->report()->results()))
            shown.push_back(field.name + " " + field.text);
        return shown;
    };
    EXPECT_EQ(texts(lazy), texts(eager));
    EXPECT_FALSE(lazy.session.document.projectModified);

    for (bool modified : {true, false}) {
        lazy.session.document.projectModified = modified;
        const ProjectRecord before = lazy.session.document.record;
        const char* key = modified ? "Goods" : "Regime";
        lazy.window->findChild<QAction*>(key)->trigger();
        EXPECT_EQ(lazy.window->activeDocument()->windowTitle(), key);
        EXPECT_EQ(lazy.session.document.record, before) << key;
        EXPECT_EQ(lazy.session.document.projectModified, modified) << key;
    }
    for (const char* name : {"txtProdWeight(3)", "cboProdName(2)", "txtDoorHeight", "cboCityName"}) {
        auto* shown = lazy.window->findChild<QWidget*>(name);
        ASSERT_NE(shown, nullptr) << name;
        auto text = [name](const Program& program) {
            QWidget* w = program.window->findChild<QWidget*>(name);
            if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
            return static_cast<NumericField*>(w)->text();
        };
        EXPECT_EQ(text(lazy), text(eager)) << name;
    }
    EXPECT_EQ(lazy.window->findChild<EnclosuresWindow*>(), nullptr);
}

TEST(MainWindowTest, StartsInTheStoredUnitSystem) {
    Program program(UnitSystem::American);
    EXPECT_TRUE(program.find<QAction>("mnuUnitsOption(1)")->isChecked());
    EXPECT_EQ(program.session.document.record.wallHeight, 2007);
    EXPECT_FALSE(program.session.document.projectModified);
}

TEST(MainWindowTest, ClosingAsksAboutUnsavedInputAndRemembersTheUnits) {
    Program program;
    MainWindow& w = *program.window;
    program.find<QAction>("mnuUnitsOption(1)")->trigger();
    program.session.document.projectModified = true;
    program.messages.answer(QMessageBox::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(program.messages.shown.back().text, "Save changes in current file?");
    EXPECT_EQ(program.messages.shown.back().icon, QMessageBox::Question);
    EXPECT_EQ(ReadStartupSetting(kUnitsKey), "");

    program.messages.answer(QMessageBox::No);
    w.helpViewer().showTopic(helptopic::kContents);
    program.find<QAction>("mnuFileExit")->trigger();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.helpViewer().isVisible());
    EXPECT_EQ(ReadStartupSetting(kUnitsKey), "1");
}

TEST(MainWindowTest, ClosingAnUnchangedProjectAsksNothing) {
    Program program;
    EXPECT_TRUE(program.window->close());
    EXPECT_TRUE(program.messages.shown.empty());
    EXPECT_EQ(ReadStartupSetting(kUnitsKey), "0");
}

TEST(MainWindowTest, HelpOpensTheTopicOfTheMenuOrWindowInUse) {
    Program program;
    MainWindow& w = *program.window;
    QTextBrowser* browser = w.helpViewer().browser();
    auto shownPage = [&] { return browser->source().fileName() + "#" + browser->source().fragment(); };

    program.find<QAction>("mnuHelpContents")->trigger();
    EXPECT_TRUE(w.helpViewer().isVisible());
    EXPECT_EQ(shownPage(), "index.html#");

    const struct {
        const char* key;
        const char* page;
    } windows[] = {{"Enclosures", "enclosures.html#"},
                   {"Goods", "goods.html#"},
                   {"Regime", "regime.html#"},
                   {"Plant", "plant.html#"},
                   {"Report", "report.html#"}};
    for (const auto& c : windows) {
        program.find<QAction>(c.key)->trigger();
        QApplication::setActiveWindow(&w);
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(shownPage(), c.page) << c.key;
    }

    const struct {
        const char* menu;
        const char* page;
    } menus[] = {{"mnuFile", "menus.html#file"},
                 {"mnuEdit", "menus.html#edit"},
                 {"mnuUnits", "menus.html#view"},
                 {"mnuWindow", "menus.html#window"},
                 {"mnuHelp", "menus.html#help"}};
    for (const auto& c : menus) {
        QMenu* menu = program.find<QMenu>(c.menu);
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }));
        QTest::keyClick(menu, Qt::Key_F1);
        EXPECT_EQ(shownPage(), c.page) << c.menu;
        EXPECT_FALSE(menu->isVisible());
    }
}

TEST(MainWindowTest, TheReportPageLeadsToTheMethodPage) {
    Program program;
    program.window->showHelp(144); // the Report window's topic, as F1 there opens it
    QTextBrowser* browser = program.window->helpViewer().browser();
    ASSERT_TRUE(browser->toHtml().contains("method.html"));
    browser->setSource(browser->source().resolved(QUrl("method.html")));
    EXPECT_EQ(browser->documentTitle(), "Method");
    for (const char* part : {"Enclosures", "Goods", "Moist air", "Ventilation and gas", "Service", "Accuracy",
                             "Hyland", "1.8 %", "81.1"})
        EXPECT_TRUE(browser->toPlainText().contains(part)) << part;
}

TEST(MainWindowTest, EveryTopicNumberHasAPageThatExists) {
    Program program;
    for (int topic : {100, 110, 120, 121, 122, 123, 130, 140, 141, 142, 143, 144, 145, 150, 151}) {
        program.window->showHelp(topic);
        const QUrl source = program.window->helpViewer().browser()->source();
        EXPECT_TRUE(source.isLocalFile()) << topic;
        EXPECT_TRUE(QFileInfo::exists(source.toLocalFile())) << topic;
        const QString fragment = source.fragment();
        if (!fragment.isEmpty()) {
            QFile page(source.toLocalFile());
            ASSERT_TRUE(page.open(QIODevice::ReadOnly));
            EXPECT_TRUE(page.readAll().contains(QString("name=\"%1\"").arg(fragment).toUtf8())) << topic;
        }
    }
}

TEST(MainWindowTest, AboutBoxShowsTheProgramTitleAndClosesWithEnterOrEscape) {
    Program program;
    for (auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* about = QApplication::activeModalWidget();
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->objectName(), "frmAbout");
            EXPECT_EQ(about->windowTitle(), "About");
            EXPECT_EQ(about->findChild<QLabel*>("lblTitle")->text(), "Kelvara 5.0e");
            seen = true;
            QTest::keyClick(about, key);
        });
        program.find<QAction>("mnuHelpAbout")->trigger();
        EXPECT_TRUE(seen);
    }
}

TEST(MainWindowTest, StartsWithoutAReferenceDatabase) {
    Program program(UnitSystem::International, /*withDatabase=*/false);
    EXPECT_TRUE(program.window->isVisible());
    // Each window reports its own table, in the order the windows are loaded.
    QStringList firstLines;
    for (const auto& shown : program.messages.shown) {
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
        firstLines << shown.text.section('\n', 0, 0);
    }
    const QString database = QString::fromStdString(program.session.databasePath);
    EXPECT_EQ(firstLines, QStringList({database + " - ISOL", database + " - PROD", database + " - CITY"}));
    EXPECT_EQ(program.session.derived.site, (SiteClimate{45, 35, 50}));
    EXPECT_FALSE(program.session.document.projectModified);
}

// With reference tables that cannot be read, a project's names stay what they are: the
// lists show them as unavailable, the results say they are incomplete, and Save writes the
// names back unchanged, so nothing is lost on reopening with the database back.
TEST(MainWindowTest, TablesThatCannotBeReadKeepTheProjectsNames) {
    Program program(UnitSystem::International, /*withDatabase=*/false);
    program.messages.shown.clear();
    ProjectRecord record = defaultProjectRecord();
    record.isolName[1] = fixedText("Polyurethane", kIsolNameWidth);
    record.isolName[5] = fixedText("Cork", kIsolNameWidth);
    record.prodName[1] = fixedText("Apples", kProdNameWidth);
    record.cityName = fixedText("Oslo", kCityNameWidth);
    const QString file = program.folder.file("store.crf"), copy = program.folder.file("copy.crf");
    ASSERT_TRUE(writeProjectFile(file.toStdString(), record).ok());
    program.window->openFromOutside(file);
    EXPECT_EQ(program.messages.shown.size(), 0u) << program.messages.texts().front().toStdString();

    EXPECT_EQ(program.find<QComboBox>("cboIsolName(1)")->currentText(), "Polyurethane");
    EXPECT_EQ(program.find<QComboBox>("cboProdName(1)")->currentText(), "Apples");
    EXPECT_EQ(program.find<QComboBox>("cboCityName")->currentText(), "Oslo");
    EXPECT_EQ(program.session.referenceUnavailable, (std::array<bool, 3>{true, true, true}));
    auto* incomplete = program.find<QLabel>("lblIncomplete");
    program.window->views().Recalculate();
    EXPECT_FALSE(incomplete->isHidden());
    EXPECT_TRUE(incomplete->text().startsWith("Incomplete: the reference table of insulation materials and "
                                              "products and cities cannot be read"))
        << incomplete->text().toStdString();

    program.dialogs.answer(copy);
    program.find<QAction>("mnuFileSaveAs")->trigger();
    auto saved = readProjectFile(copy.toStdString());
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(saved.value().isolName, record.isolName);
    EXPECT_EQ(saved.value().prodName, record.prodName);
    EXPECT_EQ(saved.value().cityName, record.cityName);

    // A new project names nothing unavailable.
    program.find<QAction>("mnuFileNew")->trigger();
    program.window->views().Recalculate();
    EXPECT_EQ(program.session.referenceUnavailable, (std::array<bool, 3>{}));
    EXPECT_TRUE(incomplete->isHidden());
}

} // namespace
} // namespace kelvara
