#include "record_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog_placement.h"
#include "find_record_dialog.h"
#include "name_box.h"
#include "number_box.h"
#include "record_navigator.h"
#include "services/help_viewer.h"
#include "services/messages.h"

namespace kelvara {

namespace {

// Window sizes at 96 dots per inch, and help topics.
constexpr int kWidth = 461;
struct EditorWindow {
    int height;
    int helpTopic;
};
EditorWindow editorWindow(ReferenceTable table) {
    switch (table) {
    case ReferenceTable::Isol:
        return {205, helptopic::kInsulationEditor};
    case ReferenceTable::Prod:
        return {365, helptopic::kProductEditor};
    case ReferenceTable::City:
        return {245, helptopic::kCityEditor};
    }
    return {205, 0};
}

constexpr double kFontPoints = 8.25; // the font of the program's windows
constexpr int kButtonWidth = 97;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// "txtThickness" -> "lblThickness"
QString captionName(const QString& box) {
    return QStringLiteral("lbl") + box.mid(3);
}

} // namespace

RecordEditor::RecordEditor(Session& session, ReferenceDatabase& database, const PickListSource& lists,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      definition_(editorDefinition(lists.table())) {
    setObjectName(text(definition_.window));
    setWindowTitle(text(definition_.title));
    setProperty(kHelpTopicProperty, editorWindow(definition_.table).helpTopic);
    QFont f = font();
    f.setPointSizeF(kFontPoints);
    setFont(f);

    buildControls(session.unitSystem);
    buildLayout();
    centreOnScreen(this);
    name_->setFocus();
    openRecords(database, lists);
}

RecordEditor::~RecordEditor() = default;

void RecordEditor::buildControls(UnitSystem units) {
    auto countsAsChange = [this](EditorBox* box) {
        connect(box, &EditorBox::recordsChanged, this, [this] { recordsChanged_ = true; });
    };
    name_ = new NameBox(nameWidth(definition_.table), this);
    countsAsChange(name_);
    for (const EditorField& field : definition_.numbers) {
        numbers_.push_back(new NumberBox(field, units, this));
        countsAsChange(numbers_.back());
    }

    navigator_ = new RecordNavigator(this);
    connect(navigator_, &RecordNavigator::pressed, this, &RecordEditor::leaveEveryBox);
    auto navigate = [this](void (RecordNavigator::*signal)(), void (RecordSet::*move)()) {
        connect(navigator_, signal, this,
                [this, move] { moveRecord([move](RecordSet& set) { (set.*move)(); }); });
    };
    navigate(&RecordNavigator::moveFirst, &RecordSet::moveFirst);
    navigate(&RecordNavigator::movePrevious, &RecordSet::movePrevious);
    navigate(&RecordNavigator::moveNext, &RecordSet::moveNext);
    navigate(&RecordNavigator::moveLast, &RecordSet::moveLast);

    auto button = [this](const char* caption, const char* name, void (RecordEditor::*run)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false); // Enter in a box does nothing
        b->setMinimumWidth(kButtonWidth);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    find_ = button("Find Record...", "cmdFind", &RecordEditor::findRecord);
    addNew_ = button("Add Record", "cmdAddNew", &RecordEditor::addRecord);
    delete_ = button("Delete Record", "cmdDelete", &RecordEditor::deleteRecord);
    close_ = button("Close", "cmdClose", &RecordEditor::reject);
    query_ = new FindRecordDialog(this);
}

void RecordEditor::buildLayout() {
    auto* frame = new QGroupBox(QStringLiteral("Current Record"), this);
    frame->setObjectName(QStringLiteral("fraRecord"));
    QFont title = font();
    title.setBold(true);
    title.setItalic(true);
    frame->setFont(title);
    QFont plain = font();
    plain.setBold(false);
    plain.setItalic(false);

    auto* fields = new QVBoxLayout(frame);
    fields->setSpacing(0);
    fields->setContentsMargins(8, 4, 8, 4);
    auto addPair = [&](const QString& caption, EditorBox* box, const EditorField* field) {
        auto* label = new QLabel(caption, frame);
        label->setObjectName(captionName(box->objectName()));
        label->setFont(plain);
        label->setBuddy(box);
        box->setFont(plain);
        if (field && !field->hint.empty()) {
            auto* hint = new QLabel(text(field->hint), frame);
            hint->setObjectName(text(field->hintName));
            QFont italic = plain;
            italic.setItalic(true);
            hint->setFont(italic);
            auto* line = new QHBoxLayout;
            line->addWidget(label);
            line->addStretch(1);
            line->addWidget(hint);
            fields->addLayout(line);
        } else {
            fields->addWidget(label);
        }
        fields->addWidget(box, 0, field ? Qt::AlignLeft : Qt::Alignment());
        fields->addSpacing(3);
    };
    addPair(text(definition_.nameCaption), name_, nullptr);
    const int numberWidth = QFontMetrics(plain).horizontalAdvance(QStringLiteral("-00000.0000")) + 12;
    for (NumberBox* box : numbers_) {
        box->setFixedWidth(numberWidth);
        addPair(text(box->field().captionText(box->units())), box, &box->field());
    }
    fields->addStretch(1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(find_);
    buttons->addWidget(addNew_);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    buttons->addWidget(close_);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(frame, 0, 0);
    grid->addWidget(navigator_, 1, 0);
    grid->addLayout(buttons, 0, 1, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    setFixedSize(QSize(kWidth, editorWindow(definition_.table).height).expandedTo(minimumSizeHint()));
}

void RecordEditor::openRecords(ReferenceDatabase& database, const PickListSource& lists) {
    if (lists.detached()) return disableEditing();
    auto opened = EditorRecords::open(database, definition_.table);
    if (!opened) {
        showWarning(parentWidget(), text(opened.error()));
        return disableEditing();
    }
    records_ = std::move(opened).value();
    RecordSet& set = records_->set();
    set.moveLast(); // the count is complete once the last record has been reached
    ShowRecordCount();
    set.moveFirst();
    displayRecord();
    recordsChanged_ = false;
}

void RecordEditor::disableEditing() {
    for (QWidget* w :
         {static_cast<QWidget*>(find_), static_cast<QWidget*>(addNew_), static_cast<QWidget*>(delete_),
          static_cast<QWidget*>(navigator_), static_cast<QWidget*>(name_)})
        w->setEnabled(false);
    for (NumberBox* box : numbers_)
        box->setEnabled(false);
    // Like the lists of a failed fill, the editor has no record to show.
    navigator_->setCaption(QStringLiteral("Total Records: 0"));
    close_->setFocus();
}

void RecordEditor::ShowRecordCount() {
    const int count = records_->set().recordCount();
    navigator_->setCaption(QStringLiteral("Total Records: %1").arg(count));
    // The table keeps at least one record, and searching one record finds nothing new.
    find_->setEnabled(count > 1);
    delete_->setEnabled(count > 1);
}

void RecordEditor::displayRecord() {
    // Texts put in to show a record are not edits.
    name_->setEdited(false);
    for (NumberBox* box : numbers_)
        box->setEdited(false);
    const RecordSet& set = records_->set();
    auto name = set.readText("name");
    name_->setText(name ? text(name.value()) : QString());
    for (NumberBox* box : numbers_) {
        auto value = set.readReal(box->field().field);
        if (value)
            box->display(value.value());
        else
            box->clear();
    }
}

bool RecordEditor::saveCurrentRecord() {
    RecordSet& set = records_->set();
    // A record just deleted, or none at all (a table emptied from outside), takes no edits.
    if (!set.adding() && !set.bookmark()) return true;
    bool edited = false;
    if (name_->edited()) {
        set.setField("name", name_->text().toStdString());
        edited = true;
    }
    for (NumberBox* box : numbers_) {
        if (!box->edited()) continue;
        set.setField(box->field().field, box->writtenValue());
        edited = true;
    }
    if (!edited && !set.adding()) return true;
    const WriteResult written = set.update();
    if (written.ok()) return true;
    if (written.duplicateName()) {
        showError(this, text(duplicateNameMessage(definition_)));
        name_->setFocus();
    } else {
        showWarning(this, text(written.description));
    }
    return false;
}

bool RecordEditor::moveRecord(const std::function<void(RecordSet&)>& move) {
    if (!records_ || !saveCurrentRecord()) return false;
    RecordSet& set = records_->set();
    move(set);
    // Moving beyond either end stays on the record at that end.
    if (set.eof()) set.moveLast();
    if (set.bof()) set.moveFirst();
    displayRecord();
    return true;
}

void RecordEditor::leaveEveryBox() {
    name_->leave();
    for (NumberBox* box : numbers_)
        box->leave();
}

void RecordEditor::addRecord() {
    if (!records_ || !saveCurrentRecord()) return;
    records_->set().addNew();
    name_->setText(QStringLiteral(" "));
    name_->setEdited(true);
    for (NumberBox* box : numbers_)
        box->putDefault();
    recordsChanged_ = true;
    // Reaching the last record saves the new one; refused, it stays current and unsaved.
    if (moveRecord([](RecordSet& set) { set.moveLast(); })) ShowRecordCount();
    name_->setFocus();
}

void RecordEditor::deleteRecord() {
    if (!records_) return;
    if (askQuestion(this, QStringLiteral("Delete current record?"), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    RecordSet& set = records_->set();
    const bool unsaved = set.adding();
    if (unsaved) {
        set.cancelUpdate(); // a new record the database refused is simply dropped
    } else if (Status deleted = set.deleteCurrent(); !deleted) {
        showWarning(this, text(deleted.error()));
        return;
    }
    recordsChanged_ = true;
    moveRecord([unsaved](RecordSet& s) { unsaved ? s.moveLast() : s.moveNext(); });
    ShowRecordCount();
}

void RecordEditor::findRecord() {
    if (!records_ || !saveCurrentRecord()) return;
    RecordSet& set = records_->set();
    const auto remembered = set.bookmark();
    auto goBack = [&] {
        moveRecord([&](RecordSet& s) {
            if (!remembered || !s.moveToBookmark(*remembered)) s.moveFirst();
        });
    };
    if (!moveRecord([](RecordSet& s) { s.moveFirst(); })) return;

    const QString answer =
        query_->AskFindText(text(findPrompt(definition_)), lastFindText_, nameWidth(definition_.table));
    if (answer.isEmpty()) return goBack();
    lastFindText_ = answer;

    auto found = set.firstNameWithin(answer.toStdString());
    if (!found) {
        showWarning(this, text(found.error()));
        return goBack();
    }
    if (const auto mark = found.value()) {
        moveRecord([mark](RecordSet& s) { s.moveToBookmark(*mark); });
        return;
    }
    moveRecord([](RecordSet& s) { s.moveLast(); });
    showInformation(this, QStringLiteral("Record not found."));
    goBack();
}

void RecordEditor::reject() {
    if (mayClose()) QDialog::reject();
}

bool RecordEditor::mayClose() {
    if (!records_) return true; // opened disabled: nothing to keep or undo
    finishEditorBox(this);      // Esc and the close box leave the box being typed into as it is
    if (!recordsChanged_) {
        if (Status committed = records_->commit(); !committed) showWarning(this, text(committed.error()));
        return true;
    }
    switch (askQuestion(this, QStringLiteral("Save changes in database?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: {
        if (!saveCurrentRecord()) return false;
        if (Status committed = records_->commit(); !committed) {
            showWarning(this, text(committed.error()));
            // Still open, the changes can be kept by trying again or undone with No.
            return !records_->transactionOpen();
        }
        emit changesSaved();
        return true;
    }
    case QMessageBox::No:
        if (Status undone = records_->rollback(); !undone) showWarning(this, text(undone.error()));
        return true;
    default:
        return false;
    }
}

void RecordEditor::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Whatever closed the window, its transaction ends with it: what was not kept is undone.
    if (!event->spontaneous()) records_.reset();
}

} // namespace kelvara
