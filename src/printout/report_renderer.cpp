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
                                              double width, double pageHeight = 0) {
    auto document = std::make_unique<QTextDocument>();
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

Status renderReport(const ReportTemplate& layout, const PrintedReport& report, QPagedPaintDevice& device) {
    device.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return Failure{"The printer or the file did not accept the report."};

    const double width = device.width();
    const double height = device.height();
    const double gap = kGapPoints * device.logicalDpiY() / 72.0;
    const auto values = reportValues(report);

    // The footer's height does not depend on the page number's digits.
    auto header = layoutDocument(fillPlaceholders(layout.header, values), device, width);
    auto footer = layoutDocument(withPage(layout.footer, 1, 1, values), device, width);
    const double headerHeight = header->size().height() + gap;
    const double footerHeight = footer->size().height() + gap;
    const double bodyHeight = height - headerHeight - footerHeight;
    if (bodyHeight <= height / 3) {
        painter.end();
        return Failure{"The page is too small for the report."};
    }

    auto body = layoutDocument(fillPlaceholders(layout.body, values), device, width, bodyHeight);
    keepTablesTogether(*body, bodyHeight);
    const int pages = body->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return Failure{"The printer or the file did not accept page " + std::to_string(page + 1) + "."};
        }
        drawAt(painter, *header, {0, 0}, QRectF(0, 0, width, headerHeight));
        drawAt(painter, *body, {0, headerHeight - page * bodyHeight},
               QRectF(0, page * bodyHeight, width, bodyHeight));
        auto numbered = layoutDocument(withPage(layout.footer, page + 1, pages, values), device, width);
        drawAt(painter, *numbered, {0, height - numbered->size().height()},
               QRectF(0, 0, width, footerHeight));
    }
    if (!painter.end()) return Failure{"The printer or the file did not take the last page."};
    return {};
}

} // namespace kelvara
