#pragma once
// Edit, Preferences: the dialog frmPreferences. Its page "Report" holds the letterhead of the
// printed report: the firm's name, up to three address lines, the engineer's name and a logo.
// OK keeps them in the settings file, where kelvara-calc reads them too.
#include <QDialog>
#include <array>

#include "report_settings.h"

class QLabel;
class QLineEdit;

namespace kelvara {

class PreferencesDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PreferencesDialog(QWidget* parent = nullptr);

    // Takes the image file as the logo when it can be read; otherwise tells why and keeps
    // the logo chosen before. True when taken.
    bool chooseLogo(const QString& file);
    Letterhead letterhead() const;

    void accept() override;

  private:
    void browseLogo();
    void showLogo(const QImage& image);

    QLineEdit* firm_;
    std::array<QLineEdit*, 3> address_;
    QLineEdit* engineer_;
    QLineEdit* logoFile_;
    QLabel* logoPreview_;
};

} // namespace kelvara
