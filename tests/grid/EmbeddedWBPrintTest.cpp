// Printing the embedded browser's page: to the system printer (a PDF file
// here) on the page's own paper, the page setup through the program's
// dialog, and the plain answer when no printer is installed.
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <cerrno>
#include <cstring>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "grid/EmbeddedWB.h"
#include "grid/FmCommPageSetup.h"
#include "support/FileBytes.h"
#include "support/FileDialogSteps.h"
#include "support/FileSizeLimit.h"
#include "support/PdfText.h"
#include "support/TestText.h"
#include "support/ToldInChinese.h"
#include "CellSetTestSupport.h"

namespace {

class EmbeddedWBPrintTest : public CellSetFixture {
protected:
    void TearDown() override
    {
        SetSystemPrinterMaker({});
        CellSetFixture::TearDown();
    }
    void UsePdfPrinter(const QString& file)
    {
        SetSystemPrinterMaker([file] { return NewPdfPrinter(file); });
    }
};

}  // namespace

TEST_F(EmbeddedWBPrintTest, WithoutAPrinterPrintingGoesToAPdfFileAndThePreviewStillWorks)
{
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    TEmbeddedWB browser;
    browser.WriteHtmlText(QStringLiteral("<p>单据内容</p>"));
    ASSERT_TRUE(browser.CanPrint());
    const QString named = dir.filePath(QStringLiteral("单据.pdf"));
    TFileDialogSeen seen;
    WhenFileAsked(named, seen);
    browser.Print();
    EXPECT_TRUE(seen.Shown);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Squeezed(PdfPageTexts(named).value(0)).contains(QStringLiteral("单据内容")));

    bool previewed = false;
    WhenModalShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* dialog) {
        auto* pages = dialog->findChild<QPrintPreviewWidget*>();
        previewed = pages && pages->pageCount() == 1;
        dialog->reject();
    });
    browser.PrintPreview();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(messages.isEmpty());

    // An empty page offers nothing to print.
    TEmbeddedWB empty;
    EXPECT_FALSE(empty.CanPrint());
}

// Without a printer, a page printed over an old PDF file that cannot be
// written whole (no file may grow past 2 KB, as on a full disk) keeps the
// old file's bytes, leaves nothing beside it, and the user is told why.
TEST_F(EmbeddedWBPrintTest, APdfFileThatCannotBeWrittenKeepsTheOldFileAndTheUserIsTold)
{
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    TEmbeddedWB browser;
    browser.WriteHtmlText(QStringLiteral("<h1>入库单</h1><p>主机 ABC-123</p>"));
    const QDir folder(dir.filePath(QStringLiteral("cards")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const QString old = folder.filePath(QStringLiteral("单据.pdf"));
    ASSERT_TRUE(WriteFileOf(old, "old printout"));
    TFileDialogSeen seen;
    WhenFileAsked(old, seen, [](QFileDialog*) {
        WhenModal<QMessageBox>([](QMessageBox* replace) { replace->button(QMessageBox::Yes)->click(); });
    });
    {
        TFileSizeLimit limit(2048, EFileSizeSignal::Held);
        browser.Print(QStringLiteral("单据"));
    }
    EXPECT_TRUE(seen.Shown);
    EXPECT_EQ(ContentsOf(old), QByteArray("old printout"));
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("单据.pdf")});
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages[0].text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("不能打印到该 PDF 文件"), old})) << U(messages[0].text);
    EXPECT_TRUE(ToldInChinese(lines.mid(2).join(QStringLiteral("\r\n")), FileSizeHead(), EFBIG));
    EXPECT_EQ(messages[0].caption, QStringLiteral("打印"));
}

TEST_F(EmbeddedWBPrintTest, PrintsTheDocumentOnThePaperOfItsPageSetup)
{
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    UsePdfPrinter(file);
    TEmbeddedWB browser;
    browser.WriteHtmlText(QStringLiteral("<h1>入库单</h1><p>主机 ABC-123</p>"));
    WhenModalShown<TFmCommPageSetup>([](TFmCommPageSetup* form) {
        auto* size = form->findChild<QComboBox*>(QStringLiteral("EPageSize"));
        size->setCurrentIndex(size->findText(QStringLiteral("B5")));
        emit size->activated(size->currentIndex());
        form->findChild<QPushButton*>(QStringLiteral("BtOK"))->click();
    });
    browser.PageSetup();
    EXPECT_EQ(browser.Paper().PaperType, pB5);
    browser.Print();
    EXPECT_TRUE(messages.isEmpty());
    const QString text = Squeezed(PdfPageTexts(file).join(QString()));
    EXPECT_TRUE(text.contains(QStringLiteral("入库单主机ABC-123"))) << text.toStdString();
    const QSizeF size = PdfPageSizeMM(file);
    EXPECT_NEAR(size.width(), 182, 0.6);
    EXPECT_NEAR(size.height(), 257, 0.6);
}
