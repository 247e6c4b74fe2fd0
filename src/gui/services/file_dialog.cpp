#include "services/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QStandardPaths>

#include "services/report_sections_box.h"
#include "services/settings_store.h"

namespace kelvara {

namespace {
FileDialogHook& hook() {
    static FileDialogHook h;
    return h;
}
// Where the user works: the folder used last, else the documents folder, else home; never
// the folder the program happened to be started from.
QString startFolder() {
    const QString last = ReadSetting(kFileDialogsSection, kLastFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}
const QString kBothTypes = QStringLiteral("Kelvara Projects (*.kelvara *.crf)");
const QString kKelvaraType = QStringLiteral("Kelvara Project Files (*.kelvara)");
const QString kCrfType = QStringLiteral("Data Files (*.crf)");
const QString kAllFiles = QStringLiteral("All Files (*)");
} // namespace

std::optional<QString> askForDataFile(QWidget* parent, FileDialogMode mode, const QString& initialName,
                                      ReportSections* sections) {
    if (hook()) return hook()(mode, initialName);

    const bool opening = mode == FileDialogMode::OpenData;
    const bool pdf = mode == FileDialogMode::ExportPdf;
    QFileDialog dialog(parent, opening ? QStringLiteral("Open Data File")
                               : pdf   ? QStringLiteral("Export PDF")
                                       : QStringLiteral("Save Data File As"));
    // "All Files" means every file, names without a dot included.
    if (pdf) {
        dialog.setNameFilters({QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*)")});
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
    } else {
        // A name typed without extension takes that of the type chosen; at first the
        // project's own when saving, .crf otherwise.
        const bool kelvara =
            !opening && initialName.endsWith(QStringLiteral(".kelvara"), Qt::CaseInsensitive);
        if (opening)
            dialog.setNameFilters({kBothTypes, kKelvaraType, kCrfType, kAllFiles});
        else
            dialog.setNameFilters({kKelvaraType, kCrfType, kAllFiles});
        if (!opening) dialog.selectNameFilter(kelvara ? kKelvaraType : kCrfType);
        dialog.setDefaultSuffix(kelvara ? QStringLiteral("kelvara") : QStringLiteral("crf"));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            dialog.setDefaultSuffix(filter == kKelvaraType ? QStringLiteral("kelvara")
                                                           : QStringLiteral("crf"));
        });
    }
    const QFileInfo initial(initialName);
    dialog.setDirectory(!opening && initial.isAbsolute() ? initial.absolutePath() : startFolder());
    if (opening) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // The save dialog asks itself before an existing file is replaced.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(initial.fileName());
    }
    ReportSectionsBox* parts = nullptr;
    if (pdf && sections) {
        // The parts to print below the file list, which only Qt's own dialog can hold.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            parts = new ReportSectionsBox(*sections);
            grid->addWidget(parts, grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    if (parts) *sections = parts->sections();
    const QFileInfo chosen(dialog.selectedFiles().constFirst());
    // Losing the remembered folder costs the user nothing but a click, so a settings store
    // that cannot be written is not worth a message here.
    if (!pdf) (void)WriteSetting(kFileDialogsSection, kLastFolderKey, chosen.absolutePath());
    return chosen.absoluteFilePath();
}

void setFileDialogHook(FileDialogHook h) {
    hook() = std::move(h);
}

} // namespace kelvara
