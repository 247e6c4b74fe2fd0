#include "entry/pick_list_fill.h"

#include <QApplication>

#include "services/messages.h"

namespace kelvara {

void fillPickLists(QWidget* window, PickListSource& source, const std::vector<ListField*>& lists) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status filled = source.fill();
    for (ListField* list : lists)
        list->setEntries(source.entries());
    QApplication::restoreOverrideCursor();
    if (!filled) showWarning(window, QString::fromStdString(filled.error()));
    if (source.rowWarning()) showWarning(window, QString::fromStdString(*source.rowWarning()));
}

} // namespace kelvara
