#include "shell/unfinished_saves.h"

#include <QDir>
#include <QFile>

#include "project/project_file_io.h"

namespace kelvara {

QString removeUnfinishedSavesOf(const QStringList& projects) {
    QStringList removed;
    for (const QString& project : projects)
        for (const std::string& temp : removeUnfinishedSaves(QFile::encodeName(project).toStdString()))
            removed << QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(temp)));
    if (removed.isEmpty()) return {};
    return QStringLiteral("Removed %1, left by a save that did not finish.")
        .arg(removed.join(QStringLiteral(", ")));
}

} // namespace kelvara
