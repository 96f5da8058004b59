// Workbooks (.xlsx) read back for tests: the parts of the zip come out
// through Debian's unzip (package unzip), the sheets' cells are read with
// QXmlStreamReader: each cell's text (inline, shared or its number), its
// type and the number format its style gives it.
#pragma once

#include <QHash>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Reads an .xlsx workbook into sheets, rows and cells that tests can compare. ReadXlsx drives it:
// it takes the sheet names from the workbook part, loads the style formats and shared strings
// once, then resolves every cell of each sheet against those two lists. Each access to the zip
// starts its own unzip process and holds the output in memory. Problems are reported as non-fatal
// test failures, so callers carry on with whatever was read.
struct TXlsxCell {
    QString Ref;     // "B3"
    QString Type;    // "" a number, "inlineStr", "s" shared, "str", "b"
    QString Text;    // the text, or the number as written
    QString Format;  // the number format of its style ("General" when none)
    // Also true of a blank cell that has a style but no type; its Text is then empty.
    bool IsNumber() const { return Type.isEmpty() || Type == QLatin1String("n"); }
};

struct TXlsxBook {
    QStringList SheetNames;
    // Same order as SheetNames. Rows and cells are those present in the XML, with gaps not filled,
    // so an index is not a column number: take the position from Ref.
    QList<QList<QList<TXlsxCell>>> Sheets;  // sheet, row, cell
};

// One part of the zip; empty (and a failure) when it cannot be read.
inline QByteArray XlsxPart(const QString& file, const QString& part)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        ADD_FAILURE() << "unzip is missing: install it (scripts/deps.sh)";
        return {};
    }
    QProcess process;
    process.start(unzip, {QStringLiteral("-p"), file, part});
    // False as well when the process did not start or ran past two minutes. Output received up to
    // then is still returned.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        ADD_FAILURE() << "unzip could not read " << part.toStdString() << " of " << file.toStdString();
    return process.readAllStandardOutput();
}

// The names of the parts of the zip.
inline QStringList XlsxPartNames(const QString& file)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QProcess process;
    // -Z1 lists bare names, one per line, without header or totals.
    process.start(unzip, {QStringLiteral("-Z1"), file});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The size of each part of the zip unpacked, by name.
inline QHash<QString, qint64> XlsxPartSizes(const QString& file)
{
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QProcess process;
    process.start(unzip, {QStringLiteral("-Zl"), file});
    process.waitForFinished(60000);
    // "-rw----  0.0 fat  1983 t-  345 defN 80-Jan-01 00:00 [Content_Types].xml"
    QHash<QString, qint64> sizes;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Only entry lines start with "-" here; header and totals do not. In the sample above,
        // field 3 is the unpacked size 1983, field 5 the packed 345, and the name starts at field
        // 9. A name with spaces was split too, hence the join.
        if (line.startsWith(QLatin1Char('-')) && fields.size() >= 10)
            sizes.insert(fields.mid(9).join(QLatin1Char(' ')), fields[3].toLongLong());
    }
    if (sizes.isEmpty())
        ADD_FAILURE() << "unzip could not list the parts of " << file.toStdString();
    return sizes;
}

// The position in the result is the style index that a cell's "s" attribute refers to, so every xf
// must add exactly one entry.
inline QList<QString> XlsxStyleFormats(const QString& file)
{
    // Built-in formats are used by id without a numFmt element in the file. An id neither listed
    // here nor declared there comes out as "General".
    static const QHash<int, QString> builtIn{{0, QStringLiteral("General")}, {14, QStringLiteral("mm-dd-yy")},
                                             {22, QStringLiteral("m/d/yy h:mm")}};
    QHash<int, QString> formats = builtIn;
    QList<QString> styles;
    QXmlStreamReader xml(XlsxPart(file, QStringLiteral("xl/styles.xml")));
    // xf elements also occur under cellStyleXfs; counting those would shift every style index.
    bool inXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        // numFmts precedes cellXfs in the styles part, so the custom formats are known by the time
        // an xf looks one up.
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                           xml.attributes().value(QLatin1String("formatCode")).toString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
            inXfs = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inXfs = false;
        else if (inXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            styles << formats.value(xml.attributes().value(QLatin1String("numFmtId")).toInt(), QStringLiteral("General"));
    }
    return styles;
}

// Cells refer to these strings by position, so an empty one must keep its place. The runs of a
// rich text are joined: an si with the t elements "ab" and "c" gives "abc".
inline QStringList XlsxSharedStrings(const QString& file)
{
    QStringList strings;
    // The part is optional; asking XlsxPart for a missing one would fail the test.
    if (!XlsxPartNames(file).contains(QStringLiteral("xl/sharedStrings.xml")))
        return strings;
    QXmlStreamReader xml(XlsxPart(file, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            current.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            current += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == QLatin1String("si"))
            strings << current;
    }
    return strings;
}

// `sheet` counts from 1, as the part names do.
inline QList<QList<TXlsxCell>> XlsxSheetRows(const QString& file, int sheet, const QList<QString>& styles,
                                            const QStringList& shared)
{
    QList<QList<TXlsxCell>> rows;
    QXmlStreamReader xml(XlsxPart(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    TXlsxCell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) {
            rows.append(QList<TXlsxCell>());
        } else if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            // Text is appended to below, so without a fresh cell the previous one's text would run
            // on.
            cell = TXlsxCell();
            cell.Ref = xml.attributes().value(QLatin1String("r")).toString();
            cell.Type = xml.attributes().value(QLatin1String("t")).toString();
            // A cell without "s" reads as 0 and gets the first style.
            cell.Format = styles.value(xml.attributes().value(QLatin1String("s")).toInt(), QStringLiteral("General"));
        } else if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            // v holds a number, a shared index or a formula's result; t holds inline text,
            // possibly in several runs.
            cell.Text += xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c") && !rows.isEmpty()) {
            // Resolved at the end tag, when the index is complete: type "s" with the value 2
            // becomes shared[2]. An index out of range gives an empty text, and Type stays "s".
            if (cell.Type == QLatin1String("s"))
                cell.Text = shared.value(cell.Text.toInt());
            rows.last().append(cell);
        }
    }
    if (xml.hasError())
        ADD_FAILURE() << "sheet " << sheet << ": " << xml.errorString().toStdString();
    return rows;
}

inline TXlsxBook ReadXlsx(const QString& file)
{
    TXlsxBook book;
    QXmlStreamReader xml(XlsxPart(file, QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
            book.SheetNames << xml.attributes().value(QLatin1String("name")).toString();
    }
    const QList<QString> styles = XlsxStyleFormats(file);
    const QStringList shared = XlsxSharedStrings(file);
    // Relies on the sheet parts being numbered in the order in which the workbook lists its
    // sheets.
    for (int i = 1; i <= book.SheetNames.size(); ++i)
        book.Sheets << XlsxSheetRows(file, i, styles, shared);
    return book;
}

// The texts of a sheet's rows, cell by cell.
inline QList<QStringList> XlsxTexts(const QList<QList<TXlsxCell>>& rows)
{
    QList<QStringList> texts;
    // An empty row stays as an empty list, so row indexes match those of the input.
    for (const auto& row : rows) {
        QStringList line;
        for (const TXlsxCell& cell : row)
            line << cell.Text;
        texts << line;
    }
    return texts;
}
