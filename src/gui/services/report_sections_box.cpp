#include "services/report_sections_box.h"

#include <QCheckBox>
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
    : QGroupBox(QStringLiteral("Parts to Print"), parent) {
    setObjectName(QStringLiteral("fraPrintSections"));
    auto* layout = new QVBoxLayout(this);
    QCheckBox* report = checkBox(QStringLiteral("Report (tables, notes, sign-off)"),
                                 QStringLiteral("chkPrintReport"), true, layout);
    report->setEnabled(false); // the page everything else explains
    chart_ = checkBox(QStringLiteral("C&hart"), QStringLiteral("chkPrintChart"), sections.chart, layout);
    data_ = checkBox(QStringLiteral("Project &Data"), QStringLiteral("chkPrintData"), sections.data, layout);
    sheet_ = checkBox(QStringLiteral("Calculation &sheet"), QStringLiteral("chkPrintSheet"), sections.sheet,
                      layout);
    layout->addStretch();
}

ReportSections ReportSectionsBox::sections() const {
    return {chart_->isChecked(), data_->isChecked(), sheet_->isChecked()};
}

} // namespace kelvara
