// Printouts to PDF files for tests, read back with poppler's pdftotext and
// pdfinfo (package poppler-utils): the text of each page, the page count
// and the page size; a sample file is kept beside the screenshots.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

#include "core/PrintInterfaces.h"
#include "grid/PaperPrinter.h"

// A printer writing to a PDF file, as the system printer would be made.
inline std::unique_ptr<QPrinter> NewPdfPrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setFullPage(true);
    return printer;
}

// Prints the printable onto the paper (or its own) into a PDF file.
inline HResult PrintToPdf(const Ref<IPrintAble>& printable, const QString& file, const TPaperSetup* paper = nullptr)
{
    auto device = NewPdfPrinter(file);
    auto printer = std::make_shared<TDevicePrinter>(device.get());
    if (paper)
        printer->SetPageSetup(*paper);
    return printable->Print(printer, nullptr);
}

inline QString PopplerTool(const char* name)
{
    const QString path = QStandardPaths::findExecutable(QLatin1String(name));
    if (path.isEmpty())
        ADD_FAILURE() << name << " is missing: install poppler-utils (scripts/deps.sh)";
    return path;
}

inline QString RunPoppler(const char* tool, const QStringList& arguments)
{
    const QString path = PopplerTool(tool);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000))
        ADD_FAILURE() << tool << " did not finish";
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of every page: as laid out on the page, or in drawing order
// (`raw`), where the lines of one wrapped cell follow each other.
inline QStringList PdfPageTexts(const QString& file, bool raw = false)
{
    QStringList pages = RunPoppler("pdftotext", {raw ? QStringLiteral("-raw") : QStringLiteral("-layout"),
                                                 QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A text without its blanks and line breaks.
inline QString Squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

inline QString PdfInfoValue(const QString& file, const QString& key)
{
    const QString info = RunPoppler("pdfinfo", {file});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

inline int PdfPageCount(const QString& file)
{
    return PdfInfoValue(file, QStringLiteral("Pages")).toInt();
}

// The first page's size in millimetres.
inline QSizeF PdfPageSizeMM(const QString& file)
{
    const QRegularExpression size(QStringLiteral("([0-9.]+) x ([0-9.]+) pts"));
    const auto match = size.match(PdfInfoValue(file, QStringLiteral("Page size")));
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toDouble() / 72 * 25.4, match.captured(2).toDouble() / 72 * 25.4};
}

// One word of a PDF page and its box in points (pdftotext -bbox), with the
// size of its page.
struct TPdfWord {
    int Page = 0;
    QString Text;
    QRectF Box;
    QSizeF PageSize;
};

inline QList<TPdfWord> PdfWords(const QString& file)
{
    QList<TPdfWord> words;
    const QString html = RunPoppler("pdftotext", {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression item(
        QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                       "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int page = -1;
    QSizeF size;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        const QPointF from(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF to(m.captured(5).toDouble(), m.captured(6).toDouble());
        words.append({page, m.captured(7), QRectF(from, to), size});
    }
    return words;
}

// The words that lie on the footer's words or off the sheet, as "page:word"
// texts; the footer's words are those of the lines that begin with one of
// `footerStarts` (and the rest of their line).
inline QStringList PdfWordsOverFooterOrOffSheet(const QString& file, const QStringList& footerStarts)
{
    const QList<TPdfWord> words = PdfWords(file);
    QStringList wrong;
    QList<TPdfWord> footer;
    for (const TPdfWord& w : words)
        for (const QString& start : footerStarts)
            if (w.Text.startsWith(start))
                footer << w;
    for (const TPdfWord& w : words) {
        const QRectF sheet(QPointF(0, 0), w.PageSize);
        if (!sheet.contains(w.Box))
            wrong << QStringLiteral("%1:%2 off the sheet").arg(w.Page + 1).arg(w.Text);
        for (const TPdfWord& f : footer)
            if (f.Page == w.Page && !(f.Box == w.Box && f.Text == w.Text)
                && f.Box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(w.Box.adjusted(0.5, 0.5, -0.5, -0.5)))
                wrong << QStringLiteral("%1:%2 over the footer's %3").arg(w.Page + 1).arg(w.Text, f.Text);
    }
    return wrong;
}

// Keeps a copy of a printout beside the screenshots.
inline void KeepSamplePdf(const QString& file, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    QFile::remove(folder + QLatin1Char('/') + name);
    QFile::copy(file, folder + QLatin1Char('/') + name);
}
