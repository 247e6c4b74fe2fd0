// The floor the desktop program's start is measured against: a Qt Widgets program with a
// main window holding one label, started the same way (bench/startup_vs_minimal.sh).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.setCentralWidget(new QLabel(QStringLiteral("A minimal Qt Widgets program"), &window));
    window.resize(803, 597);
    window.show();
    return app.exec();
}
