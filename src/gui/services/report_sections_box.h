#pragma once
// The parts of the report to print, as check boxes: the report page (always printed), the
// chart, "Project Data" and "Calculation sheet". Shown beside the printer in Print Setup and
// Preview and in the Export PDF dialog. A project of several rooms adds the cold store's
// summary and the choice of every room or the one shown.
#include <QGroupBox>

#include "report_settings.h"

class QCheckBox;
class QRadioButton;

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
    ReportSections given_;
    QCheckBox* summary_ = nullptr;
    QRadioButton* allRooms_ = nullptr;
};

} // namespace kelvara
