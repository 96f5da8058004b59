// A printout into a PDF file, written so that a failed write is seen. The
// system's PDF printer (QPrinter) writes its file without telling of a
// write that failed: under a file-size limit or on a full disk it left a cut
// file in the old one's place and the printout counted as done. Here the
// pages go through a PDF writer into a file beside the chosen one, every
// write checked, and that file takes the chosen one's place in one step only
// when the whole printout went out; otherwise the old file stays as it was
// and the reason is told, in Chinese first with the system's words after
// ("磁盘已满,文件没有写入（No space left on device）").
#pragma once

#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>

class TPdfFileOutput {
public:
    // The printout of `file`, titled `title`, on paper `layout`.
    TPdfFileOutput(const QString& file, const QString& title, const QPageLayout& layout);
    ~TPdfFileOutput();
    TPdfFileOutput(const TPdfFileOutput&) = delete;
    TPdfFileOutput& operator=(const TPdfFileOutput&) = delete;

    // The writer to paint on (as the program's PDF printer, 1200 dots an
    // inch); null when no file could be made beside the chosen one.
    QPdfWriter* Device() { return writer_.get(); }
    QString FileName() const { return target_; }
    // Once the painter has ended: true when the file holds the whole
    // printout and took the chosen one's place; otherwise the old file
    // stays and `error` tells the system's reason. `painted` false (the
    // pages could not be drawn) drops the file as well.
    bool Commit(bool painted, QString* error);

private:
    class TWholeWrites;

    QString target_;
    QSaveFile file_;
    std::unique_ptr<TWholeWrites> device_;
    std::unique_ptr<QPdfWriter> writer_;
    QString openError_;
};

// Prints through `paint` onto `printer`, or, where the printer stands in for
// a PDF file (`toPdf`: no system printer, the file it names), onto that file
// through a TPdfFileOutput, the printer's paper and title kept. `paint`
// answers whether it printed. False with the system's reason when the PDF
// file could not be written whole (the old file then stays as it was).
bool PrintOnto(QPrinter& printer, bool toPdf, const std::function<bool(QPagedPaintDevice&)>& paint,
               QString* error = nullptr);

// Tells the user that the printout's PDF file was not written, and why; the
// old file was kept.
void TellPdfNotWritten(const QString& file, const QString& why);
