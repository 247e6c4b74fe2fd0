// kelvara: the desktop program. Settles the start-up state, then runs the main window
// until it closes. A project file named on the command line opens once the window is
// there; while the program runs, a later start hands its file over and ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include "common/version.h"
#include "shell/main_window.h"
#include "shell/program_icons.h"
#include "shell/recovery_copy.h"
#include "shell/reference_lists.h"
#include "shell/single_instance.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvara"));
    QApplication::setApplicationVersion(
        QString::fromLatin1(kelvara::kVersion.data(), int(kelvara::kVersion.size())));
    QApplication::setDesktopFileName(QStringLiteral("kelvara"));
    QApplication::setWindowIcon(kelvara::programIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Heat loads of cold rooms."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A project (.crf) to open."),
                                 QStringLiteral("[FILE.crf]"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    const QString file = files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();

    if (kelvara::handOverToRunningProgram(file)) return 0;

    kelvara::Session session;
    if (!kelvara::settleStartup(session, QCoreApplication::applicationDirPath())) return 0;
    kelvara::ReferenceLists lists(session.databasePath);
    kelvara::MainWindow window(session, lists);
    kelvara::InstanceServer instances;
    QObject::connect(&instances, &kelvara::InstanceServer::fileHandedOver, &window,
                     &kelvara::MainWindow::openFromOutside);
    window.show();
    // The unsaved changes of a run that crashed come back first; a file named on the
    // command line then asks about them before it opens.
    auto* recovery = new kelvara::RecoveryCopy(session, window, kelvara::userDataFolder());
    recovery->offerLeftCopy();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, recovery, &kelvara::RecoveryCopy::remove);
    if (!file.isEmpty()) QTimer::singleShot(0, &window, [&window, file] { window.openFromOutside(file); });
    return app.exec();
}
