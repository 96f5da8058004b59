/*
 * Reads .xls workbooks by running a separate reader process and parsing the tab-separated text it
 * prints. Open asks for the sheet names and keeps them with the absolute path; ReadSheet turns a
 * name into its position in that list and starts a fresh process for the rows, so Open has to
 * succeed first. Both go through RunXlsReader, which applies the limits, then XlsAnswerLines,
 * which checks the framing, and XlsCellOfAnswer, which decodes a cell. The reader path and the
 * limits are process-wide settings behind one mutex.
 */
#include "platform/XlsWorkbook.h"

#include "platform/PlatformLog.h"
#include "platform/Registrations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <sys/resource.h>

namespace {

// The freexl codes the reader answers with, as reasons.
QString XlsReasonOfCode(int code)
{
    switch (code) {
    case -1: return QStringLiteral("the file cannot be opened");
    case -4: return QStringLiteral("out of memory");
    case -18: return QStringLiteral("no such worksheet");
    case 3003: return QStringLiteral("the workbook is protected by a password");
    default: return QStringLiteral("not a readable workbook (code %1)").arg(code);
    }
}

void SetXlsError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QMutex& XlsSettingsMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& XlsReaderOverride()
{
    static QString path;
    return path;
}

TXlsReaderLimits& XlsLimits()
{
    static TXlsReaderLimits limits;
    return limits;
}

// Runs the reader with `arguments`; its whole answer in `answer`. False with
// the reason when it could not start, crashed, passed a limit or failed.
bool RunXlsReader(const QStringList& arguments, QByteArray& answer, QString* error)
{
    // Both settings are copied once here, so a change made while the reader runs does not affect
    // this run.
    const QString program = TXlsWorkbook::ReaderProgram();
    const TXlsReaderLimits limits = TXlsWorkbook::ReaderLimits();
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments(arguments);
    reader.setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#if defined(TAV_SANITIZED_READER)
    // A reader built with AddressSanitizer reserves more address space than
    // any limit allows: its own allocator keeps it to the memory limit
    // instead. (A sanitized caller may still start an ordinary reader, as
    // the test run over sanitized subsystems does: that one gets the limit.)
    const qint64 megabytes = std::max<qint64>(limits.MemoryBytes / (1024 * 1024), 1);
    // The limits are appended after any options already in the environment, joined by a colon, so
    // inherited options are kept.
    QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    options += QStringLiteral("%1hard_rss_limit_mb=%2:max_allocation_size_mb=%2:allocator_may_return_null=1")
                   .arg(options.isEmpty() ? QString() : QStringLiteral(":"))
                   .arg(megabytes);
    environment.insert(QStringLiteral("ASAN_OPTIONS"), options);
#endif
    reader.setProcessEnvironment(environment);
    const auto memory = static_cast<rlim_t>(limits.MemoryBytes);
    const auto cpu = static_cast<rlim_t>(std::max(limits.CpuSeconds, 1));
    // The reader writes nothing but, where freexl cannot read the workbook's
    // string table, a copy of the workbook into a file in its own memory.
    const auto written = static_cast<rlim_t>(std::max<qint64>(QFileInfo(arguments.value(1)).size(), 0) + 1024 * 1024);
    // Runs in the child between fork and exec: only plain system calls.
    reader.setChildProcessModifier([memory, cpu, written] {
        // No core file: a crash of the reader leaves no dump of the workbook's contents on disk.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        // Both commands pass the workbook path as argument 1, and the limit is its size plus 1
        // MiB: a 3 MiB workbook allows 4 MiB. The answer is not counted, since RLIMIT_FSIZE does
        // not apply to pipes.
        const rlimit copy{written, written};
        ::setrlimit(RLIMIT_FSIZE, &copy);
        // The soft limit sends SIGXCPU; the hard limit one second later kills a reader that
        // survives it.
        const rlimit seconds{cpu, cpu + 1};
        ::setrlimit(RLIMIT_CPU, &seconds);
#if !defined(TAV_SANITIZED_READER)
        const rlimit space{memory, memory};
        ::setrlimit(RLIMIT_AS, &space);
#else
        (void)memory;
#endif
    });
    reader.start();
    if (!reader.waitForStarted(10000)) {
        qCWarning(lcPlatform()) << "The workbook reader" << program << "cannot be started:" << reader.errorString();
        SetXlsError(error, QStringLiteral("the workbook reader %1 cannot be started: %2").arg(program, reader.errorString()));
        return false;
    }
    // The wall time counts from here, after the start succeeded, so a slow start does not use it
    // up.
    QElapsedTimer clock;
    clock.start();
    QString stopped;
    QByteArray said;  // the end of what it wrote to its error output, for the log
    answer.clear();
    const auto failed = [&](const QString& why) {
        qCWarning(lcPlatform()) << "The workbook reader failed on" << arguments << why;
        qCDebug(lcPlatform()) << "What the workbook reader said:" << said.right(800);
        SetXlsError(error, why);
        return false;
    };
    // The state is taken before the pipes are read. Once it says finished, that same pass still
    // collects the remaining output before the loop ends; testing it after the read could lose the
    // tail of the answer.
    for (;;) {
        const bool finished = reader.state() == QProcess::NotRunning;
        answer += reader.readAllStandardOutput();
        said = (said + reader.readAllStandardError()).right(2000);  // read, so that it never blocks on it
        // Checked for a finished reader too, because the last read can pass the limit. The time
        // limit below applies only while it still runs.
        if (answer.size() > limits.AnswerBytes)
            stopped = QStringLiteral("its answer passed %1 bytes").arg(limits.AnswerBytes);
        else if (!finished && clock.elapsed() > qint64(limits.WallSeconds) * 1000)
            stopped = QStringLiteral("it ran longer than %1 seconds").arg(limits.WallSeconds);
        if (!stopped.isEmpty() || finished)
            break;
        // With no output within 100 ms, the short second wait gives the exit a chance to be
        // noticed and keeps the loop from spinning.
        if (!reader.waitForReadyRead(100))
            reader.waitForFinished(20);
    }
    if (!stopped.isEmpty()) {
        // The wait after the kill lets the child be reaped before QProcess is destroyed; the
        // partial answer is dropped so that no caller parses it.
        reader.kill();
        reader.waitForFinished(5000);
        answer.clear();
        return failed(QStringLiteral("the workbook reader was stopped: ") + stopped);
    }
    if (reader.exitStatus() != QProcess::NormalExit)
        return failed(QStringLiteral("the workbook reader ended abnormally (a crash or a limit)"));
    // Exit code 2 is the reader's own report of a workbook it cannot read, so it sets the reason
    // without a log warning. "ERR\t3003\t..." becomes the password reason; value() yields an empty
    // part for a short line, which ends in the general message.
    if (reader.exitCode() == 2) {
        // "ERR\t<code>\t<text>" on the last line.
        const QList<QByteArray> parts = answer.trimmed().split('\n').last().split('\t');
        bool number = false;
        const int code = parts.value(1).toInt(&number);
        SetXlsError(error, parts.value(0) == "ERR" && number ? XlsReasonOfCode(code)
                                                             : QStringLiteral("the workbook reader failed"));
        return false;
    }
    if (reader.exitCode() != 0)
        return failed(QStringLiteral("the workbook reader failed (exit code %1)").arg(reader.exitCode()));
    return true;
}

// A cell of the answer; false for anything that is no cell.
bool XlsCellOfAnswer(const QByteArray& cell, QVariant& value)
{
    // "-" is an empty cell, while a lone "s" is a text of no characters. Otherwise the first
    // character is the type: "i42" gives "42", "d2.50" gives "2.5". Numbers too become text, and
    // one that does not parse or overflows makes the cell invalid.
    if (cell == "-") {
        value = QVariant();
        return true;
    }
    const char tag = cell.isEmpty() ? '\0' : cell[0];
    const QByteArray rest = cell.mid(1);
    bool ok = false;
    if (tag == 'i') {
        const qlonglong n = rest.toLongLong(&ok);
        value = QString::number(n);
        return ok;
    }
    if (tag == 'd') {
        const double d = rest.toDouble(&ok);
        value = TXlsWorkbook::NumberText(d);
        return ok;
    }
    if (tag != 's')
        return false;
    // Tabs and line breaks separate cells and rows, so inside a text they arrive escaped. Undoing
    // that only here, after the splitting, keeps them from being taken for separators.
    QByteArray text;
    text.reserve(rest.size());
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest[i] != '\\') {
            text += rest[i];
            continue;
        }
        // A backslash at the very end has nothing to escape, so the cell is malformed.
        if (++i >= rest.size())
            return false;
        switch (rest[i]) {
        case '\\': text += '\\'; break;
        case 't': text += '\t'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        default: return false;
        }
    }
    value = QString::fromUtf8(text);
    return true;
}

// The lines of an answer between "TAVXLS 1" and "END"; false when it is not
// framed so.
bool XlsAnswerLines(const QByteArray& answer, QList<QByteArray>& lines)
{
    // The closing newline and "END" show that the answer is complete; one cut off midway fails
    // here even if its lines look right.
    if (!answer.endsWith('\n'))
        return false;
    // The last newline is removed first, or split would add an empty line after "END". "TAVXLS
    // 1\nEND\n" is valid and leaves no lines.
    lines = answer.left(answer.size() - 1).split('\n');
    if (lines.size() < 2 || lines.first() != "TAVXLS 1" || lines.last() != "END")
        return false;
    lines = lines.mid(1, lines.size() - 2);
    return true;
}

} // namespace

void TXlsWorkbook::SetReaderProgram(const QString& path)
{
    QMutexLocker lock(&XlsSettingsMutex());
    TRegistrations::Keep(XlsReaderOverride());
    XlsReaderOverride() = path;
}

QString TXlsWorkbook::ReaderProgram()
{
    {
        QMutexLocker lock(&XlsSettingsMutex());
        if (!XlsReaderOverride().isEmpty())
            return XlsReaderOverride();
    }
    // Needs an existing QCoreApplication, which knows the program's directory.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tav11-xlsreader");
}

void TXlsWorkbook::SetReaderLimits(const TXlsReaderLimits& limits)
{
    QMutexLocker lock(&XlsSettingsMutex());
    TRegistrations::Keep(XlsLimits());
    XlsLimits() = limits;
}

TXlsReaderLimits TXlsWorkbook::ReaderLimits()
{
    QMutexLocker lock(&XlsSettingsMutex());
    return XlsLimits();
}

TXlsWorkbook::~TXlsWorkbook()
{
    Close();
}

void TXlsWorkbook::Close()
{
    path_.clear();
    sheets_.clear();
}

bool TXlsWorkbook::Open(const QString& path, QString* error)
{
    // Closing first means that a failed Open leaves the object closed, even if another workbook
    // was open before. The members are set only after the whole answer has been parsed.
    Close();
    if (!QFile::exists(path)) {
        SetXlsError(error, QStringLiteral("the file does not exist"));
        return false;
    }
    QByteArray answer;
    QList<QByteArray> lines;
    if (!RunXlsReader({QStringLiteral("sheets"), QFileInfo(path).absoluteFilePath()}, answer, error))
        return false;
    if (!XlsAnswerLines(answer, lines)) {
        SetXlsError(error, QStringLiteral("the workbook reader gave no answer of its own"));
        return false;
    }
    QStringList sheets;
    for (const QByteArray& line : lines) {
        QVariant name;
        // Each line is "S", a tab and one cell. A sheet without a name gets one from its position,
        // so a nameless third sheet becomes "Sheet3". No line may be skipped, since ReadSheet
        // sends the list position as the sheet's index.
        if (!line.startsWith("S\t") || !XlsCellOfAnswer(line.mid(2), name)) {
            SetXlsError(error, QStringLiteral("the workbook reader gave no answer of its own"));
            return false;
        }
        sheets << (name.isValid() ? name.toString() : QStringLiteral("Sheet%1").arg(sheets.size() + 1));
    }
    path_ = QFileInfo(path).absoluteFilePath();
    sheets_ = sheets;
    return true;
}

QString TXlsWorkbook::NumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Below 1e15 a whole double is exact and fits qlonglong, so 3.0 gives "3". Infinity and NaN
    // were turned into an empty text above and never reach the cast.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qlonglong>(value));
    // Ten decimals are written and the padding cut off: 2.5 becomes "2.5000000000", then "2.5".
    // Larger whole numbers keep their own zeros, because the trimming stops at the decimal point.
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

bool TXlsWorkbook::ReadSheet(const QString& name, TXlsSheet& sheet, int maxRows, QString* error)
{
    sheet = TXlsSheet();
    // Takes the first match, so of two sheets with the same name only the first can be read.
    const int index = static_cast<int>(sheets_.indexOf(name));
    if (path_.isEmpty() || index < 0) {
        SetXlsError(error, QStringLiteral("no such worksheet"));
        return false;
    }
    QByteArray answer;
    QList<QByteArray> lines;
    // Any negative maxRows is sent as -1, which asks for all rows.
    if (!RunXlsReader({QStringLiteral("rows"), path_, QString::number(index), QString::number(std::max(maxRows, -1))},
                      answer, error))
        return false;
    const auto garbage = [&] {
        qCWarning(lcPlatform()) << "The workbook reader's answer for" << path_ << "is not its own";
        SetXlsError(error, QStringLiteral("the workbook reader gave no answer of its own"));
        sheet = TXlsSheet();
        return false;
    };
    if (!XlsAnswerLines(answer, lines))
        return garbage();
    // The lines are copies of their own, so the raw answer can be released before the rows are
    // built.
    answer.clear();
    // A sheet without even a title line is a success with no titles and no rows.
    if (lines.isEmpty())
        return true;
    qsizetype columns = -1;
    sheet.Rows.reserve(lines.size() - 1);
    for (qsizetype r = 0; r < lines.size(); ++r) {
        const QByteArray& line = lines[r];
        if (line.size() < 1 || line[0] != (r == 0 ? 'T' : 'R'))
            return garbage();
        // A line is its tag alone, with no cells, or the tag, a tab and the cells: "T\tsName\ti5"
        // has two. Every line must have as many cells as the first.
        const QList<QByteArray> cells = line.size() == 1 ? QList<QByteArray>() : line.mid(2).split('\t');
        if ((line.size() > 1 && line[1] != '\t') || (columns >= 0 && cells.size() != columns))
            return garbage();
        // Tested once, on the title line, before any row is stored; later lines must have the same
        // width. The title line counts: 64 columns in 65,536 lines make 4,194,304 cells, just
        // within the default limit.
        if (columns < 0 && qint64(cells.size()) * lines.size() > TXlsWorkbook::ReaderLimits().Cells) {
            SetXlsError(error, QStringLiteral("the worksheet has more than %1 cells").arg(TXlsWorkbook::ReaderLimits().Cells));
            return false;
        }
        columns = cells.size();
        QVariantList values;
        values.reserve(columns);
        for (const QByteArray& cell : cells) {
            QVariant value;
            if (!XlsCellOfAnswer(cell, value))
                return garbage();
            values << value;
        }
        if (r == 0) {
            for (qsizetype c = 0; c < values.size(); ++c) {
                const QString title = values[c].toString().trimmed();
                sheet.Titles << (title.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : title);
            }
        } else {
            sheet.Rows << values;
        }
    }
    // More rows than were asked for means the reader did not follow the request, so the answer is
    // refused rather than cut.
    if (maxRows >= 0 && sheet.Rows.size() > maxRows)
        return garbage();
    return true;
}
