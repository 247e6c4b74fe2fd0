// The letterhead and the parts of the report as the user sets them: Edit, Preferences, the
// check boxes beside the printer and the file list, and what the settings file keeps.
#include <QApplication>
#include <QCheckBox>
#include <QDataStream>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "logo_image.h"
#include "report_settings.h"
#include "services/file_dialog.h"
#include "services/messages.h"
#include "services/report_sections_box.h"
#include "shell/preferences_dialog.h"

namespace kelvara {
namespace {

struct ReportPreferencesTest : ::testing::Test {
    QTemporaryDir dir;
    QStringList warnings;
    ReportPreferencesTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("config"));
        setMessageHook([this](QMessageBox::Icon, const QString& text) {
            warnings << text;
            return QMessageBox::Ok;
        });
    }
    ~ReportPreferencesTest() override { setMessageHook({}); }

    QString pngLogo() {
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString file = dir.filePath("logo.png");
        EXPECT_TRUE(image.save(file));
        return file;
    }
    QString brokenLogo(const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("these bytes are no image");
        return file.fileName();
    }
};

QLineEdit* field(QDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name.toStdString();
    return edit;
}

TEST_F(ReportPreferencesTest, TheLetterheadIsKeptInTheSettingsAndShownAgain) {
    const QString logo = pngLogo();
    {
        PreferencesDialog dialog;
        field(dialog, "txtFirmName")->setText("Frost & Partners Ltd");
        field(dialog, "txtFirmAddress(0)")->setText("12 Harbour Road");
        field(dialog, "txtFirmAddress(2)")->setText("Kingston");
        field(dialog, "txtEngineer")->setText("  Ada Lindqvist ");
        EXPECT_TRUE(dialog.chooseLogo(logo));
        dialog.accept();
    }
    const Letterhead kept = readLetterhead();
    EXPECT_EQ(kept.firm, "Frost & Partners Ltd");
    EXPECT_EQ(kept.address[0], "12 Harbour Road");
    EXPECT_EQ(kept.address[1], "");
    EXPECT_EQ(kept.address[2], "Kingston");
    EXPECT_EQ(kept.engineer, "Ada Lindqvist");
    EXPECT_EQ(kept.logoFile, logo);
    // In a section of its own, beside the start-up choices.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Kelvara", "Kelvara 5.0e");
    EXPECT_EQ(store.value("Report/FirmName").toString(), "Frost & Partners Ltd");

    PreferencesDialog again;
    EXPECT_EQ(field(again, "txtFirmName")->text(), "Frost & Partners Ltd");
    EXPECT_EQ(field(again, "txtFirmAddress(2)")->text(), "Kingston");
    EXPECT_EQ(field(again, "txtEngineer")->text(), "Ada Lindqvist");
    EXPECT_EQ(field(again, "txtLogoFile")->text(), logo);
    // Cancel keeps what was kept.
    field(again, "txtFirmName")->setText("Someone Else");
    again.reject();
    EXPECT_EQ(readLetterhead().firm, "Frost & Partners Ltd");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(ReportPreferencesTest, AMissingOrBrokenLogoIsAMessageThatNamesTheFile) {
    const QString good = pngLogo();
    PreferencesDialog dialog;
    ASSERT_TRUE(dialog.chooseLogo(good));
    const QString cases[] = {brokenLogo("broken.png"), brokenLogo("broken.svg"), brokenLogo("broken.jpg"),
                             dir.filePath("gone.png"), dir.path()};
    for (const QString& file : cases) {
        warnings.clear();
        EXPECT_FALSE(dialog.chooseLogo(file)) << file.toStdString();
        ASSERT_EQ(warnings.size(), 1) << file.toStdString();
        EXPECT_TRUE(warnings[0].startsWith("The logo image " + file + " cannot be used: "))
            << warnings[0].toStdString();
        EXPECT_EQ(field(dialog, "txtLogoFile")->text(), good); // the one chosen before stays
    }
    // An SVG logo is drawn into an image.
    QFile svg(dir.filePath("logo.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20'><rect width='60' height='20' "
              "fill='#3d6f9e'/></svg>");
    svg.close();
    auto drawn = loadLogo(svg.fileName());
    ASSERT_TRUE(drawn.ok()) << drawn.error();
    EXPECT_EQ(drawn.value().width(), 3 * drawn.value().height());

    // A logo gone since it was chosen is told when the dialog opens again, not a crash.
    Letterhead kept;
    kept.logoFile = dir.filePath("removed.png");
    ASSERT_TRUE(writeLetterhead(kept).ok());
    warnings.clear();
    PreferencesDialog reopened;
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(kept.logoFile));
}

// A logo is kept at the size it is printed at, 300 pixels an inch: a picture taken from a
// camera or a designer's file does not go whole into every report.
TEST_F(ReportPreferencesTest, ALogoIsKeptAtItsPrintedSize) {
    EXPECT_EQ(logoPixels(), QSize(650, 154)); // 55 mm by 13 mm
    struct Case {
        const char* file;
        QSize picture, kept;
    };
    const Case cases[] = {
        {"square.png", {3000, 3000}, {154, 154}},
        {"wide.jpg", {6000, 1000}, {650, 108}},
        {"tall.png", {200, 1000}, {30, 154}},
        {"small.png", {120, 40}, {120, 40}}, // smaller than printed: kept as it is
        {"fits.png", {650, 154}, {650, 154}},
    };
    for (const Case& c : cases) {
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        const QString file = dir.filePath(c.file);
        ASSERT_TRUE(picture.save(file)) << c.file;
        auto logo = loadLogo(file);
        ASSERT_TRUE(logo.ok()) << logo.error();
        EXPECT_EQ(logo.value().size(), c.kept) << c.file;
    }
    // A drawing is drawn to fill the printed box.
    QFile svg(dir.filePath("logo.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20'><rect width='60' height='20'/></svg>");
    svg.close();
    auto drawn = loadLogo(svg.fileName());
    ASSERT_TRUE(drawn.ok()) << drawn.error();
    EXPECT_EQ(drawn.value().size(), QSize(462, 154));
}

// A picture whose header claims more pixels than a logo may have is refused before it is
// decoded, with its size.
TEST_F(ReportPreferencesTest, APictureTooLargeToDecodeIsToldWithItsSize) {
    // A BMP header of 10000 × 5000 pixels, without the pixels.
    QByteArray bmp;
    QDataStream out(&bmp, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(54 + 10000u * 5000u * 3) << quint32(0) << quint32(54);
    out << quint32(40) << qint32(10000) << qint32(5000) << quint16(1) << quint16(24) << quint32(0)
        << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
    QFile file(dir.filePath("huge.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bmp);
    file.close();
    auto logo = loadLogo(file.fileName());
    ASSERT_FALSE(logo.ok());
    EXPECT_EQ(logo.error(), "The logo image " + file.fileName().toStdString() +
                                " cannot be used: it is too large (10000 × 5000 pixels; a logo may have at most 40 "
                                "million pixels). The report is printed without it.");
}

// A drawing that names other files would carry whatever lies there into every report: it is
// refused, saying what it refers to. References inside the drawing and embedded pictures
// are its own.
TEST_F(ReportPreferencesTest, ADrawingThatRefersToOtherFilesIsRefused) {
    const QString picture = pngLogo();
    const QByteArray embedded = "data:image/png;base64," + [&] {
        QFile png(picture);
        EXPECT_TRUE(png.open(QIODevice::ReadOnly));
        return png.readAll().toBase64();
    }();
    struct Case {
        QByteArray body;
        const char* refersTo; // nullptr: taken
    };
    const Case cases[] = {
        {"<image href='" + picture.toUtf8() + "' width='60' height='20'/>", "logo.png"},
        {"<image xlink:href='file://" + picture.toUtf8() + "' width='60' height='20'/>", "file://"},
        {"<image xlink:href=' logo.png' width='60' height='20'/>", "(logo.png)"},
        {"<image xlink:href='http://example.com/logo.png' width='60' height='20'/>", "http://example.com"},
        {"<defs><rect id='r' width='60' height='20'/></defs><use xlink:href='other.svg#r'/>", "other.svg#r"},
        {"<defs><rect id='r' width='60' height='20'/></defs><use xlink:href='#r'/>", nullptr},
        {"<image href='" + embedded + "' width='60' height='20'/>", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        QFile svg(dir.filePath(QStringLiteral("drawing%1.svg").arg(++n)));
        ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                  "width='60' height='20'>" +
                  c.body + "</svg>");
        svg.close();
        auto logo = loadLogo(svg.fileName());
        if (!c.refersTo) {
            EXPECT_TRUE(logo.ok()) << n << ": " << logo.error();
            continue;
        }
        ASSERT_FALSE(logo.ok()) << n;
        EXPECT_NE(logo.error().find("refers to another file"), std::string::npos) << logo.error();
        EXPECT_NE(logo.error().find(c.refersTo), std::string::npos) << logo.error();
    }
    // A drawing under another name is a drawing all the same.
    QFile disguised(dir.filePath("disguised.png"));
    ASSERT_TRUE(disguised.open(QIODevice::WriteOnly));
    disguised.write("<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20'><image href='" +
                    picture.toUtf8() + "' width='60' height='20'/></svg>");
    disguised.close();
    auto logo = loadLogo(disguised.fileName());
    ASSERT_FALSE(logo.ok());
    EXPECT_NE(logo.error().find("refers to another file"), std::string::npos) << logo.error();
}

TEST_F(ReportPreferencesTest, ThePartsToPrintAreOfferedBesideTheFileListAndRemembered) {
    EXPECT_TRUE(readReportSections().chart && readReportSections().data && readReportSections().sheet);
    ASSERT_TRUE(writeReportSections({true, false, true}).ok());
    ReportSections sections = readReportSections();
    EXPECT_TRUE(sections.chart);
    EXPECT_FALSE(sections.data);
    EXPECT_TRUE(sections.sheet);

    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* report = dialog->findChild<QCheckBox*>("chkPrintReport");
        auto* chart = dialog->findChild<QCheckBox*>("chkPrintChart");
        auto* data = dialog->findChild<QCheckBox*>("chkPrintData");
        auto* sheet = dialog->findChild<QCheckBox*>("chkPrintSheet");
        ASSERT_TRUE(report && chart && data && sheet);
        EXPECT_TRUE(report->isChecked());
        EXPECT_FALSE(report->isEnabled()); // the report page is always printed
        EXPECT_TRUE(chart->isChecked());
        EXPECT_FALSE(data->isChecked());
        chart->setChecked(false);
        data->setChecked(true);
        sheet->setChecked(false);
        dialog->selectFile(dir.filePath("cold store.pdf"));
        inspected = true;
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(askForDataFile(nullptr, FileDialogMode::ExportPdf, dir.filePath("cold store.pdf"), &sections),
              dir.filePath("cold store.pdf"));
    EXPECT_TRUE(inspected);
    EXPECT_FALSE(sections.chart);
    EXPECT_TRUE(sections.data);
    EXPECT_FALSE(sections.sheet);
}

} // namespace
} // namespace kelvara
