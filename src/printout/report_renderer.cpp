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

struct ReportRenderer::Pages {
    std::unique_ptr<QTextDocument> header, body;
    std::map<std::string, std::string> values;
    double width = 0, height = 0, headerHeight = 0, footerHeight = 0, bodyHeight = 0;
};

ReportRenderer::ReportRenderer(const ReportTemplate& layout, const PrintedReport& report)
    : layout_(layout), report_(report) {}
ReportRenderer::~ReportRenderer() = default;

Status ReportRenderer::layOut(QPagedPaintDevice& device) {
    device.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    pages_ = std::make_unique<Pages>();
    Pages& p = *pages_;
    p.width = device.width();
    p.height = device.height();
    const double gap = kGapPoints * device.logicalDpiY() / 72.0;
    p.values = reportValues(report_);

    // The footer's height does not depend on the page number's digits.
    p.header = layoutDocument(fillPlaceholders(layout_.header, p.values), device, report_.logo, p.width);
    auto footer = layoutDocument(withPage(layout_.footer, 1, 1, p.values), device, report_.logo, p.width);
    p.headerHeight = p.header->size().height() + gap;
    p.footerHeight = footer->size().height() + gap;
    p.bodyHeight = p.height - p.headerHeight - p.footerHeight;
    if (p.bodyHeight <= p.height / 3) return Failure{"The page is too small for the report."};
    p.body =
        layoutDocument(fillPlaceholders(layout_.body, p.values), device, report_.logo, p.width, p.bodyHeight);
    keepTablesTogether(*p.body, p.bodyHeight);
    return {};
}

int ReportRenderer::pageCount() const {
    return pages_ ? pages_->body->pageCount() : 0;
}

std::vector<ReportRenderer::TableSpan> ReportRenderer::tableSpans() const {
    std::vector<TableSpan> spans;
    if (!pages_) return spans;
    const Pages& p = *pages_;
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
    const Pages& p = *pages_;
    QPainter painter;
    if (!painter.begin(&device)) return Failure{"The printer or the file did not accept the report."};
    const int pages = pageCount();
    const int first = std::max(1, fromPage), last = toPage > 0 ? std::min(pages, toPage) : pages;
    for (int page = first - 1; page < last; ++page) {
        if (page > first - 1 && !device.newPage()) {
            painter.end();
            return Failure{"The printer or the file did not accept page " + std::to_string(page + 1) + "."};
        }
        drawAt(painter, *p.header, {0, 0}, QRectF(0, 0, p.width, p.headerHeight));
        // Lines that only touch the page's edge belong to the page before or after: drawn here
        // they would sit, clipped but still in the text layer, outside the page.
        drawAt(painter, *p.body, {0, p.headerHeight - page * p.bodyHeight},
               QRectF(0, page * p.bodyHeight + 1, p.width, p.bodyHeight - 2));
        auto numbered = layoutDocument(withPage(layout_.footer, page + 1, pages, p.values), device,
                                       report_.logo, p.width);
        drawAt(painter, *numbered, {0, p.height - numbered->size().height()},
               QRectF(0, 0, p.width, p.footerHeight));
    }
    if (!painter.end()) return Failure{"The printer or the file did not take the last page."};
    return {};
}

Status renderReport(const ReportTemplate& layout, const PrintedReport& report, QPagedPaintDevice& device) {
    ReportRenderer renderer(layout, report);
    return renderer.draw(device);
}

} // namespace kelvara
