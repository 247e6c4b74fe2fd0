#pragma once
// A drop-down list of fixed entries (no typing) bound to a record field. Choosing an
// entry, by the user or from code, runs its selection behaviour: store, mark the project
// as modified, then the list's side effects. The mouse wheel never changes the entry of a
// closed list; over one it scrolls the page.
#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "common/result.h"
#include "project/session.h"

namespace kelvara {

class ListField : public QComboBox {
    Q_OBJECT
  public:
    // store receives the chosen position and the entry's text.
    using Store = std::function<void(int index, const std::string& text)>;
    ListField(Session& session, const QString& objectName, Store store, QWidget* parent = nullptr);

    void setSideEffect(std::function<void()> effect) { sideEffect_ = std::move(effect); }
    // Replaces the entries; no entry is selected afterwards.
    void setEntries(const std::vector<std::string>& entries);
    std::string entryText(int index) const { return itemText(index).toStdString(); }
    std::string currentEntry() const { return currentText().toStdString(); }
    // Shows beside each entry of the open list what its name stands for (nothing where
    // detailOf gives an empty text); the open list grows to show names and details whole.
    // The entries' texts stay the names.
    void setEntryDetails(const std::function<std::string(const std::string& entry)>& detailOf);

    // Selects a stored position and runs the selection behaviour even when it is already
    // selected. A position outside the list is a failure naming the list and the value.
    Status selectIndex(int index);
    // Selects the first entry whose text equals `text` (trailing blanks ignored, exact
    // case), or the first entry when none does, and runs the selection behaviour.
    void selectByText(const std::string& text);

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void selectionBehaviour();

    Session& session_;
    Store store_;
    std::function<void()> sideEffect_;
};

} // namespace kelvara
