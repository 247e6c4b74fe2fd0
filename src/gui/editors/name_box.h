#pragma once
// The name box of a reference editor (txtName). Names are looked up inside apostrophes, so
// an apostrophe typed becomes a grave accent; a name left blank becomes "Untitled".
#include "editor_box.h"

namespace kelvara {

// "Untitled" for a text of blanks only (or none), else the text: the name given to a name
// the user left blank.
QString untitledIfBlank(const QString& text);

class NameBox : public EditorBox {
    Q_OBJECT
  public:
    NameBox(int maxLength, QWidget* parent);

    void leave() override;
};

} // namespace kelvara
