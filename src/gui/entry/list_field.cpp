#include "entry/list_field.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "entry/entry_detail_delegate.h"
#include "project/invalid_choice.h"
#include "project/project_record.h"

namespace kelvara {

ListField::ListField(Session& session, const QString& objectName, Store store, QWidget* parent)
    : QComboBox(parent), session_(session), store_(std::move(store)) {
    setObjectName(objectName);
    setEditable(false);
    // A wheel turned over the list neither picks an entry nor gives it the focus.
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) selectionBehaviour();
    });
}

void ListField::wheelEvent(QWheelEvent* event) {
    // A closed list never changes under the wheel, whether it has the focus or not (a window
    // gives its first list the focus without showing it): the page scrolls instead. An open
    // list is its drop-down, which scrolls its entries itself.
    event->ignore();
}

void ListField::setEntries(const std::vector<std::string>& entries) {
    QSignalBlocker block(this);
    clear();
    for (const auto& e : entries)
        addItem(QString::fromStdString(e));
    setCurrentIndex(-1);
}

void ListField::setEntryDetails(const std::function<std::string(const std::string& entry)>& detailOf) {
    QAbstractItemView* list = view();
    if (!qobject_cast<EntryDetailDelegate*>(list->itemDelegate()))
        list->setItemDelegate(new EntryDetailDelegate(list));
    for (int i = 0; i < count(); ++i)
        setItemData(i, QString::fromStdString(detailOf(entryText(i))), EntryDetailDelegate::kDetailRole);
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width());
}

void ListField::selectionBehaviour() {
    store_(currentIndex(), currentEntry());
    session_.document.projectModified = true;
    if (sideEffect_) sideEffect_();
}

Status ListField::selectIndex(int index) {
    if (index < 0 || index >= count())
        return invalidListPosition(objectName().toStdString(), index, static_cast<size_t>(count()));
    {
        QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    selectionBehaviour();
    return {};
}

void ListField::selectByText(const std::string& text) {
    const std::string wanted = trimmedText(text);
    int found = 0;
    for (int i = 0; i < count(); ++i) {
        if (trimmedText(entryText(i)) == wanted) {
            found = i;
            break;
        }
    }
    if (count() > 0) selectIndex(found);
}

} // namespace kelvara
