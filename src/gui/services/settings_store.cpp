#include "services/settings_store.h"

#include <QSettings>

#include "report_settings.h"

namespace kelvara {

namespace {
// On Linux this is ~/.config/Kelvara/Kelvara 5.0e.conf; tests move it with QSettings::setPath.
// The printed report reads its own section of the same file.
QSettings openStore() {
    return openSettingsFile();
}

QString groupKey(const QString& key) {
    return QStringLiteral("Startup/") + key;
}
} // namespace

QString ReadStartupSetting(const QString& key) {
    return openStore().value(groupKey(key)).toString();
}

Status WriteStartupSetting(const QString& key, const QString& value) {
    return WriteSetting(QStringLiteral("Startup"), key, value);
}

QVariant ReadSetting(const QString& section, const QString& key) {
    return openStore().value(section + QLatin1Char('/') + key);
}

Status WriteSetting(const QString& section, const QString& key, const QVariant& value) {
    QSettings store = openStore();
    store.setValue(section + QLatin1Char('/') + key, value);
    store.sync();
    if (store.status() != QSettings::NoError)
        return Failure{"The settings could not be written to " + store.fileName().toStdString() + "."};
    return {};
}

} // namespace kelvara
