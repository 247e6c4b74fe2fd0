#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "calc/calculate_loads.h"
#include "calc/working.h"
#include "city_table.h"
#include "entry/refresh_views.h"
#include "refdb/print_database.h"
#include "report/report_window.h"
#include "services/messages.h"
#include "window_test_support.h"
#include "windows/regime_window.h"

namespace kelvara {
namespace {

QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(name).arg(i);
}

struct ReportWindowTest : ::testing::Test {
    Session session;
    ReportWindow report{session};

    void SetUp() override { ASSERT_TRUE(report.refreshFromRecord().ok()); }
    CellLabel* cell(const QString& name) const {
        auto* c = report.findChild<CellLabel*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QString text(const QString& name) const { return cell(name)->text(); }
    NoteField* note(const char* name) const { return report.findChild<NoteField*>(name); }
    LoadResults calculated() const {
        auto results =
            CalculateLoads(session.document.record, session.derived, session.unitSystem, WithWorking::Yes);
        EXPECT_TRUE(results.ok()) << results.error();
        return results.value();
    }
};

TEST_F(ReportWindowTest, ShowsTheResultsOfACalculation) {
    ProjectRecord& r = session.document.record;
    r.roomTemp = -20;
    r.safety = 10;
    report.showResults(calculated());
    const LoadResults results = calculated();
    EXPECT_EQ(text("lblQ1(0)"), ""); // rectangular room: no walls 5 and 6
    EXPECT_EQ(text("lblQ1p(0)"), "");
    EXPECT_EQ(text("lblQ4(0)"), ""); // detailed entry: no percentage row
    EXPECT_EQ(text("lblQtotalp"), "100");
    EXPECT_EQ(text("lblRefRatio"), "100");
    EXPECT_EQ(text("lblQ1(1)").toStdString(), results.gain(GainRow::Wall1).value);
    EXPECT_EQ(text("lblQ1p(6)").toStdString(), results.gain(GainRow::Floor).ratio);
    EXPECT_EQ(text("lblQtotal").toStdString(), results.gain(GainRow::Total).value);
    EXPECT_EQ(text("lblSafeLoad").toStdString(), results.load(LoadRow::Safe).value);
    EXPECT_EQ(text("lblRefLoad").toStdString(), results.load(LoadRow::Total).value);
    EXPECT_NE(text("lblRefLoad"), "0.0");

    for (const char* bold :
         {"lblTotal", "lblQtotal", "lblQtotalp", "lblRefTotal", "lblRefLoad", "lblRefRatio"})
        EXPECT_TRUE(cell(bold)->font().bold()) << bold;
    for (const char* regular : {"lblWall(1)", "lblQ1(1)", "lblSafe", "lblSafeLoad", "lblGain", "lblRL"})
        EXPECT_FALSE(cell(regular)->font().bold()) << regular;
}

TEST_F(ReportWindowTest, ValueCellsShowTheirWorkingAsTooltipCaptionsDoNot) {
    ProjectRecord& r = session.document.record;
    r.roomTemp = -20;
    r.lights = 400;
    const LoadResults results = calculated();
    report.showResults(results);
    EXPECT_EQ(shownTip(cell("lblQ1(1)")).toStdString(),
              workingText(results.workingOf(GainRow::Wall1), results.units));
    EXPECT_TRUE(shownTip(cell("lblQ1(1)")).endsWith("Through Wall 1 = " + text("lblQ1(1)") + " W"));
    EXPECT_TRUE(shownTip(cell("lblQtotal")).contains("Safety margin"));
    EXPECT_TRUE(shownTip(cell("lblWall(1)")).isEmpty());
    EXPECT_TRUE(shownTip(cell("lblQ1p(1)")).isEmpty());
    EXPECT_TRUE(shownTip(cell("lblQ1(0)")).isEmpty()); // a rectangular room has no walls 5 and 6

    EXPECT_TRUE(shownTip(cell("lblQ4(3)")).contains("Lighting power = 400.0 W"));

    // A later calculation without the row takes its tooltip away.
    r.miscDetailed = 0;
    report.showResults(calculated());
    EXPECT_TRUE(shownTip(cell("lblQ4(3)")).isEmpty());
    EXPECT_TRUE(shownTip(cell("lblQ4(0)")).contains("Service share"));
}

TEST_F(ReportWindowTest, CaptionsAndHeadersAsDesigned) {
    EXPECT_EQ(text("lblWall(0)"), "Through Walls 5 & 6");
    EXPECT_EQ(text("lblWall(5)"), "Through Ceiling");
    EXPECT_EQ(text("lblLoad(8)"), "From Load 8");
    EXPECT_EQ(text("lblService(4)"), "From El. Motors");
    EXPECT_EQ(text("lblProd(2)"), "Goods (container cooling)");
    EXPECT_EQ(text("lblRatio"), "Ratio (%)");
    EXPECT_EQ(text("lblRLRatio"), "Ratio (%)");
    EXPECT_EQ(text("lblTableHead"), "");
    for (auto [units, gain, load] :
         {std::tuple{UnitSystem::International, "Heat Gain (Watts)", "Heat Load (Watts)"},
          std::tuple{UnitSystem::American, "Heat Gain (BTU/h)", "Heat Load (BTU/h)"}}) {
        session.unitSystem = units;
        ASSERT_TRUE(report.refreshFromRecord().ok());
        EXPECT_EQ(text("lblGain"), gain);
        EXPECT_EQ(text("lblRL"), load);
    }
}

TEST_F(ReportWindowTest, UnitSwitchRefillsHeadersAndValuesAtOnce) {
    ViewSynchroniser views(session, nullptr);
    views.setWindows({&report});
    views.setResultsView([this](const LoadResults& r) { report.showResults(r); });
    session.document.record.roomTemp = -25;
    views.RefreshViews();
    const QString watts = text("lblQtotal");
    session.unitSystem = UnitSystem::American;
    views.RefreshViews();
    EXPECT_EQ(text("lblGain"), "Heat Gain (BTU/h)");
    EXPECT_EQ(text("lblRL"), "Heat Load (BTU/h)");
    EXPECT_EQ(text("lblQtotal").toStdString(), calculated().gain(GainRow::Total).value);
    EXPECT_NE(text("lblQtotal"), watts);
}

TEST_F(ReportWindowTest, WarningUnderlinesFollowTheMarks) {
    LoadResults marked;
    marked.finalBelowRoom[3] = true;
    marked.doorTooLarge = true;
    report.showResults(marked);
    for (int b = 1; b < kLoads; ++b)
        EXPECT_EQ(cell(indexed("lblQ2", b))->font().underline(), b == 3) << b;
    EXPECT_TRUE(cell("lblQ4(1)")->font().underline());
    EXPECT_FALSE(cell("lblQ2p(3)")->font().underline());
    EXPECT_FALSE(cell("lblQ4p(1)")->font().underline());

    report.showResults(LoadResults{});
    EXPECT_FALSE(cell("lblQ2(3)")->font().underline());
    EXPECT_FALSE(cell("lblQ4(1)")->font().underline());
}

TEST_F(ReportWindowTest, PressingAHeatLoadCaptionHighlightsItsHeatGains) {
    struct Case {
        const char* pressed;
        QStringList bold;
    };
    QStringList walls{"lblEnv(0)", "lblEnv(1)"};
    for (int s = 0; s < kSurfaces; ++s)
        walls << indexed("lblWall", s);
    QStringList goods{"lblProd(0)", "lblProd(1)", "lblProd(2)"};
    for (int b = 1; b < kLoads; ++b)
        goods << indexed("lblLoad", b);
    const QStringList air{"lblAmb", "lblAir", "lblService(1)"};
    const QStringList service{"lblSup", "lblService(0)", "lblService(2)", "lblService(3)", "lblService(4)"};
    QStringList all = {"lblSafe", "lblRefTotal", "lblTotal"};
    all << walls << goods << air << service;
    all.removeDuplicates();
    for (const Case& c : {Case{"lblEnv(1)", walls}, Case{"lblProd(0)", goods}, Case{"lblAmb", air},
                          Case{"lblSup", service}, Case{"lblSafe", {}}}) {
        SCOPED_TRACE(c.pressed);
        QTest::mousePress(cell(c.pressed), Qt::LeftButton);
        for (const QString& name : all) {
            const bool always = name.contains("Total");
            EXPECT_EQ(cell(name)->font().bold(), always || c.bold.contains(name)) << name.toStdString();
        }
        QTest::mouseRelease(cell(c.pressed), Qt::LeftButton);
        for (const QString& name : all)
            EXPECT_EQ(cell(name)->font().bold(), name.contains("Total")) << name.toStdString();
    }
}

TEST_F(ReportWindowTest, NotesWriteTheRecordAndHoldAtMost255Characters) {
    report.show();
    QApplication::setActiveWindow(&report);
    NoteField* customer = note("txtCustomerInfo");
    ProjectRecord& r = session.document.record;
    session.document.projectModified = false;
    customer->setFocus();
    QTest::keyClicks(customer, "Cold store");
    QTest::keyClick(customer, Qt::Key_Return);
    QTest::keyClicks(customer, "Hall 2");
    EXPECT_TRUE(session.document.projectModified);
    EXPECT_EQ(r.customerInfo, fixedText("Cold store\r\nHall 2", kNoteWidth));

    customer->selectAll();
    QTest::keyClicks(customer, QString(300, 'x'));
    EXPECT_EQ(customer->toPlainText(), QString(255, 'x'));
    EXPECT_EQ(r.customerInfo, std::string(255, 'x'));

    customer->setPlainText(QString(254, 'y'));
    QTest::keyClick(customer, Qt::Key_Return); // a line break needs two characters
    EXPECT_EQ(customer->toPlainText(), QString(254, 'y'));

    NoteField* project = note("txtProjectInfo");
    project->setPlainText("abc");
    project->moveCursor(QTextCursor::Start);
    project->insertPlainText(QString(300, 'p')); // pasted before "abc": the paste is cut
    EXPECT_EQ(project->toPlainText(), QString(252, 'p') + "abc");
    EXPECT_EQ(r.projectInfo, std::string(252, 'p') + "abc");
}

// A .kelvara project keeps a note of any length through showing, typing and pasting; a
// .crf project and a new one hold what a .crf file holds.
TEST_F(ReportWindowTest, ANoteIsKeptWholeInAKelvaraProject) {
    const std::string longNote = std::string(400, 'k') + "\r\nend";
    const std::string cut = longNote.substr(0, kNoteWidth);
    struct Case {
        const char* file;
        bool whole;
    } cases[] = {
        {"/home/a/store.kelvara", true},
        {"/home/a/store.KELVARA", true},
        {"/home/a/store.crf", false},
        {"Untitled", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        session.document.currentFileName = c.file;
        session.document.record.customerInfo = longNote;
        ASSERT_TRUE(report.refreshFromRecord().ok());
        NoteField* customer = note("txtCustomerInfo");
        EXPECT_EQ(trimmedText(session.document.record.customerInfo), c.whole ? longNote : cut);
        EXPECT_EQ(customer->storedText(), c.whole ? longNote : cut);

        customer->moveCursor(QTextCursor::End);
        customer->insertPlainText(QString(300, 'x'));
        EXPECT_EQ(trimmedText(session.document.record.customerInfo),
                  c.whole ? longNote + std::string(300, 'x') : cut);
    }
}

// A note far longer than the box can lay out quickly (a million characters without a space)
// is shown in part and read-only; the record, the printout and a save keep it whole.
TEST_F(ReportWindowTest, AHugeNoteIsShownInPartAndKeptWhole) {
    report.show();
    QApplication::setActiveWindow(&report);
    session.document.currentFileName = "/home/a/store.kelvara";
    const std::string huge(1000000, 'h');
    session.document.record.customerInfo = huge;
    ASSERT_TRUE(report.refreshFromRecord().ok());
    NoteField* customer = note("txtCustomerInfo");
    EXPECT_TRUE(customer->isReadOnly());
    EXPECT_LT(customer->toPlainText().size(), NoteField::kShownLength + 200);
    EXPECT_TRUE(customer->toPlainText().startsWith(QString(100, 'h')));
    EXPECT_TRUE(customer->toPlainText().contains(
        QStringLiteral("This note has %1 characters").arg(QLocale().toString(1000000))))
        << customer->toPlainText().right(200).toStdString();

    session.document.projectModified = false;
    customer->setFocus();
    customer->moveCursor(QTextCursor::Start);
    QTest::keyClicks(customer, "typed");
    QTest::keyClick(customer, Qt::Key_Delete);
    EXPECT_EQ(session.document.record.customerInfo, huge);
    EXPECT_FALSE(session.document.projectModified);
    EXPECT_EQ(customer->storedText(), huge);
    bool printed = false;
    for (const PrintField& field : report.printTexts())
        if (field.name == kCustomerInfoField) printed = field.text == huge;
    EXPECT_TRUE(printed);

    // A note of ordinary length is typed into again.
    session.document.record.customerInfo = "Short";
    ASSERT_TRUE(report.refreshFromRecord().ok());
    EXPECT_FALSE(customer->isReadOnly());
    customer->moveCursor(QTextCursor::End);
    QTest::keyClicks(customer, " note");
    EXPECT_EQ(trimmedText(session.document.record.customerInfo), "Short note");
}

TEST_F(ReportWindowTest, NotesShowTheRecordWithoutTrailingBlanksAndSelectAllOnEntering) {
    ProjectRecord& r = session.document.record;
    r.customerInfo = fixedText("Line 1\r\nLine 2", kNoteWidth);
    r.projectInfo = fixedText("", kNoteWidth);
    ASSERT_TRUE(report.refreshFromRecord().ok());
    NoteField* customer = note("txtCustomerInfo");
    EXPECT_EQ(customer->toPlainText(), "Line 1\nLine 2");
    EXPECT_EQ(note("txtProjectInfo")->toPlainText(), "");
    EXPECT_EQ(r.customerInfo, fixedText("Line 1\r\nLine 2", kNoteWidth)); // stored back unchanged

    report.show();
    QApplication::setActiveWindow(&report);
    note("txtProjectInfo")->setFocus();
    QTest::mouseClick(customer->viewport(), Qt::LeftButton, {}, QPoint(4, 4)); // the user clicks in
    QApplication::processEvents();
    EXPECT_EQ(customer->textCursor().selectedText().size(), customer->toPlainText().size());
}

TEST_F(ReportWindowTest, PrintTextsAreTheCellsAndNotesByPrintFieldName) {
    session.document.record.roomTemp = -10;
    report.showResults(calculated());
    note("txtCustomerInfo")->setPlainText("A\nB");
    const std::vector<PrintField> texts = report.printTexts();
    ASSERT_EQ(texts.size(), printFieldNames().size());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].name, printFieldNames()[i]);
    auto textOf = [&](const std::string& name) {
        for (const auto& t : texts)
            if (t.name == name) return t.text;
        return std::string("?");
    };
    EXPECT_EQ(textOf("gains"), "Heat Gain (Watts)");
    EXPECT_EQ(textOf("gain wall 1"), text("lblQ1(1)").toStdString());
    EXPECT_EQ(textOf("ratio wall 0"), "");
    EXPECT_EQ(textOf("rlratio total"), "100");
    EXPECT_EQ(textOf("rload safe"), text("lblSafeLoad").toStdString());
    EXPECT_EQ(textOf(kCustomerInfoField), "A\r\nB");
}

TEST_F(ReportWindowTest, TablesLineUpAndNoCaptionIsClipped) {
    report.resize(1000, 700);
    report.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&report));
    session.unitSystem = UnitSystem::American;
    ASSERT_TRUE(report.refreshFromRecord().ok());
    EXPECT_EQ(cell("lblRLHead")->y(), cell("lblLoad(6)")->y());
    EXPECT_EQ(cell("lblRefTotal")->y(), cell("lblTotal")->y());
    EXPECT_EQ(cell("lblWall(1)")->width(), cell("lblTotal")->width());
    EXPECT_LT(note("txtCustomerInfo")->geometry().bottom(), cell("lblRLHead")->y());
    for (CellLabel* c : report.findChildren<CellLabel*>()) {
        QFont bold = c->font();
        bold.setBold(true);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(c->text()), c->contentsRect().width())
            << c->objectName().toStdString();
        EXPECT_LE(QFontMetrics(bold).height(), c->contentsRect().height()) << c->objectName().toStdString();
    }
}

// Stand-ins for the Enclosures and Goods windows: only the controls the shortcuts look at.
struct StandInWindow : DocumentWindow {
    StandInWindow(Session& s, const char* name) : DocumentWindow(s, name, name, 0) {}
    Status refreshFromRecord() override { return {}; }
    template <class T> T* add(const QString& name, QWidget* parent = nullptr) {
        auto* w = new T(parent ? parent : this);
        w->setObjectName(name);
        return w;
    }
};

struct ReportShortcutTest : ::testing::Test {
    struct Log {
        Log() {
            setMessageHook([](QMessageBox::Icon, const QString&) { return QMessageBox::Ok; });
        }
        ~Log() { setMessageHook(nullptr); }
    } log;
    testing::CityDatabase db;
    Session session;
    QMdiArea area;
    StandInWindow* enclosures = new StandInWindow(session, "frm1");
    StandInWindow* goods = new StandInWindow(session, "frm2");
    RegimeWindow* regime = new RegimeWindow(session, db.cities);
    ReportWindow* report = new ReportWindow(session);
    std::map<DocumentWindow*, QMdiSubWindow*> frames;

    void SetUp() override {
        QWidget* picL = enclosures->add<QWidget>("picL");
        enclosures->add<QComboBox>("cboRoomLayout");
        for (int s = 0; s < kSurfaces; ++s) {
            enclosures->add<QLineEdit>(indexed("txtIsolCount", s), s == 0 ? picL : nullptr);
            enclosures->add<QComboBox>(indexed("cboIsolName", s), s == 0 ? picL : nullptr);
        }
        for (int b = 1; b < kLoads; ++b) {
            QWidget* panel = goods->add<QWidget>(indexed("picP", b));
            goods->add<QLineEdit>(indexed("txtProdWeight", b), panel);
            goods->add<QComboBox>(indexed("cboProdName", b));
        }
        for (DocumentWindow* w : std::initializer_list<DocumentWindow*>{enclosures, goods, regime, report}) {
            frames[w] = area.addSubWindow(w);
            frames[w]->showMaximized();
        }
        report->setShortcutTargets(
            {[this] { return enclosures; }, [this] { return goods; }, [this] { return regime; }},
            [this](DocumentWindow* w) { area.setActiveSubWindow(frames[w]); });
        area.resize(1024, 700);
        area.show();
        QApplication::setActiveWindow(&area);
        ASSERT_TRUE(regime->refreshFromRecord().ok());
        area.setActiveSubWindow(frames[report]);
    }
    void TearDown() override { area.closeAllSubWindows(); }

    void refreshRegime() { ASSERT_TRUE(regime->refreshFromRecord().ok()); }
    DocumentWindow* active() const { return static_cast<DocumentWindow*>(area.activeSubWindow()->widget()); }
    QString focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // Clicks a caption in the Report window and tells where the focus went.
    QString click(const QString& caption) {
        area.setActiveSubWindow(frames[report]);
        report->setFocus();
        QTest::mouseClick(report->findChild<CellLabel*>(caption), Qt::LeftButton);
        return focused();
    }
};

TEST_F(ReportShortcutTest, SafetyAndVentilationLeadIntoTheRegimeWindow) {
    EXPECT_EQ(click("lblSafe"), "txtSafety");
    EXPECT_EQ(active(), regime);
    EXPECT_EQ(click("lblAir"), "txtVentRate");
    session.document.record.roomAmb = 1;
    refreshRegime();
    EXPECT_EQ(click("lblAir"), "txtGasRate");
    EXPECT_EQ(report->findChild<CellLabel*>("lblSafe")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ReportShortcutTest, ServiceCaptionsFollowWhatTheRegimeWindowShows) {
    struct Case {
        int16_t detailed, roomAmb, doors;
        std::array<const char*, 5> focus; // Service, Infiltration, People, Lights, El. Motors
    };
    const Case cases[] = {
        {0, 0, 5, {"txtMiscGains", "txtMiscGains", "txtMiscGains", "txtMiscGains", "txtMiscGains"}},
        {1, 0, 5, {"chkMiscDet", "txtOpenTime", "txtPeople", "txtLights", "txtMotors"}},
        {1, 0, 1, {"chkMiscDet", "cboDoors", "txtPeople", "txtLights", "txtMotors"}},
        {1, 1, 5, {"chkMiscDet", "chkMiscDet", "chkMiscDet", "chkMiscDet", "txtMotors"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.detailed << c.roomAmb << c.doors);
        session.document.record.miscDetailed = c.detailed;
        session.document.record.roomAmb = c.roomAmb;
        session.document.record.doors = c.doors;
        refreshRegime();
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(click(indexed("lblService", k)), c.focus[k]) << k;
            EXPECT_EQ(active(), regime);
        }
    }
}

TEST_F(ReportShortcutTest, EnclosureAndGoodsRowsFollowTheirPanels) {
    auto* picL = enclosures->findChild<QWidget*>("picL");
    picL->hide(); // rectangular room
    EXPECT_EQ(click("lblWall(0)"), "cboRoomLayout");
    EXPECT_EQ(active(), enclosures);
    picL->show();
    EXPECT_EQ(click("lblWall(0)"), "txtIsolCount(0)");
    enclosures->findChild<QWidget*>("txtIsolCount(0)")->hide();
    EXPECT_EQ(click("lblWall(0)"), "cboIsolName(0)");
    EXPECT_EQ(click("lblWall(3)"), "txtIsolCount(3)");
    enclosures->findChild<QWidget*>("txtIsolCount(6)")->hide();
    EXPECT_EQ(click("lblWall(6)"), "cboIsolName(6)");

    EXPECT_EQ(click("lblLoad(2)"), "txtProdWeight(2)");
    EXPECT_EQ(active(), goods);
    goods->findChild<QWidget*>("picP(2)")->hide();
    EXPECT_EQ(click("lblLoad(2)"), "cboProdName(2)");
}

TEST_F(ReportShortcutTest, RowsWithoutTheirWindowAndTotalsDoNothing) {
    report->setShortcutTargets({{}, {}, [this] { return regime; }},
                               [this](DocumentWindow* w) { area.setActiveSubWindow(frames[w]); });
    for (const char* caption : {"lblWall(1)", "lblLoad(1)", "lblTotal", "lblRefTotal"}) {
        SCOPED_TRACE(caption);
        click(caption);
        EXPECT_EQ(active(), report);
    }
    EXPECT_NE(report->findChild<CellLabel*>("lblWall(1)")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(click("lblSafe"), "txtSafety");
}

} // namespace
} // namespace kelvara

namespace kelvara {
namespace {

// A screen too short for the page with the plant below the tables but wide enough for it
// beside them (1366 x 768) shows the whole page; otherwise the plant stays below.
TEST(ReportWindowPlantPlaceTest, ThePlantStandsBesideTheTablesOnlyWhereThePageIsTooShortForItBelow) {
    Session session;
    ReportWindow report{session};
    ASSERT_TRUE(report.refreshFromRecord().ok());
    report.show();
    const struct {
        QSize size;
        bool beside;
    } cases[] = {{{1400, 560}, true}, {{800, 560}, false}, {{1400, 2000}, false}, {{1400, 560}, true}};
    for (const auto& c : cases) {
        report.resize(c.size);
        QTest::qWait(1);
        EXPECT_EQ(report.plantBeside(), c.beside) << c.size.width() << " x " << c.size.height();
        const QRect plant = report.findChild<CellLabel*>("lblPlantHead")->geometry();
        const QRect total = report.findChild<CellLabel*>("lblRefTotal")->geometry();
        if (c.beside)
            EXPECT_GT(plant.left(), total.right());
        else
            EXPECT_GT(plant.top(), total.bottom());
    }
}

} // namespace
} // namespace kelvara
