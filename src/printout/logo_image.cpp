#include "logo_image.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>

namespace kelvara {

namespace {

constexpr qint64 kMostDrawingBytes = 10 * 1024 * 1024;

std::string logoFailure(const QString& file, const QString& cause) {
    return "The logo image " + file.toStdString() + " cannot be used: " + cause.toStdString() +
           ". The report is printed without it.";
}

// Why a drawing may not be used, or empty: it must be one file in itself. An image or a
// style it names by path or address would be read from wherever that points, into every
// report; only references inside the drawing ("#id") and embedded data are taken.
QString outsideReference(const QString& file) {
    QFile drawing(file);
    if (!drawing.open(QIODevice::ReadOnly)) return drawing.errorString().toLower();
    if (drawing.size() > kMostDrawingBytes)
        return QStringLiteral("the drawing is too large (%1 MB; at most %2 MB)")
            .arg(drawing.size() / (1024 * 1024))
            .arg(kMostDrawingBytes / (1024 * 1024));
    const QByteArray bytes = drawing.readAll();
    if (bytes.startsWith("\x1f\x8b"))
        return QStringLiteral("a compressed drawing cannot be checked; save it as a plain SVG file");
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() != QLatin1String("href")) continue;
            const QString target = attribute.value().trimmed().toString();
            if (target.startsWith(QLatin1Char('#')) || target.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                continue;
            return QStringLiteral("the drawing refers to another file (%1), and a logo must be one file in itself")
                .arg(target.left(200));
        }
    }
    if (xml.hasError()) return QStringLiteral("it is not a valid SVG image");
    return {};
}

} // namespace

QSize logoPixels() {
    constexpr double perMm = kLogoDpi / 25.4;
    return QSize(qRound(kLogoWidestMm * perMm), qRound(kLogoHeightMm * perMm));
}

Result<QImage> loadLogo(const QString& file) {
    const QFileInfo info(file);
    if (!info.exists()) return Failure{logoFailure(file, QStringLiteral("the file does not exist"))};
    if (!info.isFile() || !info.isReadable())
        return Failure{logoFailure(file, QStringLiteral("it is not a readable file"))};
    QImageReader reader(file);
    const QByteArray format = reader.format(); // from the name, or from the content
    const bool drawing = format.startsWith("svg") ||
                         info.suffix().startsWith(QLatin1String("svg"), Qt::CaseInsensitive);
    const QSize natural = reader.size(); // read from the header, before any decoding
    const QSize box = logoPixels();
    if (drawing) {
        if (const QString refused = outsideReference(file); !refused.isEmpty())
            return Failure{logoFailure(file, refused)};
        if (natural.isEmpty()) return Failure{logoFailure(file, QStringLiteral("it is not a valid SVG image"))};
        reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatio));
    } else if (natural.isValid()) {
        if (qint64(natural.width()) * natural.height() > kLogoMostPixels)
            return Failure{logoFailure(file, QStringLiteral("it is too large (%1 × %2 pixels; a logo may have at "
                                                            "most %3 million pixels)")
                                                 .arg(natural.width())
                                                 .arg(natural.height())
                                                 .arg(kLogoMostPixels / 1'000'000))};
        if (natural.width() > box.width() || natural.height() > box.height())
            reader.setScaledSize(natural.scaled(box, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    if (image.isNull())
        return Failure{logoFailure(
            file, drawing ? QStringLiteral("it is not a valid SVG image") : reader.errorString().toLower())};
    // A format that does not tell its size before decoding.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace kelvara
