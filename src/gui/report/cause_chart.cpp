#include "report/cause_chart.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "units/units.h"

namespace kelvara {

namespace {

constexpr int kBarWidth = 120; // px at the window's font, the longest cause's bar
constexpr int kGap = 8;

double shareOf(const std::string& text) {
    return std::max(0.0, readLeadingNumber(text).value_or(0));
}

} // namespace

CauseChart::CauseChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chartCauses"));
    setAccessibleName(QStringLiteral("Refrigeration Load by Cause"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString CauseChart::title() const {
    return ofMeanLoad_ ? QStringLiteral("Refrigeration Load by Cause (of the mean load incl. plant)")
                       : QStringLiteral("Refrigeration Load by Cause");
}

void CauseChart::setCauses(std::vector<LoadCause> causes, bool ofMeanLoad) {
    causes_ = std::move(causes);
    ofMeanLoad_ = ofMeanLoad;
    // Read out whole by a screen reader, and shown on hovering, as the bars only draw it.
    QString text = title();
    for (const LoadCause& cause : causes_)
        text += QStringLiteral("\n%1: %2 %")
                    .arg(QString::fromStdString(cause.caption), QString::fromStdString(cause.share));
    setAccessibleDescription(text);
    setToolTip(text);
    updateGeometry();
    update();
}

QSize CauseChart::sizeHint() const {
    const QFontMetrics m(font());
    QFont bold = font();
    bold.setBold(true);
    // The title is drawn in bold, and must not be cut.
    const int captions = QFontMetrics(bold).horizontalAdvance(title()) + 2;
    int shares = m.horizontalAdvance(QStringLiteral("100.0 %"));
    int rowsWidth = 0;
    for (const LoadCause& cause : causes_)
        rowsWidth = std::max(rowsWidth, m.horizontalAdvance(QString::fromStdString(cause.caption)));
    const int width = std::max(captions, rowsWidth + kGap + kBarWidth + kGap + shares);
    return {width, m.height() * (1 + static_cast<int>(causes_.size())) + kGap};
}

void CauseChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics m(font());
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(0, 0, width(), m.height()), Qt::AlignLeft | Qt::AlignVCenter, title());
    p.setFont(font());
    double largest = 0;
    int captions = 0;
    for (const LoadCause& cause : causes_) {
        largest = std::max(largest, shareOf(cause.share));
        captions = std::max(captions, m.horizontalAdvance(QString::fromStdString(cause.caption)));
    }
    const int shareWidth = m.horizontalAdvance(QStringLiteral("100.0 %"));
    int y = m.height() + kGap;
    for (const LoadCause& cause : causes_) {
        const QRect row(0, y, width(), m.height());
        p.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(cause.caption));
        const double fraction = largest > 0 ? shareOf(cause.share) / largest : 0;
        const int bar = static_cast<int>(kBarWidth * fraction + 0.5);
        if (bar > 0)
            p.fillRect(QRect(captions + kGap, y + 2, bar, m.height() - 4),
                       palette().color(QPalette::Highlight));
        p.drawText(QRect(captions + kGap + kBarWidth + kGap, y, shareWidth, m.height()),
                   Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromStdString(cause.share) + QStringLiteral(" %"));
        y += m.height();
    }
}

void CauseChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace kelvara
