#include "services/report_sections_box.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvara {

namespace {
QCheckBox* checkBox(const QString& caption, const QString& name, bool checked, QLayout* layout) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}
} // namespace

ReportSectionsBox::ReportSectionsBox(const ReportSections& sections, QWidget* parent)
    : QGroupBox(QStringLiteral("Parts to Print"), parent), given_(sections) {
    setObjectName(QStringLiteral("fraPrintSections"));
    auto* layout = new QVBoxLayout(this);
    QCheckBox* report = checkBox(QStringLiteral("Report (tables, notes, sign-off)"),
                                 QStringLiteral("chkPrintReport"), true, layout);
    report->setEnabled(false); // the page everything else explains
    chart_ = checkBox(QStringLiteral("C&hart"), QStringLiteral("chkPrintChart"), sections.chart, layout);
    data_ = checkBox(QStringLiteral("Project &Data"), QStringLiteral("chkPrintData"), sections.data, layout);
    sheet_ = checkBox(QStringLiteral("Calculation &sheet"), QStringLiteral("chkPrintSheet"), sections.sheet,
                      layout);
    if (sections.severalRooms) {
        summary_ = checkBox(QStringLiteral("Cold store su&mmary"), QStringLiteral("chkPrintSummary"),
                            sections.summary, layout);
        allRooms_ = new QRadioButton(QStringLiteral("&Every room"), this);
        allRooms_->setObjectName(QStringLiteral("optPrintAllRooms"));
        auto* currentRoom = new QRadioButton(QStringLiteral("The room &shown"), this);
        currentRoom->setObjectName(QStringLiteral("optPrintCurrentRoom"));
        (sections.allRooms ? allRooms_ : currentRoom)->setChecked(true);
        layout->addWidget(allRooms_);
        layout->addWidget(currentRoom);
    }
    layout->addStretch();
}

ReportSections ReportSectionsBox::sections() const {
    ReportSections chosen = given_;
    chosen.chart = chart_->isChecked();
    chosen.data = data_->isChecked();
    chosen.sheet = sheet_->isChecked();
    if (summary_) {
        chosen.summary = summary_->isChecked();
        chosen.allRooms = allRooms_->isChecked();
    }
    return chosen;
}

} // namespace kelvara
