#include "services/help_viewer.h"

#include <QFileInfo>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace kelvara {

namespace {
struct TopicPage {
    int topic;
    const char* page;
};
constexpr TopicPage kPages[] = {
    {helptopic::kContents, "index.html"},
    {helptopic::kFileMenu, "menus.html#file"},
    {helptopic::kEditMenu, "menus.html#edit"},
    {helptopic::kInsulationEditor, "editors.html#insulation"},
    {helptopic::kProductEditor, "editors.html#product"},
    {helptopic::kCityEditor, "editors.html#city"},
    {helptopic::kViewMenu, "menus.html#view"},
    {helptopic::kRoomMenu, "menus.html#room"},
    {helptopic::kWindowMenu, "menus.html#window"},
    {helptopic::kEnclosures, "enclosures.html"},
    {helptopic::kGoods, "goods.html"},
    {helptopic::kRegime, "regime.html"},
    {helptopic::kReport, "report.html"},
    {helptopic::kPlant, "plant.html"},
    {helptopic::kFacility, "facility.html"},
    {helptopic::kHelpMenu, "menus.html#help"},
    {helptopic::kAbout, "menus.html#about"},
};
} // namespace

HelpViewer::HelpViewer(const QString& folder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(folder), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Kelvara Help"));
    browser_->setObjectName(QStringLiteral("txtHelp"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({folder_});
    browser_->document()->setDocumentMargin(12);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"), browser_,
                     &QTextBrowser::backward);
    tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"), browser_,
                     &QTextBrowser::forward);
    tools->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Contents"), this,
                     [this] { showTopic(helptopic::kContents); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(browser_);
    resize(640, 520);
}

QString HelpViewer::pageOf(int topic) {
    for (const auto& p : kPages)
        if (p.topic == topic) return QString::fromLatin1(p.page);
    return {};
}

void HelpViewer::showTopic(int topic) {
    const QString page = pageOf(topic);
    const QString file = page.section(QLatin1Char('#'), 0, 0);
    if (page.isEmpty() || !QFileInfo::exists(folder_ + file)) {
        browser_->setHtml(QStringLiteral("<p>The help page for topic %1 was not found in %2.</p>")
                              .arg(topic)
                              .arg(folder_.toHtmlEscaped()));
    } else {
        QUrl url = QUrl::fromLocalFile(folder_ + file);
        const QString anchor = page.section(QLatin1Char('#'), 1);
        if (!anchor.isEmpty()) url.setFragment(anchor, QUrl::DecodedMode);
        browser_->setSource(url);
    }
    show();
    raise();
    activateWindow();
}

} // namespace kelvara
