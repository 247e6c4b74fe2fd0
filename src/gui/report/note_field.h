#pragma once
// A project note of the Report window ("Customer Info", "Project Info"): a multi-line box
// that writes its whole text into the record on every change. In a .crf project (and a new
// one) it holds at most 255 characters as stored, where a line break is stored as carriage
// return and line feed; a .kelvara project keeps a note of any length. A note longer than
// the box can lay out while staying responsive is shown in part and read-only: the record
// keeps it whole.
#include <QPlainTextEdit>
#include <string>

#include "entry/field_focus.h"
#include "project/session.h"

namespace kelvara {

class NoteField : public QPlainTextEdit {
    Q_OBJECT
  public:
    // Characters of a note the box shows. Laying out a paragraph costs more than its length
    // (a million characters without a space held the windows for a minute); this many stay
    // quick to type into whatever they hold, and are far more than the box shows at once.
    static constexpr qsizetype kShownLength = 10000;

    NoteField(Session& session, const QString& objectName, std::string ProjectRecord::*note,
              QWidget* parent = nullptr);

    // Shows the record's note without its trailing blanks; the text is stored back as a
    // typed text is.
    void showStored();
    // The text as the record and the printed report hold it (line breaks as CR LF).
    std::string storedText() const;

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    void change();
    bool limited() const;
    void cutToLimit();

    Session& session_;
    std::string ProjectRecord::*note_;
    bool cutting_ = false;
    bool shownInPart_ = false;
    // A note has no leave step: the focus passing to a menu, a message box or another window
    // and coming back leaves its cursor where it was.
    EntryFocus focus_{this, EntryFocus::Entry::ByUser};
};

} // namespace kelvara
