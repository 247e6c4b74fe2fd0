#include "report/note_field.h"

#include <QLocale>
#include <QSignalBlocker>

#include "project/kelvara_format.h"
#include "views/refresh_record.h"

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
    if (shownInPart_) return trimmedText(session_.document.record.*note_);
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}

void NoteField::showStored() {
    QString text = QString::fromStdString(trimmedText(session_.document.record.*note_));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shownInPart_ = text.size() > kShownLength;
    setReadOnly(shownInPart_);
    if (!shownInPart_) return setPlainText(text);
    // The record keeps the whole note; the box shows its beginning and says so, and takes
    // no edit that could lose what it does not show.
    const qsizetype end = text.at(kShownLength - 1).isHighSurrogate() ? kShownLength - 1 : kShownLength;
    const QSignalBlocker quiet(this);
    setPlainText(text.left(end) +
                 QStringLiteral("...\n\n[This note has %1 characters, more than the box shows. It is kept "
                                "and printed whole; change it in the project file.]")
                     .arg(QLocale().toString(qlonglong(text.toUcs4().size()))));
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

// A .kelvara file keeps a note of any length; a .crf file, and a new project, which is
// saved as one unless its user chooses otherwise, hold what the record's field holds.
bool NoteField::limited() const {
    return !isKelvaraPath(session_.document.currentFileName);
}

void NoteField::change() {
    if (cutting_ || shownInPart_) return;
    if (limited()) cutToLimit();
    session_.document.record.*note_ = wholeNote(storedText());
    session_.document.projectModified = true;
}

void NoteField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    focus_.arrived(event);
}

} // namespace kelvara
