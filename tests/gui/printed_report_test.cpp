// The printed report drawn into PDF files and read back as text: both unit systems, a
// rectangular room, the notes, the chart and the project data; the template's failures.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPageSize>
#include <QPdfWriter>

#include "calc/calculate_loads.h"
#include "logo_image.h"
#include "pdf_text.h"
#include "project/document.h"
#include "refdb/pick_list_source.h"
#include "refdb/print_database.h"
#include "report_pdf.h"
#include "report_renderer.h"
#include "report_template.h"
#include "sheet_typesetting.h"
#include "shell_support.h"
#include "views/calculation_sheet.h"
#include "views/project_description.h"
#include "views/refresh_record.h"

namespace kelvara {
namespace {

using testing::pdfText;
using testing::sourceDataFolder;
using testing::squeezedLines;

ReportTemplate shippedTemplate() {
    auto layout = loadReportTemplate((sourceDataFolder() + "/kelvprne.rpt").toStdString());
    EXPECT_TRUE(layout.ok()) << layout.error();
    return layout.ok() ? layout.value() : ReportTemplate{};
}

// A cold store for apples with a few loads, as the Report window would show it.
PrintedReport appleStore(UnitSystem units, const std::string& customer, const std::string& project) {
    ProjectRecord r = defaultProjectRecord();
    r.prodName[1] = fixedText("Apples", kProdNameWidth);
    r.prodWeight[1] = 12000;
    r.prodTemp[1] = 18;
    r.endTemp[1] = 2;
    r.procTime[1] = 1440;
    r.people = 2;
    r.safety = 10;
    DerivedInputs derived;
    derived.batchProduct[1] = {84, -1.1, 3.81, 1.98, 0.0105, 0.0906};
    auto results = CalculateLoads(r, derived, units, WithWorking::Yes);
    EXPECT_TRUE(results.ok()) << results.error();
    PrintedReport report;
    const auto fields = printFields(results.value());
    report.fields.assign(fields.begin(), fields.end());
    report.fields.push_back({kCustomerInfoField, customer});
    report.fields.push_back({kProjectInfoField, project});
    report.projectFile = "apples.crf";
    report.printedOn = "2026-12-13";
    report.projectData = describeProject(r, derived, units);
    report.calculationSheet = calculationSheet(results.value());
    return report;
}

std::string text(const PrintedReport& report, const std::string& field) {
    for (const auto& f : report.fields)
        if (f.name == field) return f.text;
    ADD_FAILURE() << "no field " << field;
    return {};
}

// A heat-load line as the page shows it: caption, load, share.
QString loadLine(const PrintedReport& report, LoadRow row) {
    const std::string name(loadRowInfo(row).printName);
    return QString::fromUtf8(loadRowInfo(row).caption) + " " +
           QString::fromStdString(text(report, "rload " + name) + " " + text(report, "rlratio " + name));
}

struct PrintedReportTest : ::testing::Test {
    QTemporaryDir dir;
    QString pdf = dir.filePath("report.pdf");

    QString printed(const PrintedReport& report) {
        const Status written = writeReportPdf(shippedTemplate(), report, pdf.toStdString());
        EXPECT_TRUE(written.ok()) << written.error();
        return pdfText(pdf);
    }
};

TEST_F(PrintedReportTest, PrintsBothTablesTheNotesTheChartAndTheProjectData) {
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        const bool si = units == UnitSystem::International;
        const PrintedReport report = appleStore(units, "Hillside Orchard\r\nPacking house 2", "Design check");
        const QString all = printed(report);
        const QStringList pages = all.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        // The results and the chart, then the project data on as many pages as it needs.
        ASSERT_GE(pages.size(), 2) << all.toStdString();
        const QString page1 = squeezedLines(pages[0]).join(QLatin1Char('\n'));

        // Page header and footer on every page.
        for (int p = 0; p < pages.size(); ++p) {
            EXPECT_TRUE(pages[p].contains(QStringLiteral("Kelvara 5.0e")));
            EXPECT_TRUE(pages[p].contains(QStringLiteral("apples.crf")));
            EXPECT_TRUE(pages[p].contains(QStringLiteral("2026-12-13")));
            EXPECT_TRUE(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
        }
        EXPECT_TRUE(page1.contains(si ? "Heat Gain (Watts)" : "Heat Gain (BTU/h)"));
        EXPECT_TRUE(page1.contains(si ? "Heat Load (Watts)" : "Heat Load (BTU/h)"));
        EXPECT_FALSE(all.contains(si ? "BTU/h" : "Watts"));

        // Every row of both tables: caption, value and ratio on one line.
        for (int i = 0; i < kGainRows; ++i) {
            const auto row = static_cast<GainRow>(i);
            const std::string name(gainRowInfo(row).printName);
            QString line = QString::fromUtf8(gainRowInfo(row).caption);
            for (const std::string& cell : {text(report, "gain " + name), text(report, "ratio " + name)})
                if (!cell.empty()) line += " " + QString::fromStdString(cell);
            EXPECT_TRUE(page1.contains(line)) << line.toStdString();
        }
        for (int i = 0; i < kLoadRows; ++i)
            EXPECT_TRUE(page1.contains(loadLine(report, static_cast<LoadRow>(i))));
        // A rectangular room: the walls 5 & 6 line stands there without numbers.
        const QRegularExpression emptyRow(QStringLiteral("^Through Walls 5 & 6( [^0-9]|$)"),
                                          QRegularExpression::MultilineOption);
        EXPECT_TRUE(page1.contains(emptyRow)) << pages[0].toStdString();
        for (const char* part :
             {"Customer Info:", "Project Info:", "Hillside Orchard", "Packing house 2", "Design check"})
            EXPECT_TRUE(page1.contains(part)) << part;

        // The chart beside the heat-load table: each cause with its share.
        const QString raw = testing::pdfRawText(pdf);
        const qsizetype chart = raw.indexOf("Refrigeration Load by Cause");
        ASSERT_GT(chart, 0);
        for (int i = 0; i < kLoadRows - 1; ++i) {
            const std::string name(loadRowInfo(static_cast<LoadRow>(i)).printName);
            EXPECT_GT(raw.indexOf(QString::fromUtf8(loadRowInfo(static_cast<LoadRow>(i)).caption) + " " +
                                      QString::fromStdString(text(report, "rlratio " + name)) + " %",
                                  chart),
                      chart)
                << name;
        }

        // The project data: every block, values in the units shown, from page 2.
        const QString data = squeezedLines(pages.mid(1).join(QLatin1Char('\n'))).join(QLatin1Char('\n'));
        EXPECT_TRUE(data.contains("Project Data"));
        for (const auto& block : report.projectData)
            EXPECT_TRUE(data.contains(QString::fromStdString(block.title))) << block.title;
        EXPECT_TRUE(data.contains("Apples"));
        EXPECT_TRUE(data.contains(si ? "12000" : "26455")) << data.toStdString(); // 12000 kg in lb
    }
}

TEST_F(PrintedReportTest, CalculationSheetFollowsTheProjectDataAndEndsEachBlockInItsRow) {
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        const PrintedReport report = appleStore(units, "", "");
        printed(report);
        const QString all = testing::pdfRawText(pdf);
        const qsizetype sheet = all.indexOf("Calculation sheet");
        ASSERT_GT(sheet, all.indexOf("Project Data")) << all.toStdString();
        ASSERT_FALSE(report.calculationSheet.empty());
        // The text read without its blanks: a subscript within a raised power ("10^(… t_r …)")
        // is read off the page as a word of its own.
        const auto withoutBlanks = [](QString text) { return text.remove(QLatin1Char(' ')); };
        const QString tight = withoutBlanks(all);
        const qsizetype tightSheet = tight.indexOf("Calculationsheet");
        for (const SheetBlock& block : report.calculationSheet) {
            const qsizetype title = all.indexOf(QString::fromStdString(block.title), sheet);
            EXPECT_GT(title, sheet) << block.title;
            const qsizetype tightTitle = tight.indexOf(withoutBlanks(QString::fromStdString(block.title)), tightSheet);
            // Inputs, then every derived line as symbol = formula = numbers = result.
            for (const auto* lines : {&block.inputs, &block.derived})
                for (const SheetLine& line : *lines)
                    EXPECT_GT(tight.indexOf(withoutBlanks(QString::fromStdString(equationPlain(line))), tightTitle),
                              tightTitle)
                        << equationPlain(line);
            // The block's last line is its row, as the heat-gain table shows it.
            ASSERT_FALSE(block.derived.empty());
            const SheetLine& last = block.derived.back();
            EXPECT_EQ(last.label, block.title);
            for (int i = 0; i < kGainRows; ++i) {
                if (gainRowInfo(static_cast<GainRow>(i)).caption != block.title) continue;
                const std::string shown =
                    text(report, "gain " + std::string(gainRowInfo(static_cast<GainRow>(i)).printName));
                if (units == UnitSystem::International)
                    EXPECT_EQ(last.value, shown);
                else
                    EXPECT_EQ(last.alsoShown, shown + " BTU/h");
            }
        }
    }
}

// Where every table of the body lies, from the renderer's own layout.
std::vector<ReportRenderer::TableSpan> laidOut(const PrintedReport& report, const QString& pdf, int& pages) {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    const ReportTemplate layout = shippedTemplate();
    ReportRenderer renderer(layout, report);
    EXPECT_TRUE(renderer.layOut(writer).ok());
    pages = renderer.pageCount();
    auto spans = renderer.tableSpans();
    EXPECT_TRUE(renderer.draw(writer).ok()); // the same pages, to read back
    return spans;
}

void expectNothingSplit(const std::vector<ReportRenderer::TableSpan>& spans, const std::string& what) {
    for (const auto& span : spans)
        if (span.fitsOnAPage) {
            EXPECT_EQ(span.firstPage, span.lastPage)
                << what << ": the table beginning \"" << span.firstText << "\" runs from page "
                << span.firstPage << " to " << span.lastPage;
        }
}

TEST_F(PrintedReportTest, NoBlockIsSplitAcrossAPageEnd) {
    // Blocks of many sizes, and notes of 254 short lines that push the tables down.
    PrintedReport report = appleStore(UnitSystem::International, std::string(254, '\n') + "end",
                                      std::string(127, 'x') + std::string(127, '\n'));
    report.calculationSheet.clear();
    for (int b = 0; b < 60; ++b) {
        SheetBlock block{"Block " + std::to_string(b), "", {}, {}};
        for (int q = 0; q <= (b * 7) % 23; ++q)
            block.inputs.push_back({"Quantity " + std::to_string(q), "Q", "", "", "1.0", "W", ""});
        block.derived.push_back({block.title, "Q", "A\u00B7B", "1.0 \u00D7 1.0", "1.0", "W", ""});
        report.calculationSheet.push_back(block);
    }
    int pages = 0;
    const auto spans = laidOut(report, pdf, pages);
    EXPECT_GT(pages, 3);
    EXPECT_GT(spans.size(), 30u);
    expectNothingSplit(spans, "long notes");
    // Every table stands whole, so no "Total" row is left alone on a page.
    const QString total = "Total " + QString::fromStdString(text(report, "gain total")) + " 100";
    const QString wall1 = "Through Wall 1 " + QString::fromStdString(text(report, "gain wall 1") + " " +
                                                                     text(report, "ratio wall 1"));
    int pagesWithTheTotal = 0;
    for (const QString& page : pdfText(pdf).split(QLatin1Char('\f'))) {
        const QString lines = squeezedLines(page).join('\n');
        if (!lines.contains(total)) continue;
        ++pagesWithTheTotal;
        EXPECT_TRUE(lines.contains(wall1)) << lines.toStdString();
    }
    EXPECT_EQ(pagesWithTheTotal, 1);
}

// The example as kelvara-calc and the windows show it, read through the reference database.
PrintedReport example(UnitSystem units) {
    Document document;
    document.currentFileName = std::string(KELVARA_SOURCE_DATA) + "/examples/apple-store.crf";
    EXPECT_FALSE(LoadProject(document).has_value());
    ReferenceDatabase database(std::string(KELVARA_OUT) + "/kelvar.mdb", OpenMode::ReadOnly);
    PickListSource isol(database, ReferenceTable::Isol), prod(database, ReferenceTable::Prod),
        city(database, ReferenceTable::City);
    for (PickListSource* source : {&isol, &prod, &city})
        EXPECT_TRUE(source->fill().ok());
    auto derived = refreshRecord(document.record, units, isol, prod, city);
    EXPECT_TRUE(derived.ok());
    auto results = CalculateLoads(document.record, derived.value(), units);
    EXPECT_TRUE(results.ok());
    PrintedReport report;
    const auto fields = printFields(results.value());
    report.fields.assign(fields.begin(), fields.end());
    report.fields.push_back({kCustomerInfoField, trimmedText(document.record.customerInfo)});
    report.fields.push_back({kProjectInfoField, trimmedText(document.record.projectInfo)});
    report.projectFile = "apple-store.crf";
    report.printedOn = "2026-12-13";
    report.projectData = describeProject(document.record, derived.value(), units);
    report.calculationSheet = calculationSheet(results.value());
    report.letterhead.firm = "Frost & Partners Ltd";
    report.letterhead.address = {"12 Harbour Road", "Kingston", "Jamaica"};
    report.letterhead.engineer = "Ada Lindqvist";
    return report;
}

TEST_F(PrintedReportTest, TheExampleFitsSixPagesWithTheFirstHoldingTheResults) {
    for (UnitSystem units : {UnitSystem::International, UnitSystem::American}) {
        const PrintedReport report = example(units);
        int pages = 0;
        const auto spans = laidOut(report, pdf, pages);
        EXPECT_LE(pages, 6);
        expectNothingSplit(spans, "the example");
        // Page 1: both tables, the chart, the notes and the sign-off.
        const QStringList printedPages = printed(report).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(printedPages.size(), pages);
        const QString first = squeezedLines(printedPages[0]).join('\n');
        for (const char* part : {"Through Wall 1", "Enclosures (temp. diff.)", "Refrigeration Load by Cause",
                                 "Customer Info:", "Calculated by Ada Lindqvist", "Checked by"})
            EXPECT_TRUE(first.contains(part)) << part;
        // Nothing of the next page is drawn below the margin of this one.
        for (int p = 0; p + 1 < pages; ++p) {
            const QStringList lines = squeezedLines(printedPages[p]);
            EXPECT_FALSE(lines.contains("Project Data") && p == 0);
            EXPECT_EQ(lines.filter("Page ").size(), 1);
        }
        // The letterhead heads every page.
        for (const QString& page : printedPages) {
            EXPECT_TRUE(page.contains("Frost & Partners Ltd"));
            EXPECT_TRUE(page.contains("Kingston"));
        }
    }
}

TEST_F(PrintedReportTest, ALogoIsScaledIntoThePageHeader) {
    PrintedReport report = appleStore(UnitSystem::International, "", "");
    report.letterhead.firm = "Frost & Partners Ltd";
    report.logo = QImage(3000, 1000, QImage::Format_RGB32); // far larger than the header
    report.logo.fill(Qt::darkBlue);
    const QString withLogo = printed(report);
    EXPECT_TRUE(withLogo.contains("Frost & Partners Ltd"));
    report.logo = {};
    int pagesWithout = 0, pagesWith = 0;
    laidOut(report, pdf, pagesWithout);
    report.logo = QImage(3000, 1000, QImage::Format_RGB32);
    laidOut(report, pdf, pagesWith);
    EXPECT_EQ(pagesWith, pagesWithout); // the header grows by no more than a logo's height
}

// A logo chosen from a large picture costs the file no more than its printed size does:
// 3000 × 3000 pixels of noise would add megabytes to every report.
TEST_F(PrintedReportTest, ALargeLogoPictureAddsLittleToTheFile) {
    QImage picture(3000, 3000, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = (noise = noise * 1664525u + 1013904223u) | 0xff000000u;
    }
    const QString file = dir.filePath("logo.png");
    ASSERT_TRUE(picture.save(file));
    PrintedReport report = appleStore(UnitSystem::International, "", "");
    printed(report);
    const qint64 without = QFileInfo(pdf).size();
    auto logo = loadLogo(file);
    ASSERT_TRUE(logo.ok()) << logo.error();
    report.logo = logo.value();
    EXPECT_TRUE(printed(report).contains("Heat Gain"));
    EXPECT_LT(QFileInfo(pdf).size() - without, 300'000);
}

TEST_F(PrintedReportTest, LongNotesWrapInsideThePage) {
    const std::string word(120, '~'); // one word wider than its column
    const QString all = printed(appleStore(UnitSystem::International, word, std::string(255, '#')));
    // Every character of the long word reaches the page, over several lines.
    EXPECT_EQ(all.count(QLatin1Char('~')), 120);
    EXPECT_EQ(all.count(QLatin1Char('#')), 255);
}

TEST_F(PrintedReportTest, TemplateFailuresNameTheFileAndTheCause) {
    const std::string missing = dir.filePath("absent.rpt").toStdString();
    auto absent = loadReportTemplate(missing);
    ASSERT_FALSE(absent.ok());
    EXPECT_EQ(absent.error(), "The report template " + missing +
                                  " cannot be read: " + std::string(std::strerror(ENOENT)) + ".");

    auto folder = loadReportTemplate(dir.path().toStdString());
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find(std::strerror(EISDIR)), std::string::npos) << folder.error();

    // A named pipe is refused at once instead of waiting for a writer that never comes.
    const std::string pipe = dir.filePath("pipe.rpt").toStdString();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto piped = loadReportTemplate(pipe);
    ASSERT_FALSE(piped.ok());
    EXPECT_EQ(piped.error(), pipe + " is not a report template: it is a named pipe, not a regular file.");

    struct Case {
        std::string text;
        std::string cause;
    } cases[] = {
        {"<p>{{gain wall 1}}</p>", "lacks the lines"},
        {"<!-- body -->\n<!-- page footer -->\n<!-- page header -->", "in this order"},
        {"<!-- page header -->\n<!-- page footer -->\n<!-- body -->\n{{gain wall 9}}",
         "uses {{gain wall 9}}, which the body of a report does not have."},
        {"<!-- page header -->{{gain wall 1}}\n<!-- page footer -->\n<!-- body -->",
         "uses {{gain wall 1}}, which the page header of a report does not have."},
        {"<!-- page header -->\n<!-- page footer -->\n<!-- body -->\n{{page}}", "uses {{page}}"},
        {"<!-- page header -->\n<!-- page footer -->\n<!-- body -->\n{{chart", "without its closing }}"},
    };
    for (const auto& c : cases) {
        auto parsed = parseReportTemplate(c.text, "my.rpt");
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error().rfind("The report template my.rpt ", 0), 0u) << parsed.error();
        EXPECT_NE(parsed.error().find(c.cause), std::string::npos) << parsed.error();
    }
}

TEST_F(PrintedReportTest, AFailedExportLeavesWhatLayThereUntouched) {
    const PrintedReport report = appleStore(UnitSystem::International, "", "");
    // A file already there keeps its bytes when the new one cannot be written.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier report");
    old.close();
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Status readOnly = writeReportPdf(shippedTemplate(), report, pdf.toStdString());
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!readOnly.ok()) { // root writes anywhere
        EXPECT_EQ(readOnly.error().rfind("The report could not be written to " + pdf.toStdString() + ": ", 0),
                  0u);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "earlier report");
        old.close();
    }

    const std::string inMissingFolder = dir.filePath("no/such/folder/report.pdf").toStdString();
    const Status missing = writeReportPdf(shippedTemplate(), report, inMissingFolder);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().rfind("The report could not be written to " + inMissingFolder + ": ", 0), 0u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(inMissingFolder)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"report.pdf"})); // no leftovers
}

} // namespace
} // namespace kelvara
