#pragma once
// The program's help: HTML pages beside the program, one per topic number, shown in a
// window of their own that stays usable beside the main window.
#include <QWidget>

class QTextBrowser;

namespace kelvara {

// Topic numbers: the contents, each menu, each window and dialog that has help.
namespace helptopic {
constexpr int kContents = 100;
constexpr int kFileMenu = 110;
constexpr int kEditMenu = 120;
constexpr int kInsulationEditor = 121;
constexpr int kProductEditor = 122;
constexpr int kCityEditor = 123;
constexpr int kViewMenu = 130;
constexpr int kRoomMenu = 135;
constexpr int kWindowMenu = 140;
constexpr int kEnclosures = 141;
constexpr int kGoods = 142;
constexpr int kRegime = 143;
constexpr int kReport = 144;
constexpr int kPlant = 145;
constexpr int kFacility = 146;
constexpr int kHelpMenu = 150;
constexpr int kAbout = 151;
} // namespace helptopic

// Widgets that have a topic of their own (menus, dialogs) carry it in this property.
inline constexpr const char* kHelpTopicProperty = "helpTopic";

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    // `folder` holds the pages; it ends in "/".
    explicit HelpViewer(const QString& folder, QWidget* parent = nullptr);

    // Opens the page of a topic number and brings the window to the front.
    void showTopic(int topic);
    // The page and anchor of a topic, e.g. "enclosures.html"; empty for an unknown number.
    static QString pageOf(int topic);
    QTextBrowser* browser() const { return browser_; }

  private:
    QString folder_;
    QTextBrowser* browser_;
};

} // namespace kelvara
