// GUI tests drive real widgets under the offscreen platform, with settings kept apart
// from the user's. Nothing may wait for an answer nobody gives: a message box no test
// expected fails the test at once with its text, and a modal window left open fails it
// and is closed.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

#include "services/messages.h"

namespace {

// A modal window the test's own driver closes is gone within a moment; one still open
// after this long was not expected.
constexpr int kWatchIntervalMs = 250;
constexpr int kModalPatienceMs = 5000;

void failOnUnexpectedMessages() {
    kelvara::setDefaultMessageHook([](QMessageBox::Icon icon, const QString& text) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return icon == QMessageBox::Question ? QMessageBox::Cancel : QMessageBox::Ok;
    });
}

void closeForgottenModalWindows(QTimer& watch) {
    static QPointer<QWidget> seen;
    static int waitedMs = 0;
    QObject::connect(&watch, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        waitedMs = modal && modal == seen ? waitedMs + kWatchIntervalMs : 0;
        seen = modal;
        if (waitedMs < kModalPatienceMs) return;
        ADD_FAILURE() << "a modal window was left open: " << modal->objectName().toStdString() << " \""
                      << modal->windowTitle().toStdString() << "\"";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        waitedMs = 0;
    });
    watch.start(kWatchIntervalMs);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    failOnUnexpectedMessages();
    QTimer watch;
    closeForgottenModalWindows(watch);
    return RUN_ALL_TESTS();
}
