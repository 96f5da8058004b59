// The workbook reader: reads one .xls workbook through freexl in a process
// of its own, so that a damaged or hostile file can harm only this process.
// The program (platform/XlsWorkbook) starts it with limits of memory and
// time and reads its answer from the standard output:
//
//     tav11-xlsreader sheets FILE               the worksheets' names
//     tav11-xlsreader rows FILE SHEET MAXROWS   the rows of worksheet SHEET
//                                               (from 0), at most MAXROWS
//                                               below the first (-1: all)
//
// The answer is UTF-8 lines: "TAVXLS 1", then "S\t<cell>" per worksheet, or
// "T\t<cells>" for the first row and "R\t<cells>" for each row below it, then
// "END". A failure ends with "ERR\t<freexl code>\t<text>" and exit code 2.
// Cells are separated by tabs: "-" no value, "i<integer>", "d<double>",
// "s<text>" with '\' written as "\\", tab "\t", line feed "\n", return "\r";
// a NUL character of a text is left out.
#include <freexl.h>

#include "XlsSharedStrings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// Whatever freexl leaves behind when it gives up on a damaged file is of no
// concern in a process that ends at once.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif

namespace {

// The strings the reader read itself where freexl cannot.
TXlsSharedStrings& SharedStrings()
{
    static TXlsSharedStrings strings;
    return strings;
}

void PutEscaped(const char* text)
{
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '\\': std::fputs("\\\\", stdout); break;
        case '\t': std::fputs("\\t", stdout); break;
        case '\n': std::fputs("\\n", stdout); break;
        case '\r': std::fputs("\\r", stdout); break;
        default: std::fputc(*p, stdout);
        }
    }
}

void PutText(const char* text)
{
    std::fputc('s', stdout);
    if (text)
        PutEscaped(text);
}

void PutCell(const void* handle, unsigned int row, unsigned short column)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK) {
        std::fputc('-', stdout);
        return;
    }
    switch (cell.type) {
    case FREEXL_CELL_INT: std::printf("i%d", cell.value.int_value); break;
    case FREEXL_CELL_DOUBLE: std::printf("d%.17g", cell.value.double_value); break;
    case FREEXL_CELL_SST_TEXT: PutText(SharedStrings().CellText(cell.value.text_value)); break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: PutText(cell.value.text_value); break;
    default: std::fputc('-', stdout);  // empty, a formula's cell, or unknown
    }
}

void PutRow(const void* handle, char tag, unsigned int row, unsigned short columns)
{
    std::fputc(tag, stdout);
    for (unsigned short c = 0; c < columns; ++c) {
        std::fputc('\t', stdout);
        PutCell(handle, row, c);
    }
    std::fputc('\n', stdout);
}

int Fail(int code, const char* what)
{
    std::printf("ERR\t%d\t", code);
    PutEscaped(what);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 2;
}

bool ReadNumber(const char* text, long long low, long long high, long long& out)
{
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || n < low || n > high)
        return false;
    out = n;
    return true;
}

int ListSheets(const void* handle, unsigned int count)
{
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        std::fputs("S\t", stdout);
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
            PutText(name);
        else
            std::fputc('-', stdout);
        std::fputc('\n', stdout);
    }
    return 0;
}

int ListRows(const void* handle, unsigned int count, long long sheet, long long maxRows)
{
    if (sheet >= count)
        return Fail(FREEXL_BIFF_ILLEGAL_SHEET_INDEX, "no such worksheet");
    if (const int rc = freexl_select_active_worksheet(handle, static_cast<unsigned short>(sheet)); rc != FREEXL_OK)
        return Fail(rc, "the worksheet cannot be read");
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int rc = freexl_worksheet_dimensions(handle, &rows, &columns); rc != FREEXL_OK)
        return Fail(rc, "the worksheet has no dimensions");
    // A worksheet of the format has at most 65,536 rows of 256 columns.
    if (rows > 65536 || columns > 256)
        return Fail(FREEXL_CRAFTED_FILE, "the worksheet's dimensions are past those of the format");
    if (rows == 0)
        return 0;
    unsigned int last = rows;
    if (maxRows >= 0 && static_cast<unsigned long long>(maxRows) + 1 < last)
        last = static_cast<unsigned int>(maxRows) + 1;
    PutRow(handle, 'T', 0, columns);
    for (unsigned int r = 1; r < last; ++r)
        PutRow(handle, 'R', r, columns);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    std::fputs("TAVXLS 1\n", stdout);
    const bool sheets = argc == 3 && std::strcmp(argv[1], "sheets") == 0;
    const bool rows = argc == 5 && std::strcmp(argv[1], "rows") == 0;
    long long sheet = 0;
    long long maxRows = -1;
    if ((!sheets && !rows) || (rows && (!ReadNumber(argv[3], 0, 65535, sheet) || !ReadNumber(argv[4], -1, 1LL << 32, maxRows))))
        return Fail(FREEXL_INVALID_HANDLE, "usage: tav11-xlsreader sheets FILE | rows FILE SHEET MAXROWS");
    // A string table freexl cannot read goes to it with marks in place of
    // those strings (see XlsSharedStrings.h). A workbook whose compound file
    // or string table cannot be followed is refused before freexl reads it.
    std::string path = argv[2];
    if (SharedStrings().Load(argv[2])) {
        const std::optional<std::string> readable = SharedStrings().PathForFreexl(argv[2]);
        if (!readable)
            return Fail(FREEXL_CRAFTED_FILE, "the workbook is damaged");
        path = *readable;
    }
    const void* handle = nullptr;
    if (const int rc = freexl_open(path.c_str(), &handle); rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return Fail(rc, "not a readable workbook");
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(handle);
        return Fail(FREEXL_BIFF_OBFUSCATED, "the workbook is protected by a password");
    }
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        freexl_close(handle);
        return Fail(FREEXL_BIFF_ILLEGAL_SHEET_INDEX, "the workbook has no worksheets");
    }
    const int code = sheets ? ListSheets(handle, count) : ListRows(handle, count, sheet, maxRows);
    freexl_close(handle);
    if (code != 0)
        return code;
    std::fputs("END\n", stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
