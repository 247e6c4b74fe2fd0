// The Plant window as an engineer sizing a fruit store uses it, the Report window's plant
// rows and its mark on a door rule that counts nothing, and the same in the printed report.
#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "calc/calculate_loads.h"
#include "pdf_text.h"
#include "refdb/print_database.h"
#include "report/report_window.h"
#include "report_pdf.h"
#include "report_template.h"
#include "shell_support.h"
#include "views/calculation_sheet.h"
#include "views/input_captions.h"
#include "views/plant_lines.h"
#include "views/refresh_record.h"
#include "window_test_support.h"
#include "windows/plant_window.h"

namespace kelvara {
namespace {

// A fruit store of 3,000 m³ (20 x 15 x 10 m) at +1 °C and 90 %, apples coming in.
void fruitStore(ProjectRecord& r) {
    r.wallHeight = 10000;
    r.wallLength = {0, 20000, 15000};
    r.lWallLength = {0, 0, 0, 20000, 15000};
    r.roomTemp = 1;
    r.roomHum = 90;
    r.prodName[1] = fixedText("Apples", kProdNameWidth);
    r.prodWeight[1] = 40000;
    r.prodTemp[1] = 18;
    r.endTemp[1] = 1;
    r.procTime[1] = 1440;
    r.miscDetailed = 1;
    r.doors = 2; // "Open Doors With Air Curtain"
    r.people = 2;
    r.lights = 1500;
    r.safety = 10;
}

DerivedInputs fruitStoreInputs() {
    DerivedInputs d;
    d.batchProduct[1] = {84, -1.1, 3.81, 1.98, 0.0105, 0.0906};
    return d;
}

struct PlantWindowTest : ::testing::Test {
    Session session;
    PlantWindow plant{session};
    void SetUp() override { ASSERT_TRUE(plant.refreshFromRecord().ok()); }
};

TEST_F(PlantWindowTest, ShowsTheDefaultsAndHidesWhatTheyLeaveUnused) {
    EXPECT_EQ(field(&plant, "txtRunTime")->text(), "24 h/24h");
    EXPECT_EQ(field(&plant, "txtEvapTd")->text(), "6 K");
    EXPECT_EQ(field(&plant, "txtDefrostShare")->text(), "80 %");
    EXPECT_EQ(list(&plant, "cboDefrost")->currentText(), "None");
    EXPECT_EQ(list(&plant, "cboInfiltration")->currentText(), "Door Rule of the Regime Window");
    EXPECT_FALSE(shown(&plant, control<QWidget>(&plant, "picDefrost")));
    EXPECT_FALSE(shown(&plant, control<QWidget>(&plant, "picTraffic")));
    EXPECT_EQ(session.document.extras, ProjectExtras{});
    // A hidden field's caption goes with it: none stands beside an empty place.
    const auto captionShown = [this](const char* control) {
        const QString text = QString::fromUtf8(inputCaption(control).data());
        for (QLabel* label : plant.findChildren<QLabel*>())
            if (label->text() == text) return shown(&plant, label);
        ADD_FAILURE() << "no caption " << control;
        return false;
    };
    const char* hidden[] = {"txtDefrostPower", "txtDefrostCount", "txtDefrostMinutes", "txtDefrostShare",
                            "txtTrafficWidth", "txtCycleTime",    "cboDoorBeyond",     "txtBeyondHum"};
    for (const char* control : hidden)
        EXPECT_FALSE(captionShown(control)) << control;

    pick(list(&plant, "cboDefrost"), "Electric");
    pick(list(&plant, "cboInfiltration"), "Doors by Traffic");
    EXPECT_TRUE(shown(&plant, control<QWidget>(&plant, "picDefrost")));
    EXPECT_TRUE(shown(&plant, control<QWidget>(&plant, "picTraffic")));
    for (const char* control : hidden)
        EXPECT_TRUE(captionShown(control)) << control;
    EXPECT_EQ(session.document.extras.defrostMethod, DefrostMethod::Electric);
    EXPECT_TRUE(session.document.extras.doorTraffic);
    EXPECT_TRUE(session.document.projectModified);
}

// Showing a project stores nothing back: a door size read through inches would drift, and a
// machine's name longer than its box, written into the file by hand, would be cut.
// A choice beyond the window's lists is refused in the words kelvara-calc uses.
TEST_F(PlantWindowTest, AChoiceBeyondItsListIsRefusedAsTheCoreRefusesIt) {
    for (auto change : {std::function<void(ProjectExtras&)>(
                            [](ProjectExtras& x) { x.defrostMethod = static_cast<DefrostMethod>(7); }),
                        std::function<void(ProjectExtras&)>([](ProjectExtras& x) {
                            x.doorProtection = static_cast<TrafficDoorProtection>(25);
                        }),
                        std::function<void(ProjectExtras&)>([](ProjectExtras& x) {
                            x.moreDoors[4].beyond.side = static_cast<DoorOtherSide>(3);
                        })}) {
        session.document.extras = {};
        change(session.document.extras);
        const Status core = refreshPlantInputs(session.document.extras);
        ASSERT_FALSE(core);
        const Status window = plant.refreshFromRecord();
        ASSERT_FALSE(window);
        EXPECT_EQ(window.error(), core.error());
    }
}

TEST(PlantWindowShown, ShowingAProjectLeavesItsPlantInputsAsTheyAre) {
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        Session session;
        session.unitSystem = units;
        ProjectExtras& x = session.document.extras;
        x.doorTraffic = true;
        x.equipment[2].name = std::string(55, 'n');
        const ProjectExtras before = x;
        PlantWindow plant{session};
        ASSERT_TRUE(plant.refreshFromRecord().ok());
        EXPECT_EQ(control<QLineEdit>(&plant, "txtEquipName(3)")->text().size(), kEquipmentNameWidth);
        EXPECT_EQ(x, before);
    }
}

TEST_F(PlantWindowTest, FieldsStoreIntoTheExtrasWithinTheirRange) {
    struct Case {
        const char* field;
        const char* typed;
        const char* shownAfter;
        int32_t ProjectExtras::*member;
        int32_t stored;
    };
    const Case cases[] = {
        {"txtRunTime", "30", "24 h/24h", &ProjectExtras::runTime, 24},
        {"txtRunTime", "18", "18 h/24h", &ProjectExtras::runTime, 18},
        {"txtRunTime", "0", "1 h/24h", &ProjectExtras::runTime, 1},
        {"txtFanPower", "1500", "1500 W", &ProjectExtras::fanPower, 1500},
        {"txtDefrostShare", "150", "100 %", &ProjectExtras::defrostShare, 100},
        {"txtTrafficWidth", "2400", "2400 mm", &ProjectExtras::doorWidth, 2400},
        {"txtCycleTime", "15", "15 s", &ProjectExtras::doorCycleTime, 15},
    };
    for (const Case& c : cases) {
        typeAndLeave(field(&plant, c.field), c.typed);
        EXPECT_EQ(field(&plant, c.field)->text(), c.shownAfter) << c.field;
        EXPECT_EQ(session.document.extras.*c.member, c.stored) << c.field;
    }
    typeAndLeave(field(&plant, "txtEquipPower(3)"), "5000");
    control<QLineEdit>(&plant, "txtEquipName(3)")->setText("Forklift charger");
    EXPECT_EQ(session.document.extras.equipment[2].power, 5000);
    EXPECT_EQ(session.document.extras.equipment[2].name, "Forklift charger");
    EXPECT_FALSE(field(&plant, "txtFanPower")->toolTip().isEmpty());
    // In American units the temperature difference reads in °F and stores in K.
    session.unitSystem = UnitSystem::American;
    ASSERT_TRUE(plant.refreshFromRecord().ok());
    EXPECT_EQ(field(&plant, "txtEvapTd")->text(), degrees("11 \u00B0F"));
    EXPECT_EQ(field(&plant, "txtTrafficWidth")->text(), "94 in");
}

// Two doors into an 18 °C packing hall: each row of the door table writes its own door, door 1
// into the fields files before several doors have, and the typed air counts only for an
// adjacent space.
TEST_F(PlantWindowTest, EachDoorRowWritesItsOwnDoorAndItsAirBeyond) {
    pick(list(&plant, "cboInfiltration"), "Doors by Traffic");
    typeAndLeave(field(&plant, "txtTrafficWidth"), "2400");
    typeAndLeave(field(&plant, "txtTrafficWidth(2)"), "3000");
    typeAndLeave(field(&plant, "txtDoorOpenings(2)"), "80");
    typeAndLeave(field(&plant, "txtOpenMinutes(8)"), "2000");
    pick(list(&plant, "cboDoorProtection(2)"), "Air Curtain");
    EXPECT_FALSE(field(&plant, "txtBeyondTemp(2)")->isEnabled());
    // Greyed, the air fields of an outdoor door show the outdoor design air it takes.
    const SiteClimate& site = session.derived.site;
    const auto outdoorAirShown = [&](const QString& door) {
        return field(&plant, "txtBeyondTemp" + door)->text().toStdString() ==
                   shownText(session.unitSystem, QuantityKind::Temperature, site.outdoorTemp) &&
               field(&plant, "txtBeyondHum" + door)->text().toStdString() ==
                   shownText(session.unitSystem, QuantityKind::Percent, site.outdoorHum);
    };
    EXPECT_TRUE(outdoorAirShown("(2)"));
    pick(list(&plant, "cboDoorBeyond(2)"), "Adjacent Space");
    EXPECT_FALSE(outdoorAirShown("(2)"));
    EXPECT_TRUE(field(&plant, "txtBeyondTemp(2)")->isEnabled());
    EXPECT_TRUE(field(&plant, "txtBeyondHum(2)")->isEnabled());
    EXPECT_FALSE(field(&plant, "txtBeyondTemp")->isEnabled()); // door 1 stays on the outdoor air
    typeAndLeave(field(&plant, "txtBeyondTemp(2)"), "7");
    typeAndLeave(field(&plant, "txtBeyondHum(2)"), "170");

    const ProjectExtras& x = session.document.extras;
    EXPECT_EQ(x.doorWidth, 2400);
    const TrafficDoor door2{
        3000, 2500, 80, 20, 0, TrafficDoorProtection::AirCurtain, {DoorOtherSide::Typed, 7, 100}};
    EXPECT_EQ(x.moreDoors[0], door2);
    EXPECT_EQ(x.moreDoors[6].openMinutes, 1440);
    EXPECT_EQ(field(&plant, "txtBeyondHum(2)")->text(), "100 %");
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(x.moreDoors[i], TrafficDoor{}) << "door " << i + 2;
    // Back to the outdoor air: shown, while the typed air stays for a change back.
    pick(list(&plant, "cboDoorBeyond(2)"), "Outdoor Design Air");
    EXPECT_TRUE(outdoorAirShown("(2)"));
    EXPECT_EQ(x.moreDoors[0].beyond.temperature, 7);
    pick(list(&plant, "cboDoorBeyond(2)"), "Adjacent Space");
    EXPECT_EQ(field(&plant, "txtBeyondHum(2)")->text(), "100 %");

    // A project brings every row and list in line, and greys the air of the outdoor doors.
    session.document.extras = {};
    session.document.extras.doorTraffic = true;
    session.document.extras.moreDoors[3] = {
        1200, 2100, 10, 25, 5, TrafficDoorProtection::StripCurtain, {DoorOtherSide::Typed, -2, 85}};
    ASSERT_TRUE(plant.refreshFromRecord().ok());
    EXPECT_EQ(field(&plant, "txtTrafficWidth(5)")->text(), "1200 mm");
    EXPECT_EQ(field(&plant, "txtBeyondTemp(5)")->text(), degrees("-2 \u00B0C"));
    EXPECT_EQ(list(&plant, "cboDoorProtection(5)")->currentText(), "Strip Curtain");
    EXPECT_TRUE(field(&plant, "txtBeyondHum(5)")->isEnabled());
    EXPECT_FALSE(field(&plant, "txtBeyondHum(2)")->isEnabled());
    EXPECT_EQ(list(&plant, "cboDoorBeyond(2)")->currentText(), "Outdoor Design Air");
    EXPECT_TRUE(outdoorAirShown("(2)"));
    EXPECT_TRUE(outdoorAirShown(""));
    // Another city's air, chosen in the Regime window, shows once the window comes forward.
    session.derived.site = {60, 24, 65};
    plant.broughtForward();
    EXPECT_TRUE(outdoorAirShown("(2)"));
    EXPECT_EQ(session.document.extras.moreDoors[0].beyond, DoorAir{});
}

// Text that was not wholly a number, or a number brought into range, keeps the value the rule
// gives; the field is marked and the window says what was typed and what is used until the
// next edit. A number in range, with or without its unit, says nothing.
TEST_F(PlantWindowTest, ACorrectedEntryIsMarkedAndToldUntilTheNextEdit) {
    const struct {
        const char* field;
        const char* typed;
        const char* told; // empty: nothing told
    } cases[] = {
        {"txtRunTime", "abc", "Run Time of the Plant: \"abc\" is not a number; 1 h/24h is used"},
        {"txtRunTime", "30", "Run Time of the Plant: 30 lies outside 1 h/24h to 24 h/24h; 24 h/24h is used"},
        {"txtRunTime", "16", ""},
        {"txtRunTime", "16 h/24h", ""},
        {"txtFanPower", "12kW", "Evaporator Fan Motor Power: \"12kW\" is not a number; 12 W is used"},
        {"txtBeyondTemp(3)", "-7.5", ""},
        {"txtBeyondHum(2)", "170", "Humidity Beyond: 170 lies outside 0 % to 100 %; 100 % is used"},
    };
    for (const auto& c : cases) {
        NumericField* f = field(&plant, c.field);
        f->setEnabled(true); // the typed air of a door to the outdoors stands greyed
        typeAndLeave(f, c.typed);
        EXPECT_EQ(plant.correction(), QString::fromUtf8(c.told)) << c.field << " " << c.typed;
        EXPECT_EQ(f->property("corrected").toBool(), *c.told != 0) << c.field << " " << c.typed;
    }
    typeAndLeave(field(&plant, "txtRunTime"), "0");
    ASSERT_FALSE(plant.correction().isEmpty());
    EXPECT_EQ(session.document.extras.runTime, 1);
    QTest::keyClick(field(&plant, "txtRunTime"), Qt::Key_5);
    EXPECT_TRUE(plant.correction().isEmpty());
    EXPECT_FALSE(field(&plant, "txtRunTime")->property("corrected").toBool());
}

struct ReportMarksTest : ::testing::Test {
    Session session;
    ReportWindow report{session};
    void SetUp() override { ASSERT_TRUE(report.refreshFromRecord().ok()); }
    LoadResults calculated() const {
        auto results = CalculateLoads(session.document.record, session.derived, session.unitSystem,
                                      session.document.extras, WithWorking::Yes);
        EXPECT_TRUE(results.ok()) << results.error();
        return results.value();
    }
    CellLabel* cell(const QString& name) const { return report.findChild<CellLabel*>(name); }
};

// A 20 x 20 m room at +1 °C: 10.336 m high lies just below the rule's 4,134.6 m³, 10.337 m
// just above; at -1 °C the rule turns at 5,173.3 m³ (12.933 and 12.934 m).
TEST_F(ReportMarksTest, DoorRuleThatCountsNothingIsMarkedOnBothSidesOfEachThreshold) {
    ProjectRecord& r = session.document.record;
    r.wallLength = {0, 20000, 20000};
    r.lWallLength = {0, 0, 0, 20000, 20000};
    r.miscDetailed = 1;
    r.doors = 1; // "Open Doors With No Protection"
    for (auto [temp, height, fails] : {std::tuple{1, 10336, false}, std::tuple{1, 10337, true},
                                       std::tuple{-1, 12933, false}, std::tuple{-1, 12934, true}}) {
        r.roomTemp = temp;
        r.wallHeight = height;
        report.showResults(calculated());
        CellLabel* doors = cell("lblQ4(1)"); // "From Infiltration"
        ASSERT_NE(doors, nullptr);
        EXPECT_EQ(doors->font().underline(), fails) << height;
        EXPECT_EQ(shownTip(doors).contains("Plant window"), fails) << height;
        EXPECT_EQ(doors->text() == "0.0", fails) << height;
    }
    // Doors by traffic put a value there, and say so.
    session.document.extras.doorTraffic = true;
    session.document.extras.doorOpenings = 300;
    report.showResults(calculated());
    EXPECT_FALSE(cell("lblQ4(1)")->font().underline());
    EXPECT_TRUE(shownTip(cell("lblQ4(1)")).contains("doors by traffic of the Plant window"));
    EXPECT_NE(cell("lblQ4(1)")->text(), "0.0");
}

TEST_F(ReportMarksTest, PlantRowsStandBelowTheTablesWithTheirWorking) {
    fruitStore(session.document.record);
    session.derived = fruitStoreInputs();
    ProjectExtras& x = session.document.extras;
    x.runTime = 18;
    x.fanPower = 1500;
    report.showResults(calculated());
    const auto lines = plantLines(calculated());
    ASSERT_EQ(lines.size(), 11u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString n = QString::number(i);
        EXPECT_EQ(cell("lblPlant(" + n + ")")->text().toStdString(), lines[i].caption);
        EXPECT_EQ(cell("lblPlantQ(" + n + ")")->text().toStdString(), lines[i].value);
        EXPECT_EQ(cell("lblPlantU(" + n + ")")->text().toStdString(), lines[i].unit);
    }
    EXPECT_TRUE(shownTip(cell("lblPlantQ(3)")).contains("Run time of the plant = 18.0 h"));
    // The tables of today keep their place: the plant rows lie below the last of them.
    report.resize(1000, 900);
    report.show(); // the scrolling page lays its blocks out once shown
    QApplication::processEvents();
    // The two lie in different blocks of the page: compared where the window has them.
    const CellLabel* head = cell("lblPlantHead");
    const CellLabel* total = cell("lblTotal");
    EXPECT_GT(head->mapTo(&report, QPoint(0, 0)).y(), total->mapTo(&report, QPoint(0, total->height())).y());
    // Under the last figure the unit coolers' line, each rating on a line of its own.
    const auto* coil = report.findChild<QLabel*>(QStringLiteral("lblUnitCoolers"));
    ASSERT_NE(coil, nullptr);
    EXPECT_TRUE(coil->isVisible());
    EXPECT_EQ(coil->text().toStdString(), unitCoolerLineSet(unitCoolerLine(calculated())));
    EXPECT_TRUE(coil->text().contains(QStringLiteral(";\n\u2265 ")));
    // Copied, it is the line as kelvara-calc writes it, or the part selected as one sentence.
    EXPECT_EQ(report.coilLineToCopy().toStdString(), unitCoolerLine(calculated()));
    auto* selectable = const_cast<QLabel*>(coil);
    const QString shown = coil->text();
    const auto from = static_cast<int>(shown.indexOf(QStringLiteral("(DT1")));
    selectable->setSelection(from, static_cast<int>(shown.indexOf(QStringLiteral("\n")) + 3 - from));
    EXPECT_TRUE(report.coilLineToCopy().startsWith(QStringLiteral("(DT1 6.0 K), 90 % RH; \u2265")))
        << report.coilLineToCopy().toStdString();
    selectable->setSelection(0, 0);
    const CellLabel* last = cell("lblPlantQ(" + QString::number(lines.size() - 1) + ")");
    EXPECT_GE(coil->mapTo(&report, QPoint(0, 0)).y(), last->mapTo(&report, QPoint(0, last->height())).y());

    // A coil difference the room's humidity does not want is said first on the evaporating
    // temperature; one within the band is not.
    session.document.record.roomHum = 95;
    for (int td : {12, 5}) {
        x.evaporatorTd = td;
        report.showResults(calculated());
        const QString tip = shownTip(cell("lblPlantQ(4)"));
        EXPECT_EQ(tip.startsWith("The evaporator temperature difference of"), td == 12) << td;
        EXPECT_TRUE(tip.contains("Design Evaporating Temperature = ")) << td;
    }
}

// Beside the plant the load by cause: the heat-load table's shares, and once the plant adds
// to the load, the plant as a cause of its own with every share of the mean load incl. plant.
TEST_F(ReportMarksTest, TheLoadByCauseTakesThePlantOnceItAddsAny) {
    fruitStore(session.document.record);
    session.derived = fruitStoreInputs();
    auto* chart = report.findChild<CauseChart*>(QStringLiteral("chartCauses"));
    ASSERT_NE(chart, nullptr);
    report.showResults(calculated());
    ASSERT_EQ(chart->causes().size(), 8u);
    EXPECT_EQ(chart->causes()[0].share, calculated().load(LoadRow::Env).ratio);
    EXPECT_FALSE(chart->toolTip().contains("Plant (fans, defrost, equipment)"));

    session.document.extras.fanPower = 1500;
    report.showResults(calculated());
    ASSERT_EQ(chart->causes().size(), 9u);
    EXPECT_EQ(chart->causes()[7].caption, "Plant (fans, defrost, equipment)");
    EXPECT_TRUE(chart->toolTip().contains("of the mean load incl. plant"));
    EXPECT_TRUE(chart->toolTip().contains("Plant (fans, defrost, equipment): "));
}

// Equipment names come from files: one that looks like markup is shown as it is written in
// the working of the Report window, whichever equipment heads the working.
TEST_F(ReportMarksTest, NamesThatLookLikeMarkupAreShownAsWrittenInTheWorking) {
    fruitStore(session.document.record);
    session.derived = fruitStoreInputs();
    const std::string names[] = {"<b>Charger</b>", "&lt;Pump&gt;", "<img src=\"/etc/logo.png\">", "<p>Fan"};
    for (const std::string& name : names) {
        session.document.extras.equipment[0] = {name, 3000, 8};
        report.showResults(calculated());
        int shown = 0;
        for (size_t i = 0; i < plantLines(calculated()).size(); ++i)
            shown += shownTip(cell("lblPlantQ(" + QString::number(i) + ")"))
                         .contains(QString::fromStdString(name + ", power = "));
        EXPECT_EQ(shown, 1) << name;
    }
}

ReportTemplate shippedTemplate() {
    auto layout = loadReportTemplate((testing::sourceDataFolder() + "/kelvprne.rpt").toStdString());
    EXPECT_TRUE(layout.ok()) << layout.error();
    return layout.ok() ? layout.value() : ReportTemplate{};
}

QString printedText(const ProjectRecord& r, const DerivedInputs& d, const ProjectExtras& x) {
    auto results = CalculateLoads(r, d, UnitSystem::International, x, WithWorking::Yes);
    EXPECT_TRUE(results.ok());
    PrintedReport report;
    const auto fields = printFields(results.value());
    report.fields.assign(fields.begin(), fields.end());
    report.projectFile = "store.kelvara";
    report.calculationSheet = calculationSheet(results.value());
    report.plant = plantLines(results.value());
    report.footnotes = infiltrationNotes(results.value());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    const Status written = writeReportPdf(shippedTemplate(), report, pdf.toStdString());
    EXPECT_TRUE(written.ok()) << written.error();
    return testing::squeezedLines(testing::pdfText(pdf)).join(' ');
}

TEST(PlantPrinted, PlantTableAndTheDoorRuleFootnoteOnBothSidesOfTheThreshold) {
    ProjectRecord r = defaultProjectRecord();
    r.wallLength = {0, 20000, 20000};
    r.lWallLength = {0, 0, 0, 20000, 20000};
    r.miscDetailed = 1;
    r.doors = 1;
    r.roomTemp = 1;
    ProjectExtras x;
    x.runTime = 16;
    for (auto [height, fails] : {std::pair{10336, false}, std::pair{10337, true}}) {
        r.wallHeight = height;
        const QString text = printedText(r, {}, x);
        EXPECT_TRUE(text.contains("Refrigeration Plant")) << height;
        EXPECT_TRUE(text.contains("Required Refrigeration Capacity")) << height;
        EXPECT_TRUE(text.contains("Run Time of the Plant 16.0 h")) << height;
        EXPECT_EQ(text.contains("gives no air changes for a room this large"), fails) << height;
    }
}

// Pictures of the Plant and Report windows for a 3,000 m³ fruit store, for looking at the
// layout. Written only when KELVARA_SCREENSHOTS names a folder.
TEST(PlantScreenshots, FruitStore) {
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "KELVARA_SCREENSHOTS not set";
    Session session;
    fruitStore(session.document.record);
    session.derived = fruitStoreInputs();
    ProjectExtras& x = session.document.extras;
    x.runTime = 18;
    x.fanPower = 3 * 780;
    x.defrostMethod = DefrostMethod::Electric;
    x.defrostPower = 3 * 6500;
    x.equipment[0] = {"Forklift (electric)", 4000, 6};
    x.equipment[1] = {"Battery charger", 3000, 8};
    x.doorTraffic = true;
    x.doorWidth = 2400;
    x.doorHeight = 3000;
    x.doorOpenings = 120;
    x.doorProtection = TrafficDoorProtection::StripCurtain;
    x.moreDoors[0] = {
        2400, 3000, 80, 20, 30, TrafficDoorProtection::AirCurtain, {DoorOtherSide::Typed, 18, 60}};
    QMdiArea area;
    auto* plant = new PlantWindow(session);
    auto* report = new ReportWindow(session);
    for (QWidget* w : {static_cast<QWidget*>(plant), static_cast<QWidget*>(report)})
        area.addSubWindow(w)->showMaximized();
    area.resize(1024, 768 - 90);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        session.unitSystem = units;
        ASSERT_TRUE(plant->refreshFromRecord().ok());
        ASSERT_TRUE(report->refreshFromRecord().ok());
        auto results = CalculateLoads(session.document.record, session.derived, units, x, WithWorking::Yes);
        ASSERT_TRUE(results.ok());
        report->showResults(results.value());
        const QString suffix = units == UnitSystem::American ? "us" : "si";
        for (QWidget* w : {static_cast<QWidget*>(plant), static_cast<QWidget*>(report)}) {
            area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
            QTest::qWait(50);
            ASSERT_TRUE(
                area.grab().save(folder + "/fruit_" + w->windowTitle().toLower() + "_" + suffix + ".png"));
        }
    }
}

} // namespace
} // namespace kelvara
