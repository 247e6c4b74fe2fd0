#include "report_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <memory>

#include "report_html.h"

namespace kelvara {

namespace {

// Margins of a report meant to be filed: room for a punch on the left.
const QMarginsF kMarginsMm(22, 15, 15, 15);
constexpr double kBodyPoints = 8.5;
constexpr double kGapPoints = 8; // between the header or footer and the body

// Lays out HTML `width` wide; with a page height, broken into pages of that height. The size
// is set before the text, so the text is laid out once.
std::unique_ptr<QTextDocument> layoutDocument(const std::string& html, QPagedPaintDevice& device,
                                              const QImage& logo, double width, double pageHeight = 0) {
    auto document = std::make_unique<QTextDocument>();
    if (!logo.isNull())
        document->addResource(QTextDocument::ImageResource, QUrl(QLatin1String(kLogoResource)), logo);
    document->documentLayout()->setPaintDevice(&device);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kBodyPoints);
    // Letters stay letters: no ligatures, so the text copied from a PDF reads as printed.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document->setDefaultFont(font);
    // Headings wrap between words; notes typed without blanks have break points of their own.
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(option);
    document->setDocumentMargin(0);
    if (pageHeight > 0)
        document->setPageSize(QSizeF(width, pageHeight));
    else
        document->setTextWidth(width);
    document->setHtml(QString::fromStdString(html));
    return document;
}

// A table that would run over a page end, but fits on a page, starts a new page together
// with the heading above it; longer tables break between rows.
void keepTablesTogether(QTextDocument& body, double pageHeight) {
    for (bool moved = true; moved;) {
        moved = false;
        body.pageCount(); // lays the document out
        QTextBlock heading;
        for (auto it = body.rootFrame()->begin(); !it.atEnd() && !moved; ++it) {
            auto* table = qobject_cast<QTextTable*>(it.currentFrame());
            if (!table) {
                heading = it.currentBlock();
                continue;
            }
            const QRectF box = body.documentLayout()->frameBoundingRect(table);
            const int firstPage = static_cast<int>(box.top() / pageHeight);
            const int lastPage = static_cast<int>((box.bottom() - 1) / pageHeight);
            if (box.height() >= pageHeight || !heading.isValid()) continue;
            // A heading left alone at the foot of a page goes over with its table too.
            const QRectF headingBox = body.documentLayout()->blockBoundingRect(heading);
            const bool headingApart = static_cast<int>(headingBox.top() / pageHeight) != firstPage;
            if (firstPage == lastPage && !headingApart) continue;
            if (heading.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(heading).mergeBlockFormat(format);
            moved = true;
        }
    }
}

void drawAt(QPainter& painter, QTextDocument& document, const QPointF& at, const QRectF& clip) {
    painter.save();
    painter.translate(at);
    document.drawContents(&painter, clip);
    painter.restore();
}

std::string withPage(const std::string& html, int page, int pages,
                     const std::map<std::string, std::string>& values) {
    auto all = values;
    all["page"] = std::to_string(page);
    all["pages"] = std::to_string(pages);
    return fillPlaceholders(html, all);
}

} // namespace

std::string printDate() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// One report's pages laid out: its header and body, its footer numbered as it is drawn.
struct LaidOutPart {
    std::unique_ptr<QTextDocument> header, body;
    std::string footer; // the template's footer, {{page}} and {{pages}} still to fill
    std::map<std::string, std::string> values;
    QImage logo;
    double width = 0, height = 0, headerHeight = 0, footerHeight = 0, bodyHeight = 0;
    int pages() const { return body->pageCount(); }
};

namespace {

// Lays out a part: the header filled with `values`, the body as it is given (filled already).
Result<std::unique_ptr<LaidOutPart>> layOutPart(QPagedPaintDevice& device, const ReportTemplate& layout,
                                                std::map<std::string, std::string> values,
                                                const std::string& body, const QImage& logo) {
    auto p = std::make_unique<LaidOutPart>();
    p->width = device.width();
    p->height = device.height();
    p->values = std::move(values);
    p->footer = layout.footer;
    p->logo = logo;
    const double gap = kGapPoints * device.logicalDpiY() / 72.0;
    // The footer's height does not depend on the page number's digits.
    p->header = layoutDocument(fillPlaceholders(layout.header, p->values), device, logo, p->width);
    auto footer = layoutDocument(withPage(layout.footer, 1, 1, p->values), device, logo, p->width);
    p->headerHeight = p->header->size().height() + gap;
    p->footerHeight = footer->size().height() + gap;
    p->bodyHeight = p->height - p->headerHeight - p->footerHeight;
    if (p->bodyHeight <= p->height / 3) return Failure{"The page is too small for the report."};
    p->body = layoutDocument(body, device, logo, p->width, p->bodyHeight);
    keepTablesTogether(*p->body, p->bodyHeight);
    return p;
}

Result<std::unique_ptr<LaidOutPart>> layOutReport(QPagedPaintDevice& device, const ReportTemplate& layout,
                                                  const PrintedReport& report) {
    auto values = reportValues(report);
    const std::string body = fillPlaceholders(layout.body, values);
    return layOutPart(device, layout, std::move(values), body, report.logo);
}

// Draws pages fromPage to toPage (from 1; 0 for the last) of the parts one after the other,
// numbered through.
Status drawParts(QPagedPaintDevice& device, const std::vector<std::unique_ptr<LaidOutPart>>& parts,
                 int fromPage, int toPage) {
    QPainter painter;
    if (!painter.begin(&device)) return Failure{"The printer or the file did not accept the report."};
    int pages = 0;
    for (const auto& part : parts)
        pages += part->pages();
    const int first = std::max(1, fromPage), last = toPage > 0 ? std::min(pages, toPage) : pages;
    int before = 0; // pages of the parts before this one
    for (const auto& part : parts) {
        const LaidOutPart& p = *part;
        for (int page = std::max(0, first - 1 - before); page < p.pages() && before + page < last; ++page) {
            if (before + page > first - 1 && !device.newPage()) {
                painter.end();
                return Failure{"The printer or the file did not accept page " +
                               std::to_string(before + page + 1) + "."};
            }
            drawAt(painter, *p.header, {0, 0}, QRectF(0, 0, p.width, p.headerHeight));
            // Lines that only touch the page's edge belong to the page before or after: drawn here
            // they would sit, clipped but still in the text layer, outside the page.
            drawAt(painter, *p.body, {0, p.headerHeight - page * p.bodyHeight},
                   QRectF(0, page * p.bodyHeight + 1, p.width, p.bodyHeight - 2));
            auto numbered = layoutDocument(withPage(p.footer, before + page + 1, pages, p.values), device,
                                           p.logo, p.width);
            drawAt(painter, *numbered, {0, p.height - numbered->size().height()},
                   QRectF(0, 0, p.width, p.footerHeight));
        }
        before += p.pages();
    }
    if (!painter.end()) return Failure{"The printer or the file did not take the last page."};
    return {};
}

} // namespace

struct LaidOutPages {
    std::vector<std::unique_ptr<LaidOutPart>> parts; // one for a project; a facility's summary and rooms
};

ReportRenderer::ReportRenderer(const ReportTemplate& layout, const PrintedReport& report)
    : layout_(layout), report_(report) {}
ReportRenderer::~ReportRenderer() = default;

Status ReportRenderer::layOut(QPagedPaintDevice& device) {
    device.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    pages_.reset();
    auto part = layOutReport(device, layout_, report_);
    if (!part) return Failure{part.error()};
    pages_ = std::make_unique<LaidOutPages>();
    pages_->parts.push_back(std::move(part).value());
    return {};
}

int ReportRenderer::pageCount() const {
    return pages_ ? pages_->parts.front()->pages() : 0;
}

std::vector<ReportRenderer::TableSpan> ReportRenderer::tableSpans() const {
    std::vector<TableSpan> spans;
    if (!pages_) return spans;
    const LaidOutPart& p = *pages_->parts.front();
    for (auto it = p.body->rootFrame()->begin(); !it.atEnd(); ++it) {
        auto* table = qobject_cast<QTextTable*>(it.currentFrame());
        if (!table) continue;
        const QRectF box = p.body->documentLayout()->frameBoundingRect(table);
        spans.push_back({static_cast<int>(box.top() / p.bodyHeight) + 1,
                         static_cast<int>((box.bottom() - 1) / p.bodyHeight) + 1, box.height() < p.bodyHeight,
                         table->cellAt(0, 0).firstCursorPosition().block().text().toStdString()});
    }
    return spans;
}

Status ReportRenderer::draw(QPagedPaintDevice& device, int fromPage, int toPage) {
    if (!pages_)
        if (Status laid = layOut(device); !laid) return laid;
    return drawParts(device, pages_->parts, fromPage, toPage);
}

FacilityReportRenderer::FacilityReportRenderer(const ReportTemplate& layout, const PrintedFacility& facility)
    : layout_(layout), facility_(facility) {}
FacilityReportRenderer::~FacilityReportRenderer() = default;

Status FacilityReportRenderer::layOut(QPagedPaintDevice& device) {
    device.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    pages_.reset();
    auto laid = std::make_unique<LaidOutPages>();
    if (facility_.summary) {
        auto summary = layOutPart(device, layout_, pageValues(facility_.frame),
                                  facilitySummaryHtml(*facility_.summary, facility_.frame, layout_.body),
                                  facility_.frame.logo);
        if (!summary) return Failure{summary.error()};
        laid->parts.push_back(std::move(summary).value());
    }
    for (const PrintedReport& room : facility_.rooms) {
        auto part = layOutReport(device, layout_, room);
        if (!part) return Failure{part.error()};
        laid->parts.push_back(std::move(part).value());
    }
    if (laid->parts.empty()) return Failure{"Neither the summary nor a room is chosen to be printed."};
    pages_ = std::move(laid);
    return {};
}

int FacilityReportRenderer::pageCount() const {
    int pages = 0;
    if (pages_)
        for (const auto& part : pages_->parts)
            pages += part->pages();
    return pages;
}

Status FacilityReportRenderer::draw(QPagedPaintDevice& device, int fromPage, int toPage) {
    if (!pages_)
        if (Status laid = layOut(device); !laid) return laid;
    return drawParts(device, pages_->parts, fromPage, toPage);
}

Status renderFacilityReport(const ReportTemplate& layout, const PrintedFacility& facility,
                            QPagedPaintDevice& device) {
    FacilityReportRenderer renderer(layout, facility);
    return renderer.draw(device);
}

Status renderReport(const ReportTemplate& layout, const PrintedReport& report, QPagedPaintDevice& device) {
    ReportRenderer renderer(layout, report);
    return renderer.draw(device);
}

} // namespace kelvara
