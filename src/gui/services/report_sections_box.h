#pragma once
// The parts of the report to print, as check boxes: the report page (always printed), the
// chart, "Project Data" and "Calculation sheet". Shown beside the printer in Print Setup and
// Preview and in the Export PDF dialog.
#include <QGroupBox>

#include "report_settings.h"

class QCheckBox;

namespace kelvara {

class ReportSectionsBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit ReportSectionsBox(const ReportSections& sections, QWidget* parent = nullptr);
    ReportSections sections() const;

  private:
    QCheckBox* chart_;
    QCheckBox* data_;
    QCheckBox* sheet_;
};

} // namespace kelvara
