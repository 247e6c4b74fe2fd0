#include "shell/database_choice_dialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

#include "services/messages.h"
#include "services/settings_store.h"

namespace kelvara {

namespace {
struct DatabaseChoice {
    const char* caption;
    const char* databaseFile;
    const char* units;
};
// "Countries of the World" is calculated in International units, the North American set
// in American units.
constexpr std::array<DatabaseChoice, 2> kChoices{{
    {"Countries of the World", "kelvar.mdb", "0"},
    {"USA, Canada, Mexico", "kelvarna.mdb", "1"},
}};
} // namespace

DatabaseChoiceDialog::DatabaseChoiceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDataBase"));
    setWindowTitle(QStringLiteral("Kelvara Database Choice"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(QStringLiteral("Choose one of the two databases supplied with the program, "
                                           "consisting of the different climatic data sets:"),
                            this);
    QFont regular = bold;
    regular.setBold(false);
    text->setFont(regular);
    text->setWordWrap(true);
    text->setMinimumWidth(190);

    doneButton_ = new QPushButton(QStringLiteral("Done"), this);
    doneButton_->setObjectName(QStringLiteral("cmdDone"));
    doneButton_->setDefault(true);
    connect(doneButton_, &QPushButton::clicked, this, &DatabaseChoiceDialog::confirmChoice);

    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(text, 0, 1);
    grid->addWidget(doneButton_, 0, 2, Qt::AlignTop);
    for (int i = 0; i < 2; ++i) {
        options_[i] = new QRadioButton(QString::fromLatin1(kChoices[i].caption), this);
        options_[i]->setObjectName(QStringLiteral("optDataBase(%1)").arg(i));
        group->addButton(options_[i], i);
        grid->addWidget(options_[i], i + 1, 1, 1, 2);
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) chosenCaption_ = options_[i]->text();
        });
    }
    grid->setColumnStretch(1, 1);
    options_[0]->setChecked(true);

    setFixedSize(sizeHint().expandedTo(QSize(288, 127)));
    if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
}

void DatabaseChoiceDialog::confirmChoice() {
    const QString question = QStringLiteral("You have chosen '") + chosenCaption_ +
                             QStringLiteral("' database. Do you want to set it up?");
    switch (askQuestion(this, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        for (int i = 0; i < 2; ++i) {
            if (!options_[i]->isChecked()) continue;
            Status written =
                WriteStartupSetting(kDatabaseFileKey, QString::fromLatin1(kChoices[i].databaseFile));
            if (written) written = WriteStartupSetting(kUnitsKey, QString::fromLatin1(kChoices[i].units));
            if (!written) {
                showWarning(this, QString::fromStdString(written.error()));
                endProgram();
                return;
            }
        }
        QDialog::done(Accepted);
        return;
    case QMessageBox::No:
        return;
    default:
        endProgram();
        return;
    }
}

void DatabaseChoiceDialog::endProgram() {
    programEnded_ = true;
    closing_ = true;
    QDialog::done(Rejected);
}

void DatabaseChoiceDialog::closeEvent(QCloseEvent* event) {
    programEnded_ = true;
    closing_ = true;
    QDialog::closeEvent(event);
}

void DatabaseChoiceDialog::reject() {
    if (closing_) QDialog::reject();
}

} // namespace kelvara
