#include "report_settings.h"

#include <QFileInfo>
#include <QImageReader>

namespace kelvara {

namespace {

const QString kSection = QStringLiteral("Report/");
constexpr int kSvgPixelsHigh = 600; // ample for a logo 2 cm high at 600 dpi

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

std::string logoFailure(const QString& file, const QString& cause) {
    return "The logo image " + file.toStdString() + " cannot be used: " + cause.toStdString() +
           ". The report is printed without it.";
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
    return s;
}

Status writeReportSections(const ReportSections& s) {
    QSettings store = openSettingsFile();
    store.setValue(kSection + QStringLiteral("PrintChart"), s.chart);
    store.setValue(kSection + QStringLiteral("PrintProjectData"), s.data);
    store.setValue(kSection + QStringLiteral("PrintCalculationSheet"), s.sheet);
    return synced(store);
}

Result<QImage> loadLogo(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return Failure{logoFailure(file, QStringLiteral("the file does not exist"))};
    if (!info.isFile() || !info.isReadable())
        return Failure{logoFailure(file, QStringLiteral("it is not a readable file"))};
    // A drawing is drawn at a resolution ample for print; a picture is used as it is.
    QImageReader reader(file);
    const bool drawing = info.suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    if (drawing) {
        const QSize natural = reader.size();
        if (natural.isEmpty()) return Failure{logoFailure(file, QStringLiteral("it is not a valid SVG image"))};
        reader.setScaledSize(natural.scaled(kSvgPixelsHigh * 8, kSvgPixelsHigh, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return Failure{logoFailure(
            file, drawing ? QStringLiteral("it is not a valid SVG image") : reader.errorString().toLower())};
    return image;
}

} // namespace kelvara
