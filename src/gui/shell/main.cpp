// kelvara: the desktop program. Settles the start-up state, then runs the main window
// until it closes.
#include <QApplication>

#include "shell/main_window.h"
#include "shell/program_icons.h"
#include "shell/reference_lists.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(kelvara::programIcon());

    kelvara::Session session;
    if (!kelvara::settleStartup(session, QCoreApplication::applicationDirPath())) return 0;
    kelvara::ReferenceLists lists(session.databasePath);
    kelvara::MainWindow window(session, lists);
    window.show();
    return app.exec();
}
