#pragma once
// The text of a PDF file as a reader would copy it, through poppler's pdftotext.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace kelvara::testing {

// The text of every page, laid out; pages separated by form feeds.
inline QString pdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The lines of a text with every run of blanks made one blank, so columns compare easily.
inline QStringList squeezedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

} // namespace kelvara::testing
