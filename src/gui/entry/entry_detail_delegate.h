#pragma once
// Draws the entries of an open pick list with what each name stands for beside it, dimmed at
// the right ("Polyurethane      100 mm, 0.025 W/(m ·°C)"). The entry's text, the name chosen
// and stored, stays the name alone.
#include <QStyledItemDelegate>

namespace kelvara {

class EntryDetailDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // The item data role that holds an entry's detail text.
    static constexpr int kDetailRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kelvara
