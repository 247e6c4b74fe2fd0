// The letterhead and the parts of the report as the user sets them: Edit, Preferences, the
// check boxes beside the printer and the file list, and what the settings file keeps.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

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
