// A spreadsheet workbook of the older binary format (.xls, Excel 97-2003)
// opened for reading: its worksheets by name, and a worksheet's rows with
// the first row as column titles. Cells come as text (numbers without an
// exponent or a trailing ".0", dates as "yyyy-mm-dd") or Null for an empty
// cell; a formula's cell reads as empty.
//
// A workbook comes from outside, and the parser (freexl) is not safe against
// damaged files: it is read by the reader program (tav11-xlsreader, beside
// the program) in a process of its own, with limits of memory, processor
// time, wall time and answer size. Its rows come back over a pipe; a reader
// that crashes, passes a limit or answers anything but its own answer makes
// the call fail, and this process goes on untouched.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One worksheet read: the column titles (a blank title becomes "F<n>", n
// counted from 1) and the rows below them, each as long as the titles.
struct TXlsSheet {
    QStringList Titles;
    QList<QVariantList> Rows;
};

// What a reader process may take.
struct TXlsReaderLimits {
    qint64 MemoryBytes = 1024LL * 1024 * 1024;  // address space (resident memory under AddressSanitizer)
    int CpuSeconds = 30;
    int WallSeconds = 60;
    qint64 AnswerBytes = 128LL * 1024 * 1024;
    qint64 Cells = 4 * 1024 * 1024;  // of one worksheet read: 65,536 rows of 64 columns
};

class TXlsWorkbook {
public:
    TXlsWorkbook() = default;
    ~TXlsWorkbook();
    TXlsWorkbook(const TXlsWorkbook&) = delete;
    TXlsWorkbook& operator=(const TXlsWorkbook&) = delete;

    // Opens the file; false with the reason when it is missing, not a
    // workbook, protected by a password, or the reader failed on it.
    bool Open(const QString& path, QString* error = nullptr);
    void Close();
    bool IsOpen() const { return !path_.isEmpty(); }
    QStringList SheetNames() const { return sheets_; }
    // Reads the worksheet of that name: the titles and at most `maxRows`
    // rows below them (all with -1). False with the reason on failure.
    bool ReadSheet(const QString& name, TXlsSheet& sheet, int maxRows = -1, QString* error = nullptr);
    // A number as a cell's text: no exponent, no trailing zeros.
    static QString NumberText(double value);

    // The reader program: "tav11-xlsreader" beside this program unless set
    // (tests set stand-ins that crash, hang or answer garbage); an empty
    // path returns to the default.
    static void SetReaderProgram(const QString& path);
    static QString ReaderProgram();
    static void SetReaderLimits(const TXlsReaderLimits& limits);
    static TXlsReaderLimits ReaderLimits();

private:
    QString path_;
    QStringList sheets_;
};
