#include "report_pdf.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>

#include "project/document.h"
#include "report_renderer.h"

namespace kelvara {

namespace {
std::string failure(const std::string& path, const QString& cause) {
    return "The report could not be written to " + path + ": " + cause.toStdString() + ".";
}

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The document's description for archives and search: title, author (the engineer), subject
// and the program that made it, with the mark of an archival PDF/A-1b file.
QByteArray xmpMetadata(const QString& title, const QString& author, const QString& subject) {
    const QString creatorTool = QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size());
    QString xmp = QStringLiteral(
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
        "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
        "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
        "<dc:format>application/pdf</dc:format>\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
        "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
        "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
        "<xmp:CreatorTool>%4</xmp:CreatorTool>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
        "<pdf:Producer>%4</pdf:Producer>\n"
        "</rdf:Description>\n"
        "<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
        "<pdfaid:part>1</pdfaid:part>\n"
        "<pdfaid:conformance>B</pdfaid:conformance>\n"
        "</rdf:Description>\n"
        "</rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end='w'?>");
    return xmp.arg(xmlEscaped(title), xmlEscaped(author), xmlEscaped(subject), xmlEscaped(creatorTool))
        .toUtf8();
}
} // namespace

QString reportTitle(const PrintedReport& report) {
    return QString::fromStdString(report.projectFile) + QStringLiteral(" - Refrigeration Heat Load");
}

namespace {

// The writer's title, archival description and paper; `draw` then draws the pages on it.
Status writePdf(const PrintedReport& frame, const QString& subjectText, QIODevice& device,
                const std::string& path, const std::function<Status(QPdfWriter&)>& draw) {
    QPdfWriter pdf(&device);
    pdf.setCreator(QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()));
    pdf.setTitle(reportTitle(frame));
    pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    QString subject = subjectText;
    if (!frame.letterhead.firm.trimmed().isEmpty())
        subject += QStringLiteral(", issued by ") + frame.letterhead.firm.trimmed();
    pdf.setDocumentXmpMetadata(xmpMetadata(reportTitle(frame), frame.letterhead.engineer.trimmed(), subject));
    pdf.setPageSize(QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                         : QPageSize::A4));
    if (Status drawn = draw(pdf); !drawn)
        return Failure{failure(path, QString::fromStdString(drawn.error()))};
    return {};
}

} // namespace

Status writeReportPdf(const ReportTemplate& layout, const PrintedReport& report, QIODevice& device,
                      const std::string& path) {
    return writePdf(report, QStringLiteral("Heat gains and refrigeration load of a cold room"), device, path,
                    [&](QPdfWriter& pdf) { return renderReport(layout, report, pdf); });
}

Status writeFacilityPdf(const ReportTemplate& layout, const PrintedFacility& facility, QIODevice& device,
                        const std::string& path) {
    return writePdf(facility.frame,
                    QStringLiteral("Heat gains and refrigeration loads of the rooms of a cold store"), device,
                    path, [&](QPdfWriter& pdf) { return renderFacilityReport(layout, facility, pdf); });
}

namespace {
// The file takes its name only once every page is written: whole or not at all.
Status writeWholeFile(const std::string& path, const std::function<Status(QIODevice&)>& draw) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return Failure{failure(path, file.errorString())};
    if (Status drawn = draw(file); !drawn) {
        file.cancelWriting();
        return drawn;
    }
    if (file.error() != QFileDevice::NoError || !file.commit())
        return Failure{failure(path, file.errorString())};
    return {};
}
} // namespace

Status writeReportPdf(const ReportTemplate& layout, const PrintedReport& report, const std::string& path) {
    return writeWholeFile(path, [&](QIODevice& file) { return writeReportPdf(layout, report, file, path); });
}

Status writeFacilityPdf(const ReportTemplate& layout, const PrintedFacility& facility,
                        const std::string& path) {
    return writeWholeFile(path,
                          [&](QIODevice& file) { return writeFacilityPdf(layout, facility, file, path); });
}

} // namespace kelvara
