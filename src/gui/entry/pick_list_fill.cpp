#include "entry/pick_list_fill.h"

#include <QApplication>
#include <QStyle>

#include "project/project_record.h"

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

void showPickLists(QWidget* window, PickListSource& source, const std::vector<ListField*>& lists) {
    if (!source.filled()) {
        fillPickLists(window, source, lists);
        return;
    }
    for (ListField* list : lists)
        list->setEntries(source.entries());
}

void selectStoredName(ListField& list, const PickListSource& source, const std::string& stored) {
    const std::string name = trimmedText(stored);
    if (source.detached() && !name.empty() && name != topEntry(source.table()) &&
        list.findText(QString::fromStdString(name)) < 0) {
        list.addItem(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning),
                     QString::fromStdString(name));
        list.setItemData(
            list.count() - 1,
            QStringLiteral("The %1 table cannot be read: the name is kept, its values are missing")
                .arg(QString::fromLatin1(tableName(source.table()))),
            Qt::ToolTipRole);
    }
    list.selectByText(stored);
}

bool showsUnavailableName(const std::vector<ListField*>& lists, const PickListSource& source) {
    if (!source.detached()) return false;
    for (const ListField* list : lists)
        if (list->currentIndex() > 0) return true;
    return false;
}

} // namespace kelvara
