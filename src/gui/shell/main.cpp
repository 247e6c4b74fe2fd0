// kelvara: the desktop program. Settles the start-up state, then runs the main window
// until it closes. A project file named on the command line opens once the window is
// there; while the program runs, a later start hands its file over and ends.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

#include "common/program_files.h"
#include "common/version.h"
#include "shell/main_window.h"
#include "shell/program_icons.h"
#include "shell/program_style.h"
#include "shell/recovery_copy.h"
#include "shell/reference_lists.h"
#include "shell/single_instance.h"
#include "shell/startup.h"

namespace {
constexpr const char* kUsage = "usage: kelvara [FILE.kelvara|FILE.crf]";
constexpr const char* kHelp = R"HELP(Kelvara: heat loads of cold rooms for refrigeration engineers.

Opens the project file (.kelvara or .crf), if given, once the program has
started. While Kelvara runs, starting it again hands the file to the running
program and ends.

Options:
  -h, --help     shows this text.
  --version      shows the version of the program.
)HELP";
// The argument as the file system spells it: a name that is not UTF-8 reaches the file it
// names, though its text form has lost bytes.
QByteArray rawArgument(int argc, char** argv, const QString& parsed) {
    for (int i = 1; i < argc; ++i)
        if (QString::fromLocal8Bit(argv[i]) == parsed) return argv[i];
    return QFile::encodeName(parsed);
}

QByteArray absolutePath(const QByteArray& path) {
    if (path.isEmpty() || path.startsWith('/')) return path;
    char folder[4096];
    return getcwd(folder, sizeof folder) ? QByteArray(folder) + '/' + path : path;
}
} // namespace

int main(int argc, char** argv) {
    // The options that only print are answered before any window system is needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version(QStringLiteral("version"), QString());
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("file"), QString());
    if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
        const QString error =
            parser.errorText().isEmpty() ? QStringLiteral("one project file at most") : parser.errorText();
        std::fprintf(stderr, "kelvara: %s\n%s\n", qPrintable(error), kUsage);
        return 64;
    }
    if (parser.isSet(help)) {
        std::printf("%s\n\n%s", kUsage, kHelp);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("kelvara %.*s\n", int(kelvara::kVersion.size()), kelvara::kVersion.data());
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    const QByteArray file =
        files.isEmpty() ? QByteArray() : absolutePath(rawArgument(argc, argv, files.first()));

    QApplication app(argc, argv);
    QApplication::setStyle(new kelvara::ProgramStyle);
    QApplication::setApplicationName(QStringLiteral("kelvara"));
    QApplication::setApplicationVersion(
        QString::fromLatin1(kelvara::kVersion.data(), int(kelvara::kVersion.size())));
    QApplication::setDesktopFileName(QStringLiteral("kelvara"));
    QApplication::setWindowIcon(kelvara::programIcon());

    if (kelvara::handOverToRunningProgram(file)) return 0;

    kelvara::Session session;
    if (!kelvara::settleStartup(session, QCoreApplication::applicationDirPath())) return 0;
    kelvara::ReferenceLists lists(session.databasePath);
    kelvara::MainWindow window(session, lists);
    kelvara::InstanceServer instances;
    QObject::connect(&instances, &kelvara::InstanceServer::fileHandedOver, &window,
                     &kelvara::MainWindow::openPathFromOutside);
    window.show();
    // The unsaved changes of a run that crashed come back first; a file named on the
    // command line then asks about them before it opens.
    auto* recovery =
        new kelvara::RecoveryCopy(session, window, QFile::decodeName(kelvara::userDataFolder().c_str()));
    recovery->offerLeftCopy();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, recovery, &kelvara::RecoveryCopy::remove);
    if (!file.isEmpty())
        QTimer::singleShot(0, &window, [&window, file] { window.openPathFromOutside(file); });
    return app.exec();
}
