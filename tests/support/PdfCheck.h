#pragma once
// Reading back a PDF the program wrote, through poppler's command-line tools:
// page count and sizes (pdfinfo), each page's text (pdftotext), picture
// (pdftoppm) and the fonts (pdffonts).

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

inline QString runPdfTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The size of every page in points (1/72 inch), in page order.
inline QList<QSizeF> pdfPageSizes(const QString &file)
{
    const QString info = runPdfTool(QStringLiteral("pdfinfo"), {file});
    const QRegularExpression pagesRe(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const int pages = pagesRe.match(info).captured(1).toInt();
    QList<QSizeF> sizes;
    if (pages == 0)
        return sizes;
    const QString each = runPdfTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QString::number(pages), file});
    const QRegularExpression sizeRe(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                    QRegularExpression::MultilineOption);
    for (auto it = sizeRe.globalMatch(each); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// The text of one page (1-based), in reading order.
inline QString pdfPageText(const QString &file, int page)
{
    return runPdfTool(QStringLiteral("pdftotext"),
                      {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                       QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// The fonts the file uses, each with whether it is embedded in the file.
struct PdfFont
{
    QString name;
    bool embedded = false;
};
inline QList<PdfFont> pdfFonts(const QString &file)
{
    QList<PdfFont> fonts;
    const QStringList lines = runPdfTool(QStringLiteral("pdffonts"), {file}).split(u'\n', Qt::SkipEmptyParts);
    // Two heading lines; then the name, a type of one or more words, and the
    // encoding, then the columns emb, sub, uni, object and ID.
    for (const QString &line : lines.mid(2)) {
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() >= 8)
            fonts << PdfFont{fields.first(), fields.at(fields.size() - 5) == QStringLiteral("yes")};
    }
    return fonts;
}

// One page (1-based) as a picture at the given resolution.
inline QImage pdfPageImage(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    runPdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                            QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                                            QStringLiteral("-singlefile"), QStringLiteral("-png"), file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// A4 in points, as pdfinfo reports it.
inline constexpr double kA4WidthPts = 595.276;
inline constexpr double kA4HeightPts = 841.89;

// The words of every page with their boxes in points from the page's
// top-left corner, as pdftotext places them.
struct PdfWord
{
    QString text;
    QRectF box;
};
struct PdfPageWords
{
    QSizeF size;
    QList<PdfWord> words;
};
inline QList<PdfPageWords> pdfWords(const QString &file)
{
    const QString html = runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const QRegularExpression pageRe(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression wordRe(QStringLiteral(
        "<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"));
    QList<PdfPageWords> pages;
    for (const QString &chunk : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        const auto size = pageRe.match(QStringLiteral("<page ") + chunk);
        PdfPageWords page;
        page.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
        for (auto it = wordRe.globalMatch(chunk); it.hasNext();) {
            const auto m = it.next();
            page.words << PdfWord{m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
        }
        pages << page;
    }
    return pages;
}
