// Printouts to PDF files for tests, read back with poppler's pdftotext and
// pdfinfo (package poppler-utils): the text of each page, the page count
// and the page size; a sample file is kept beside the screenshots.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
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

// Keeps a copy of a printout beside the screenshots.
inline void KeepSamplePdf(const QString& file, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    QFile::remove(folder + QLatin1Char('/') + name);
    QFile::copy(file, folder + QLatin1Char('/') + name);
}
