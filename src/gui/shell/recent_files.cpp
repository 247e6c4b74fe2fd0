#include "shell/recent_files.h"

#include <QFileInfo>

#include "services/settings_store.h"

namespace kelvara {

namespace {
const QString kSection = QStringLiteral("Recent");

QString keyOf(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

QStringList store(QStringList files) {
    while (files.size() > kRecentFileCount)
        files.removeLast();
    // The list is a convenience: a store that cannot be written leaves the list unchanged
    // for the next run and bothers nobody now.
    for (int i = 0; i < kRecentFileCount; ++i)
        (void)WriteSetting(kSection, keyOf(i), i < files.size() ? files[i] : QString());
    return files;
}
} // namespace

QStringList readRecentFiles() {
    QStringList files;
    for (int i = 0; i < kRecentFileCount; ++i)
        if (QString file = ReadSetting(kSection, keyOf(i)).toString(); !file.isEmpty()) files << file;
    return files;
}

QStringList rememberRecentFile(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList files = readRecentFiles();
    files.removeAll(full);
    files.prepend(full);
    return store(files);
}

QStringList forgetRecentFile(const QString& path) {
    QStringList files = readRecentFiles();
    files.removeAll(path);
    return store(files);
}

} // namespace kelvara
