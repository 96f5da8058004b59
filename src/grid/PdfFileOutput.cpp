#include "grid/PdfFileOutput.h"

#include <QDir>

#include "core/Program.h"
#include "grid/GridLog.h"
#include "platform/DesktopFiles.h"
#include "platform/FailureWords.h"

// What the PDF writer writes to: its bytes gathered in blocks, each block
// written whole to the file (a write the file takes in part goes on with
// the rest), the first one that fails kept with the system's reason. The
// writer itself looks at no write's result, and a file takes a write cut
// at the file-size limit without an error of its own.
class TPdfFileOutput::TWholeWrites : public QIODevice {
public:
    explicit TWholeWrites(QFileDevice& file) : file_(file) { open(QIODevice::WriteOnly); }

    // Writes out what is gathered; false once a write failed.
    bool Flush()
    {
        for (qint64 done = 0; error_.isEmpty() && done < gathered_.size();) {
            const qint64 n = file_.write(gathered_.constData() + done, gathered_.size() - done);
            if (n <= 0)
                error_ = file_.errorString();
            else
                done += n;
        }
        gathered_.clear();
        return error_.isEmpty();
    }
    QString Error() const { return error_; }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        if (!error_.isEmpty())
            return -1;
        gathered_.append(data, len);
        if (gathered_.size() >= kBlock && !Flush())
            return -1;
        return len;
    }
    qint64 readData(char*, qint64) override { return -1; }

private:
    static constexpr qsizetype kBlock = 1 << 16;
    QFileDevice& file_;
    QByteArray gathered_;
    QString error_;
};

TPdfFileOutput::TPdfFileOutput(const QString& file, const QString& title, const QPageLayout& layout)
    : target_(file), file_(file)
{
    // The part beside the chosen file is written from the start: nothing is
    // ever written to the chosen file itself. Unbuffered, so that each write
    // tells its own result.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        openError_ = FailureWords::OfFileWrite(file_.errorString());
        return;
    }
    device_ = std::make_unique<TWholeWrites>(file_);
    writer_ = std::make_unique<QPdfWriter>(device_.get());
    writer_->setResolution(1200);
    writer_->setTitle(title);
    writer_->setCreator(QCoreApplication::applicationName());
    writer_->setPageLayout(layout);
}

TPdfFileOutput::~TPdfFileOutput()
{
    writer_.reset();
    if (file_.isOpen())
        file_.cancelWriting();
}

bool TPdfFileOutput::Commit(bool painted, QString* error)
{
    if (!writer_) {
        if (error)
            *error = openError_;
        qCWarning(lcGrid()) << "no PDF file could be made for" << target_ << ":" << openError_;
        return false;
    }
    writer_.reset();
    QString why;
    if (!device_->Flush())
        why = FailureWords::OfFileWrite(device_->Error());
    else if (!painted)
        why = QStringLiteral("打印未完成");
    if (why.isEmpty() && TDesktopFiles::CommitSaveFile(file_, true, &why))
        return true;
    if (file_.isOpen())
        file_.cancelWriting();
    qCWarning(lcGrid()) << "the PDF file" << target_ << "was not written:" << why;
    if (error)
        *error = why;
    return false;
}

bool PrintOnto(QPrinter& printer, bool toPdf, const std::function<bool(QPagedPaintDevice&)>& paint, QString* error)
{
    if (!toPdf || printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return paint(printer);
    TPdfFileOutput output(printer.outputFileName(), printer.docName(), printer.pageLayout());
    const bool painted = output.Device() && paint(*output.Device());
    return output.Commit(painted, error);
}

void TellPdfNotWritten(const QString& file, const QString& why)
{
    ProgramMessageBox(QStringLiteral("不能打印到该 PDF 文件\r\n%1\r\n%2").arg(QDir::toNativeSeparators(file), why),
                      QStringLiteral("打印"), MsgBox::IconStop);
}
