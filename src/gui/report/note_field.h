#pragma once
// A project note of the Report window ("Customer Info", "Project Info"): a multi-line box
// that writes its whole text into the record on every change and holds at most 255
// characters as stored, where a line break is stored as carriage return and line feed.
#include <QPlainTextEdit>
#include <string>

#include "entry/field_focus.h"
#include "project/session.h"

namespace kelvara {

class NoteField : public QPlainTextEdit {
    Q_OBJECT
  public:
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
    void cutToLimit();

    Session& session_;
    std::string ProjectRecord::*note_;
    bool cutting_ = false;
    // A note has no leave step: the focus passing to a menu, a message box or another window
    // and coming back leaves its cursor where it was.
    EntryFocus focus_{this, EntryFocus::Entry::ByUser};
};

} // namespace kelvara
