#include "shell/startup.h"

#include <QFile>

#include "shell/database_choice_dialog.h"
#include "shell/startup_settings.h"

namespace kelvara {

std::string programFolder(const QString& folder) {
    QString path = folder.trimmed();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return QFile::encodeName(path).toStdString();
}

UnitSystem unitSystemFromSetting(const QString& text) {
    auto number = readLeadingNumber(text.toStdString());
    auto whole = number ? roundToStored(*number) : std::nullopt;
    return whole == 1 ? UnitSystem::American : UnitSystem::International;
}

bool settleStartup(Session& session, const QString& folder) {
    QString databaseFile = ReadStartupSetting(kDatabaseFileKey);
    while (databaseFile.isEmpty()) {
        DatabaseChoiceDialog dialog;
        dialog.exec();
        if (dialog.programEnded()) return false;
        databaseFile = ReadStartupSetting(kDatabaseFileKey);
    }
    session.appPath = programFolder(folder);
    session.databasePath = session.appPath + QFile::encodeName(databaseFile).toStdString();
    session.unitSystem = unitSystemFromSetting(ReadStartupSetting(kUnitsKey));
    return true;
}

} // namespace kelvara
