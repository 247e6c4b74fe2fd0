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

// The text in the order it was drawn, lines joined by blanks: a block set in a column and
// wrapped there reads on as one text. Break points of long words are taken out.
inline QString pdfRawText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return {};
    }
    QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    text.remove(QChar(0x200B));
    text.remove(QChar(0x2060)); // what joins a unit's solidus to the rest
    text.replace(QChar(0xA0), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\f'), QLatin1Char(' '));
    return text;
}

// The lines of a text with every run of blanks made one blank, so columns compare easily.
inline QStringList squeezedLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

} // namespace kelvara::testing
