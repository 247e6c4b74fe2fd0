#pragma once
// editors/: the reference-table editors and Find Record; they may use entry/ and services/.
// RecordEditor: the window in which the user browses, finds, adds, changes and deletes the
// records of one reference table - insulation (frmIsol), products (frmProd) or cities
// (frmCity). The three differ only in their field tables; everything done in one opening is
// one transaction, kept or undone as a whole when the window closes.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "project/session.h"
#include "refdb/editor_fields.h"
#include "refdb/editor_records.h"
#include "refdb/pick_list_source.h"

class QPushButton;

namespace kelvara {

class FindRecordDialog;
class NameBox;
class NumberBox;
class RecordNavigator;

class RecordEditor : public QDialog {
    Q_OBJECT
  public:
    // The editor of the table that `lists` fill their pick lists from. It opens disabled,
    // showing no record, when those lists are detached (their last fill failed) or its own
    // records cannot be opened (reported with a warning).
    RecordEditor(Session& session, ReferenceDatabase& database, const PickListSource& lists,
                 QWidget* parent = nullptr);
    ~RecordEditor() override;

    // Close, Esc and the close box: ask about the changes, keep or undo them, close.
    void reject() override;

  signals:
    // The changes were kept: the table's pick lists and the windows must show them.
    void changesSaved();

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void buildControls(UnitSystem units);
    void buildLayout();
    void openRecords(ReferenceDatabase& database, const PickListSource& lists);
    void disableEditing();

    void ShowRecordCount();
    void displayRecord();
    // Writes the edited boxes into the current record (a new record is added). False, with
    // the refusal shown, when the database refuses it: what started the save stops there.
    bool saveCurrentRecord();
    // Saves the current record, then moves as `move` says and displays the record reached.
    // False when the save was refused: the record stays, with the user's text.
    bool moveRecord(const std::function<void(RecordSet&)>& move);
    void leaveEveryBox();

    void addRecord();
    void deleteRecord();
    void findRecord();
    bool mayClose();

    const EditorDefinition& definition_;
    std::unique_ptr<EditorRecords> records_;
    NameBox* name_ = nullptr;
    std::vector<NumberBox*> numbers_;
    RecordNavigator* navigator_ = nullptr;
    QPushButton* find_ = nullptr;
    QPushButton* addNew_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
    FindRecordDialog* query_ = nullptr;

    bool recordsChanged_ = false; // RecordsChanged: closing asks whether to keep the changes
    QString lastFindText_;        // LastFindText: offered by the next search
};

} // namespace kelvara
