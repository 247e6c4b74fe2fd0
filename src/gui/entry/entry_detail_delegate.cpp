#include "entry/entry_detail_delegate.h"

#include <QPainter>

namespace kelvara {

namespace {
constexpr int kGap = 24;    // pixels between the name and its detail
constexpr int kPadding = 4; // pixels from the detail to the list's right edge
} // namespace

void EntryDetailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    const QString detail = index.data(kDetailRole).toString();
    if (detail.isEmpty()) return;
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    QColor colour = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (!selected) colour = option.palette.color(QPalette::PlaceholderText);
    painter->setPen(colour);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(0, 0, -kPadding, 0), Qt::AlignRight | Qt::AlignVCenter, detail);
    painter->restore();
}

QSize EntryDetailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString detail = index.data(kDetailRole).toString();
    if (!detail.isEmpty()) size.rwidth() += kGap + option.fontMetrics.horizontalAdvance(detail) + kPadding;
    return size;
}

} // namespace kelvara
