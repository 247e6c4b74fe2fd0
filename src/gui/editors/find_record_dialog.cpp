#include "find_record_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog_placement.h"
#include "name_box.h"
#include "services/help_viewer.h"

namespace kelvara {

namespace {
constexpr QSize kSize(281, 113); // at 96 dots per inch
}

FindRecordDialog::FindRecordDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmQuery"));
    setWindowTitle(QStringLiteral("Find Record"));
    setProperty(kHelpTopicProperty, 0); // no help topic of its own

    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("lblQuery"));
    prompt_->setWordWrap(true);
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("txtQuery"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &FindRecordDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &FindRecordDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(prompt_, 0, 0, 2, 1);
    grid->addWidget(ok, 0, 1);
    grid->addWidget(cancel, 1, 1, Qt::AlignTop);
    grid->addWidget(text_, 2, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    setFixedSize(kSize.expandedTo(minimumSizeHint()));
}

QString FindRecordDialog::AskFindText(const QString& prompt, const QString& defaultText, int maxLength) {
    prompt_->setText(prompt);
    text_->setMaxLength(maxLength);
    text_->setText(defaultText);
    text_->selectAll();
    text_->setFocus();
    centreOnScreen(this);
    exec();
    return text_->text();
}

void FindRecordDialog::accept() {
    text_->setText(untitledIfBlank(text_->text()));
    QDialog::accept();
}

void FindRecordDialog::reject() {
    text_->clear();
    QDialog::reject();
}

} // namespace kelvara
