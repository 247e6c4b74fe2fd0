#pragma once
// The Find Record dialog (frmQuery): asks for the text to search for. It is hidden, not
// destroyed, when it closes, so its text can be read afterwards.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace kelvara {

class FindRecordDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FindRecordDialog(QWidget* parent);

    // AskFindText: shows the prompt and the default text and waits for OK or Cancel. OK on
    // a blank text answers "Untitled"; Cancel answers an empty text.
    QString AskFindText(const QString& prompt, const QString& defaultText, int maxLength);

    void accept() override; // OK, Enter
    void reject() override; // Cancel, Esc

  private:
    QLabel* prompt_;
    QLineEdit* text_;
};

} // namespace kelvara
