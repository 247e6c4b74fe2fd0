#include "shell/startup.h"

#include <QFile>

#include "common/program_files.h"
#include "shell/database_choice_dialog.h"
#include "services/messages.h"
#include "services/settings_store.h"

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

bool settleStartup(Session& session, const QString& folder, const QString& dataFolder) {
    QString databaseFile = ReadStartupSetting(kDatabaseFileKey);
    while (databaseFile.isEmpty()) {
        DatabaseChoiceDialog dialog;
        dialog.exec();
        if (dialog.programEnded()) return false;
        databaseFile = ReadStartupSetting(kDatabaseFileKey);
    }
    const std::string program = programFolder(folder);
    session.appPath = shippedFolder(program);
    const QString data = dataFolder.isEmpty() ? QFile::decodeName(userDataFolder().c_str()) : dataFolder;
    session.dataPath = isInstalled(program) ? programFolder(data) : program;
    const std::string databaseName = QFile::encodeName(databaseFile).toStdString();
    // The databases a user changes are their own copies; the shipped ones stay untouched.
    if (session.dataPath != session.appPath)
        for (const std::string& name : {databaseName, std::string("kelvprne.mdb")})
            if (Status copied = provideUserCopy(session.appPath, session.dataPath, name); !copied)
                showWarning(nullptr, QString::fromStdString(copied.error()));
    session.databasePath = session.dataPath + databaseName;
    session.unitSystem = unitSystemFromSetting(ReadStartupSetting(kUnitsKey));
    return true;
}

} // namespace kelvara
