#include "report_pdf.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "project/document.h"
#include "report_renderer.h"

namespace kelvara {

namespace {
std::string failure(const std::string& path, const QString& cause) {
    return "The report could not be written to " + path + ": " + cause.toStdString() + ".";
}
} // namespace

Status writeReportPdf(const ReportTemplate& layout, const PrintedReport& report, QIODevice& device,
                      const std::string& path) {
    QPdfWriter pdf(&device);
    pdf.setCreator(QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()));
    pdf.setTitle(QString::fromStdString("Refrigeration heat load - " + report.projectFile));
    pdf.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                         : QPageSize::A4));
    if (Status drawn = renderReport(layout, report, pdf); !drawn)
        return Failure{failure(path, QString::fromStdString(drawn.error()))};
    return {};
}

Status writeReportPdf(const ReportTemplate& layout, const PrintedReport& report, const std::string& path) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return Failure{failure(path, file.errorString())};
    if (Status drawn = writeReportPdf(layout, report, file, path); !drawn) {
        file.cancelWriting();
        return drawn;
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        return Failure{failure(path, file.errorString())};
    return {};
}

} // namespace kelvara
