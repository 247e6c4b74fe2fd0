#pragma once
// The first-run dialog "Kelvara Database Choice": the user picks one of the two reference
// databases supplied with the program, which also sets the starting unit system.
#include <QDialog>
#include <array>

class QRadioButton;
class QPushButton;

namespace kelvara {

class DatabaseChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DatabaseChoiceDialog(QWidget* parent = nullptr);

    // True once the user ended the program from the dialog (close box or Cancel).
    bool programEnded() const { return programEnded_; }
    const QString& chosenCaption() const { return chosenCaption_; }

    // "Done": asks whether to set up the chosen database; Yes writes "Databasefile" and
    // "Units" and closes, No keeps the dialog open, Cancel ends the program.
    void confirmChoice();

  protected:
    // The title-bar close box ends the program without a question.
    void closeEvent(QCloseEvent* event) override;
    // Escape is no way out of this dialog: there is no Cancel button.
    void reject() override;

  private:
    void endProgram();

    std::array<QRadioButton*, 2> options_{};
    QPushButton* doneButton_ = nullptr;
    QString chosenCaption_;
    bool programEnded_ = false;
    bool closing_ = false;
};

} // namespace kelvara
