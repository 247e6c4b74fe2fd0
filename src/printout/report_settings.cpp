#include "report_settings.h"

namespace kelvara {

namespace {

const QString kSection = QStringLiteral("Report/");

QVariant read(QSettings& store, const QString& key, const QVariant& otherwise) {
    return store.value(kSection + key, otherwise);
}

// A text as typed: a settings file edited by hand reads "Lindqvist, CEng" as a list.
QString readText(QSettings& store, const QString& key) {
    const QVariant value = read(store, key, {});
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

Status synced(QSettings& store) {
    store.sync();
    if (store.status() != QSettings::NoError)
        return Failure{"The settings could not be written to " + store.fileName().toStdString() + "."};
    return {};
}

} // namespace

QSettings openSettingsFile() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kelvara"),
                     QStringLiteral("Kelvara 5.0e"));
}

bool Letterhead::empty() const {
    for (const QString& line : address)
        if (!line.trimmed().isEmpty()) return false;
    return firm.trimmed().isEmpty() && engineer.trimmed().isEmpty() && logoFile.isEmpty();
}

Letterhead readLetterhead() {
    QSettings store = openSettingsFile();
    Letterhead l;
    l.firm = readText(store, QStringLiteral("FirmName"));
    for (int i = 0; i < 3; ++i)
        l.address[i] = readText(store, QStringLiteral("Address%1").arg(i + 1));
    l.engineer = readText(store, QStringLiteral("Engineer"));
    l.logoFile = readText(store, QStringLiteral("Logo"));
    return l;
}

Status writeLetterhead(const Letterhead& l) {
    QSettings store = openSettingsFile();
    store.setValue(kSection + QStringLiteral("FirmName"), l.firm);
    for (int i = 0; i < 3; ++i)
        store.setValue(kSection + QStringLiteral("Address%1").arg(i + 1), l.address[i]);
    store.setValue(kSection + QStringLiteral("Engineer"), l.engineer);
    store.setValue(kSection + QStringLiteral("Logo"), l.logoFile);
    return synced(store);
}

ReportSections readReportSections() {
    QSettings store = openSettingsFile();
    ReportSections s;
    s.chart = read(store, QStringLiteral("PrintChart"), true).toBool();
    s.data = read(store, QStringLiteral("PrintProjectData"), true).toBool();
    s.sheet = read(store, QStringLiteral("PrintCalculationSheet"), true).toBool();
    s.summary = read(store, QStringLiteral("PrintSummary"), true).toBool();
    s.allRooms = read(store, QStringLiteral("PrintAllRooms"), true).toBool();
    return s;
}

Status writeReportSections(const ReportSections& s) {
    QSettings store = openSettingsFile();
    store.setValue(kSection + QStringLiteral("PrintChart"), s.chart);
    store.setValue(kSection + QStringLiteral("PrintProjectData"), s.data);
    store.setValue(kSection + QStringLiteral("PrintCalculationSheet"), s.sheet);
    store.setValue(kSection + QStringLiteral("PrintSummary"), s.summary);
    store.setValue(kSection + QStringLiteral("PrintAllRooms"), s.allRooms);
    return synced(store);
}

} // namespace kelvara
