#include "name_box.h"

#include "project/document.h"
#include "refdb/editor_fields.h"

namespace kelvara {

namespace {
constexpr QChar kApostrophe = u'\'';
constexpr QChar kGraveAccent = u'`';
} // namespace

QString untitledIfBlank(const QString& text) {
    for (QChar c : text)
        if (c != u' ') return text;
    return QString::fromLatin1(kUntitled.data(), int(kUntitled.size()));
}

NameBox::NameBox(int maxLength, QWidget* parent) : EditorBox(QString::fromLatin1(kNameBox), parent) {
    setMaxLength(maxLength);
    // Typed and pasted apostrophes alike; textEdited comes before the box counts as edited.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.contains(kApostrophe)) return;
        const int cursor = cursorPosition();
        setText(QString(text).replace(kApostrophe, kGraveAccent));
        setCursorPosition(cursor);
    });
}

void NameBox::leave() {
    const QString named = untitledIfBlank(text());
    if (named == text()) return;
    setText(named);
    setEdited(true); // a name shown must be the name saved
    emit recordsChanged();
}

} // namespace kelvara
