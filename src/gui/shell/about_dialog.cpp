#include "shell/about_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "common/version.h"
#include "project/document.h"
#include "services/help_viewer.h"

namespace kelvara {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setProperty(kHelpTopicProperty, helptopic::kAbout);

    auto* icon = new QLabel(this);
    icon->setPixmap(windowIcon().pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(QString::fromLatin1(kProgramTitle.data(), int(kProgramTitle.size())), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    auto* version = new QLabel(
        QStringLiteral("Version ") + QString::fromLatin1(kVersion.data(), int(kVersion.size())), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* text =
        new QLabel(QStringLiteral("Heat load of refrigerated stores: enclosures, goods, air exchange and "
                                  "service gains, with the refrigeration load regrouped by cause."),
                   this);
    text->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(text, 2, 1);
    grid->addWidget(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setFixedSize(QSize(360, sizeHint().height()).expandedTo(sizeHint()));
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
}

} // namespace kelvara
