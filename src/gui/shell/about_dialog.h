#pragma once
// The About box frmAbout: the program's icon, title and an OK button.
#include <QDialog>

namespace kelvara {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace kelvara
