// make-icons FOLDER: writes the program icon as FOLDER/SIDExSIDE/apps/kelvara.png for the
// sizes of the desktop's icon theme, drawn by the program's own icon code.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "shell/program_icons.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons FOLDER\n");
        return 64;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(side);
        if (!QDir().mkpath(folder) || !kelvara::programIconImage(side).save(folder + "/kelvara.png")) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(folder + "/kelvara.png"));
            return 1;
        }
    }
    return 0;
}
