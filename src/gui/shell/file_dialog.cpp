#include "shell/file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kelvara {

namespace {
FileDialogHook& hook() {
    static FileDialogHook h;
    return h;
}
} // namespace

std::optional<QString> askForDataFile(QWidget* parent, FileDialogMode mode, const QString& initialName) {
    if (hook()) return hook()(mode, initialName);

    const bool opening = mode == FileDialogMode::OpenData;
    const bool pdf = mode == FileDialogMode::ExportPdf;
    QFileDialog dialog(parent, opening ? QStringLiteral("Open Data File")
                               : pdf   ? QStringLiteral("Export PDF")
                                       : QStringLiteral("Save Data File As"));
    if (pdf) {
        dialog.setNameFilters({QStringLiteral("PDF Files (*.pdf)"), QStringLiteral("All Files (*.*)")});
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
    } else {
        dialog.setNameFilters({QStringLiteral("Data Files (*.crf)"), QStringLiteral("All Files (*.*)")});
        dialog.setDefaultSuffix(QStringLiteral("crf"));
    }
    if (opening) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        // The save dialog asks itself before an existing file is replaced.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        const QFileInfo initial(initialName);
        if (initial.isAbsolute()) dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

void setFileDialogHook(FileDialogHook h) {
    hook() = std::move(h);
}

} // namespace kelvara
