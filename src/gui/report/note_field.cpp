#include "report/note_field.h"

#include <QSignalBlocker>

namespace kelvara {

namespace {

// Characters a text takes in the record: code points, a line break counting two (CR LF).
int storedLength(const QString& text) {
    int length = 0;
    for (char32_t c : text.toUcs4())
        length += c == U'\n' ? 2 : 1;
    return length;
}

// The longest beginning of `text` that takes at most `room` characters in the record.
QString cutTo(const QString& text, int room) {
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const qsizetype step = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int cost = text.at(end) == QLatin1Char('\n') ? 2 : 1;
        if (used + cost > room) break;
        used += cost;
        end += step;
    }
    return text.left(end);
}

} // namespace

NoteField::NoteField(Session& session, const QString& objectName, std::string ProjectRecord::*note,
                     QWidget* parent)
    : QPlainTextEdit(parent), session_(session), note_(note) {
    setObjectName(objectName);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &NoteField::change);
}

std::string NoteField::storedText() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}

void NoteField::showStored() {
    QString text = QString::fromStdString(trimmedText(session_.document.record.*note_));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(text);
}

// What does not fit is cut from the text just before the cursor, which is what was typed
// or pasted last; a longer text set from a file is cut at its end.
void NoteField::cutToLimit() {
    const QString text = toPlainText();
    if (storedLength(text) <= kNoteWidth) return;
    const int cursor = textCursor().position();
    QString after = text.mid(cursor);
    QString before = text.left(cursor);
    if (storedLength(after) > kNoteWidth) {
        after = cutTo(after, kNoteWidth);
        before.clear();
    }
    before = cutTo(before, kNoteWidth - storedLength(after));
    cutting_ = true;
    setPlainText(before + after);
    QTextCursor c = textCursor();
    c.setPosition(static_cast<int>(before.size()));
    setTextCursor(c);
    cutting_ = false;
}

void NoteField::change() {
    if (cutting_) return;
    cutToLimit();
    session_.document.record.*note_ = fixedText(storedText(), kNoteWidth);
    session_.document.projectModified = true;
}

void NoteField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    focus_.arrived(event);
}

} // namespace kelvara
