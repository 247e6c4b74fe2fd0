#include "shell/preferences_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "logo_image.h"
#include "services/messages.h"

namespace kelvara {

namespace {

constexpr int kLineLength = 80;
constexpr int kPreviewHeight = 48; // pixels

QLineEdit* lineEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setMaxLength(kLineLength);
    return edit;
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    const Letterhead saved = readLetterhead();

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabPreferences"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("picReport"));
    auto* form = new QFormLayout(page);
    auto* intro =
        new QLabel(QStringLiteral("Printed in the page header of every report, and in its sign-off."), page);
    intro->setWordWrap(true);
    form->addRow(intro);
    firm_ = lineEdit(QStringLiteral("txtFirmName"), saved.firm, page);
    form->addRow(QStringLiteral("Firm's &name:"), firm_);
    for (int i = 0; i < 3; ++i) {
        address_[i] = lineEdit(QStringLiteral("txtFirmAddress(%1)").arg(i), saved.address[i], page);
        form->addRow(i == 0 ? QStringLiteral("&Address:") : QString(), address_[i]);
    }
    engineer_ = lineEdit(QStringLiteral("txtEngineer"), saved.engineer, page);
    form->addRow(QStringLiteral("&Engineer's name:"), engineer_);

    logoFile_ = new QLineEdit(page);
    logoFile_->setObjectName(QStringLiteral("txtLogoFile"));
    logoFile_->setReadOnly(true);
    logoFile_->setPlaceholderText(QStringLiteral("(none)"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), page);
    browse->setObjectName(QStringLiteral("cmdLogoBrowse"));
    auto* remove = new QPushButton(QStringLiteral("&Remove"), page);
    remove->setObjectName(QStringLiteral("cmdLogoRemove"));
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(logoFile_, 1);
    logoRow->addWidget(browse);
    logoRow->addWidget(remove);
    auto* logoLabel = new QLabel(QStringLiteral("&Logo:"), page);
    logoLabel->setBuddy(browse);
    form->addRow(logoLabel, logoRow);
    logoPreview_ = new QLabel(page);
    logoPreview_->setObjectName(QStringLiteral("lblLogoPreview"));
    logoPreview_->setMinimumHeight(kPreviewHeight);
    form->addRow(QString(), logoPreview_);
    tabs->addTab(page, QStringLiteral("Report"));

    connect(browse, &QPushButton::clicked, this, &PreferencesDialog::browseLogo);
    connect(remove, &QPushButton::clicked, this, [this] {
        logoFile_->clear();
        showLogo({});
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    // A logo file gone or damaged since it was chosen is told when the dialog opens; it stays
    // named, so the user sees which one it was.
    logoFile_->setText(saved.logoFile);
    if (!saved.logoFile.isEmpty()) {
        if (auto logo = loadLogo(saved.logoFile))
            showLogo(logo.value());
        else
            showWarning(parent, QString::fromStdString(logo.error()));
    }
    resize(520, sizeHint().height());
}

bool PreferencesDialog::chooseLogo(const QString& file) {
    auto logo = loadLogo(file);
    if (!logo) {
        showWarning(this, QString::fromStdString(logo.error()));
        return false;
    }
    logoFile_->setText(QFileInfo(file).absoluteFilePath());
    showLogo(logo.value());
    return true;
}

void PreferencesDialog::browseLogo() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Logo"), QFileInfo(logoFile_->text()).absolutePath(),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.svg);;All Files (*)"));
    if (!file.isEmpty()) chooseLogo(file);
}

void PreferencesDialog::showLogo(const QImage& image) {
    logoPreview_->setPixmap(
        image.isNull() ? QPixmap()
                       : QPixmap::fromImage(image.scaledToHeight(kPreviewHeight, Qt::SmoothTransformation)));
}

Letterhead PreferencesDialog::letterhead() const {
    Letterhead l;
    l.firm = firm_->text().trimmed();
    for (int i = 0; i < 3; ++i)
        l.address[i] = address_[i]->text().trimmed();
    l.engineer = engineer_->text().trimmed();
    l.logoFile = logoFile_->text();
    return l;
}

void PreferencesDialog::accept() {
    if (Status written = writeLetterhead(letterhead()); !written) {
        showWarning(this, QString::fromStdString(written.error()));
        return;
    }
    QDialog::accept();
}

} // namespace kelvara
