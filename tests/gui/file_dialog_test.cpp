#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "services/file_dialog.h"
#include "services/settings_store.h"

namespace kelvara {
namespace {

// The real dialogs, inspected while they are open and then answered.
TEST(FileDialogTest, DataFileDialogsCarryTheirTitlesFiltersAndDefaultExtension) {
    QTemporaryDir dir;
    const struct {
        FileDialogMode mode;
        const char* title;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode files;
        const char* initialName;
        QStringList filters;
        const char* selected;
        const char* suffix;
    } cases[] = {
        {FileDialogMode::OpenData,
         "Open Data File",
         QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile,
         "Untitled",
         {"Kelvara Projects (*.kelvara *.crf)", "Kelvara Project Files (*.kelvara)", "Data Files (*.crf)",
          "All Files (*)"},
         "Kelvara Projects (*.kelvara *.crf)",
         "crf"},
        {FileDialogMode::SaveDataAs,
         "Save Data File As",
         QFileDialog::AcceptSave,
         QFileDialog::AnyFile,
         "Untitled",
         {"Kelvara Project Files (*.kelvara)", "Data Files (*.crf)", "All Files (*)"},
         "Data Files (*.crf)",
         "crf"},
        {FileDialogMode::SaveDataAs,
         "Save Data File As",
         QFileDialog::AcceptSave,
         QFileDialog::AnyFile,
         "store.kelvara",
         {"Kelvara Project Files (*.kelvara)", "Data Files (*.crf)", "All Files (*)"},
         "Kelvara Project Files (*.kelvara)",
         "kelvara"},
    };
    for (const auto& c : cases) {
        bool inspected = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), c.title);
            EXPECT_EQ(dialog->nameFilters(), c.filters);
            EXPECT_EQ(dialog->selectedNameFilter(), c.selected);
            EXPECT_EQ(dialog->defaultSuffix(), c.suffix) << c.initialName << " " << c.selected;
            EXPECT_EQ(dialog->acceptMode(), c.accept);
            EXPECT_EQ(dialog->fileMode(), c.files);
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            inspected = true;
            dialog->reject();
        });
        EXPECT_EQ(askForDataFile(nullptr, c.mode, dir.filePath(c.initialName)), std::nullopt);
        EXPECT_TRUE(inspected);
    }
}

// A name typed without extension takes that of the type chosen: the project's own at first.
TEST(FileDialogTest, ANameTypedWithoutExtensionReceivesThatOfTheChosenType) {
    QTemporaryDir dir;
    const struct {
        const char* initialName;
        const char* chosenFilter; // nullptr: as the dialog opens
        const char* saved;
    } cases[] = {{"Untitled", nullptr, "cold store.crf"},
                 {"old.kelvara", nullptr, "cold store.kelvara"},
                 {"Untitled", "Kelvara Project Files (*.kelvara)", "cold store.kelvara"},
                 {"old.kelvara", "Data Files (*.crf)", "cold store.crf"}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
            if (c.chosenFilter) { // as the user picks it in the type list
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                types->setCurrentIndex(types->findText(c.chosenFilter));
                emit types->activated(types->currentIndex());
                emit types->textActivated(types->currentText());
            }
            dialog->selectFile("cold store");
            QMetaObject::invokeMethod(dialog, "accept"); // as the Save button does
        });
        EXPECT_EQ(askForDataFile(nullptr, FileDialogMode::SaveDataAs, dir.filePath(c.initialName)),
                  dir.filePath(c.saved))
            << c.initialName << " " << (c.chosenFilter ? c.chosenFilter : "");
    }
}

// Answers the dialog that opens next: notes the folder it starts in, then picks `name`
// in `folder` (or cancels when `name` is empty).
struct NextDialog {
    QString startedIn;
    NextDialog(const QString& folder = {}, const QString& name = {}) {
        QTimer::singleShot(0, [this, folder, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            startedIn = dialog->directory().absolutePath();
            if (name.isEmpty()) return dialog->reject();
            dialog->setDirectory(folder);
            dialog->selectFile(QDir(folder).filePath(name));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }
};

TEST(FileDialogTest, OpenAndSaveAsStartInTheFolderUsedLastElseInTheDocuments) {
    QTemporaryDir settings, started, projects, other;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString workingFolder = QDir::currentPath();
    QDir::setCurrent(started.path()); // where the program happened to be started
    QFile(QDir(projects.path()).filePath("cold store.crf")).open(QIODevice::WriteOnly);

    // Nothing remembered yet: the documents folder (or home where there is none).
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists()) documents = QDir::homePath();
    {
        NextDialog next;
        EXPECT_EQ(askForDataFile(nullptr, FileDialogMode::OpenData, {}), std::nullopt);
        EXPECT_EQ(next.startedIn, QDir(documents).absolutePath());
        EXPECT_NE(next.startedIn, started.path());
    }
    // A name typed without extension opens the data file of that name.
    {
        NextDialog next(projects.path(), "cold store");
        EXPECT_EQ(askForDataFile(nullptr, FileDialogMode::OpenData, {}),
                  QDir(projects.path()).filePath("cold store.crf"));
    }
    EXPECT_EQ(ReadSetting(kFileDialogsSection, kLastFolderKey).toString(), projects.path());
    EXPECT_EQ(ReadStartupSetting(kLastFolderKey), ""); // a group of its own
    {
        NextDialog next(other.path(), "second.crf");
        askForDataFile(nullptr, FileDialogMode::SaveDataAs, "Untitled");
        EXPECT_EQ(next.startedIn, projects.path());
    }
    {
        NextDialog next;
        askForDataFile(nullptr, FileDialogMode::OpenData, {});
        EXPECT_EQ(next.startedIn, other.path());
    }
    // A project with a name is saved anew from its own folder; a PDF of an untitled one goes
    // where the projects were last, and is not remembered itself.
    {
        NextDialog next;
        askForDataFile(nullptr, FileDialogMode::SaveDataAs, QDir(projects.path()).filePath("cold store.crf"));
        EXPECT_EQ(next.startedIn, projects.path());
    }
    {
        NextDialog next(projects.path(), "report.pdf");
        askForDataFile(nullptr, FileDialogMode::ExportPdf, "Untitled.pdf");
        EXPECT_EQ(next.startedIn, other.path());
    }
    EXPECT_EQ(ReadSetting(kFileDialogsSection, kLastFolderKey).toString(), other.path());
    QDir::setCurrent(workingFolder);
}

} // namespace
} // namespace kelvara
