// The main window's print commands on a real product book: a list of the
// book previewed on the page "Preview" with the book's footer, printed from
// there to a PDF printer, the window kept open while the preview shows, and
// the plain answer when no printer is installed.
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <memory>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "grid/CellSetRegistration.h"
#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "product/TavLoginLog.h"
#include "shell/FmMain.h"
#include "shell/FrmPrintPreview.h"
#include "shell/MainPrinting.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/FileDialogSteps.h"
#include "support/PrintedOver.h"
#include "support/PdfText.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/TestHome.h"
#include "support/TestText.h"

namespace {

class MainWindowPrintTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        StartProgram();
        RegisterCellSetOperations();
        bookFile = NewBook(QStringLiteral("demo.tav"), QStringLiteral("演示帐套"));
    }
    void TearDown() override
    {
        SetSystemPrinterMaker({});
        TMainPrinting::SetPrintDialogRunner({});
        ProductWindowFixture::TearDown();
    }
    // Logs in and shows the list of all logins.
    void ShowLoginList(TFmMain& window)
    {
        window.resize(1000, 640);
        window.show();
        LogInAsAdministrator(window);
        ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
        Ref<IInterface> list;
        window.AccountBook()->GetSyntax(
            QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavRights::LoginLog), GUIDToString(TTavLoginManager::AllIID)), list);
        ASSERT_TRUE(query<IPrintAble>(list));
        window.History()->Add(list);
        ASSERT_EQ(window.History()->GetCurrent(), list);
    }
    static bool PreviewShown(TFmMain& window)
    {
        auto* preview = window.findChild<TFrmPrintPreview*>();
        return preview && preview->isVisible();
    }
};

// The list of the book as the window shows it, whose printout fails once
// its painting has put out the list's pages (as a read of its rows that
// broke off): every other answer is the list's own.
class TFailsAfterItsPages final : public TInterfacedObject, public virtual IPrintAble {
public:
    explicit TFailsAfterItsPages(Ref<IInterface> list) : list_(std::move(list)) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.Is<IPrintAble>() || id.Is<IInterface>())
            return SelfRef();
        return list_->QueryInterface(id);
    }
    QString GetPrintCaption() override { return query<IPrintAble>(list_)->GetPrintCaption(); }
    bool CanPrint() override { return true; }
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) override
    {
        painted = query<IPrintAble>(list_)->Print(printer, progress) == S_OK;
        return E_FAIL;
    }
    bool painted = false;

private:
    Ref<IInterface> list_;
};

}  // namespace

// A printout whose painting fails after its first page is not printed: the
// old PDF file keeps its bytes, nothing is left beside it, and the user is
// told that the printout was not finished, never "已打印到 PDF 文件".
TEST_F(MainWindowPrintTest, APrintoutWhosePaintingFailsAfterAPageKeepsTheOldFile)
{
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    TFmMain window;
    ShowLoginList(window);
    auto failing = std::make_shared<TFailsAfterItsPages>(window.History()->GetCurrent());
    window.History()->Add(failing);
    ASSERT_EQ(window.History()->GetCurrent(), failing);
    const QDir folder(dir.filePath(QStringLiteral("printouts")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString old = folder.filePath(QStringLiteral("旧日志.pdf"));
    const QByteArray bytes("old printout");
    ASSERT_TRUE(WriteFileOf(old, bytes));
    messages.clear();
    window.SetMessageText(QString());
    auto seen = std::make_shared<TFileDialogSeen>();
    WhenFileAsked(old, *seen, [](QFileDialog*) {
        WhenModal<QMessageBox>([](QMessageBox* replace) { replace->button(QMessageBox::Yes)->click(); });
    });
    window.Action(QStringLiteral("acPrint"))->trigger();
    EXPECT_TRUE(seen->Shown);
    EXPECT_TRUE(failing->painted) << "the list's page went out before the failure";
    EXPECT_EQ(ContentsOf(old), bytes);
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("旧日志.pdf")});
    ASSERT_EQ(messages.size(), 1) << U(messages.join('\n'));
    EXPECT_EQ(U(messages[0]), U(QStringLiteral("不能打印到该 PDF 文件\r\n%1\r\n打印未完成").arg(old)));
    EXPECT_FALSE(window.MessageText().contains(QStringLiteral("已打印到 PDF 文件"))) << U(window.MessageText());
}

TEST_F(MainWindowPrintTest, AListOfTheBookIsPreviewedWithTheBooksFooterAndPrinted)
{
    TFmMain window;
    ShowLoginList(window);
    EXPECT_TRUE(window.Action(QStringLiteral("acPrintPreview"))->isEnabled());
    EXPECT_TRUE(window.Action(QStringLiteral("acPrint"))->isEnabled());
    EXPECT_TRUE(window.Action(QStringLiteral("acPageSetup"))->isEnabled());
    EXPECT_TRUE(window.Action(QStringLiteral("AcBatchPrint"))->isEnabled());

    window.Action(QStringLiteral("acPrintPreview"))->trigger();
    ASSERT_TRUE(PreviewShown(window));
    auto* preview = window.findChild<TFrmPrintPreview*>();
    EXPECT_EQ(preview->PageCount(), 1);
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("(预览)"))) << window.windowTitle().toStdString();
    EXPECT_EQ(window.MessageText(), QStringLiteral("共计1页"));
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/main-window-preview.png")));

    // From the preview to the printer: the list, its rows and the footer.
    const QString file = dir.filePath(QStringLiteral("log.pdf"));
    SetSystemPrinterMaker([file] { return NewPdfPrinter(file); });
    TMainPrinting::SetPrintDialogRunner([](QPrinter& printer, QWidget*, int) {
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    const QString page = Squeezed(PdfPageTexts(file, true).value(0));
    EXPECT_TRUE(page.contains(QStringLiteral("Administrator"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("电话:"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("打印:"))) << page.toStdString();
    KeepSamplePdf(file, QStringLiteral("print-login-log.pdf"));

    // Closing the window while the preview shows closes the preview only.
    window.close();
    EXPECT_FALSE(PreviewShown(window));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowTitle().endsWith(QStringLiteral("(预览)")));
}

TEST_F(MainWindowPrintTest, WithoutAPrinterPrintingGoesToAPdfFileTheUserNames)
{
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    TFmMain window;
    ShowLoginList(window);
    messages.clear();
    const QString named = dir.filePath(QStringLiteral("登陆日志.pdf"));
    TFileDialogSeen seen;
    WhenFileAsked(named, seen, [](QFileDialog* dialog) {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        EXPECT_TRUE(dialog->grab().save(folder + QStringLiteral("/print-to-pdf-dialog.png")));
    });
    window.Action(QStringLiteral("acPrint"))->trigger();
    EXPECT_TRUE(seen.Shown);
    EXPECT_TRUE(seen.Offered.endsWith(QStringLiteral(".pdf"))) << seen.Offered.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(Squeezed(PdfPageTexts(named, true).value(0)).contains(QStringLiteral("Administrator")));
    EXPECT_TRUE(window.MessageText().contains(named)) << window.MessageText().toStdString();
    EXPECT_FALSE(PreviewShown(window));
    window.Action(QStringLiteral("acPrintPreview"))->trigger();
    EXPECT_TRUE(PreviewShown(window));
    EXPECT_TRUE(messages.isEmpty());
}

// A printout to a PDF file that cannot be written whole (here no file may
// grow past 4 KB, the limit's signal held back so that only the failed
// writes tell, as on a full disk) keeps the old file's bytes, leaves nothing
// beside it and tells the user the system's reason, never "已打印到 PDF 文件":
// printed with "打印" to the file named in its dialog and from the
// preview's "打印...". Without the limit each writes its PDF over the old
// file and says so.
TEST_F(MainWindowPrintTest, APdfFileThatCannotBeWrittenKeepsTheOldFileAndTheUserIsTold)
{
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    TFmMain window;
    ShowLoginList(window);
    const QDir folder(dir.filePath(QStringLiteral("printouts")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString old = folder.filePath(QStringLiteral("旧日志.pdf"));
    // The file the print dialog prints to, and its range.
    const auto printTo = [&old](QPrinter::PrintRange range) {
        TMainPrinting::SetPrintDialogRunner([&old, range](QPrinter& printer, QWidget*, int) {
            printer.setOutputFileName(old);
            printer.setPrintRange(range);
            return true;
        });
    };
    const struct Case {
        const char* what;
        std::function<void()> print;
    } cases[] = {
        {"打印",
         [&] {
             auto seen = std::make_shared<TFileDialogSeen>();
             WhenFileAsked(old, *seen, [](QFileDialog*) {
                 WhenModal<QMessageBox>([](QMessageBox* replace) { replace->button(QMessageBox::Yes)->click(); });
             });
             window.Action(QStringLiteral("acPrint"))->trigger();
             EXPECT_TRUE(seen->Shown);
         }},
        {"the preview's 打印...",
         [&] {
             printTo(QPrinter::AllPages);
             window.findChild<TFrmPrintPreview*>()->Action(QStringLiteral("AcPreviewprint"))->trigger();
         }},
    };
    for (const bool limited : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (limited ? ", the file limited" : ""));
            if (QString(c.what) == QStringLiteral("the preview's 打印...")) {
                window.Action(QStringLiteral("acPrintPreview"))->trigger();
                ASSERT_TRUE(PreviewShown(window));
            } else if (PreviewShown(window)) {
                window.findChild<TFrmPrintPreview*>()->Action(QStringLiteral("acClosePreview"))->trigger();
            }
            messages.clear();
            window.SetMessageText(QString());
            ExpectPrintedOver(old, limited, c.print, messages, [&window] { return window.MessageText(); });
            if (!limited) {
                EXPECT_TRUE(Squeezed(PdfPageTexts(old, true).value(0)).contains(QStringLiteral("Administrator")));
            }
        }
    }
}
