// Printing the embedded browser's page: to the system printer (a PDF file
// here) on the page's own paper, the page setup through the program's
// dialog, and the plain answer when no printer is installed.
#include <QPrintPreviewDialog>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "grid/EmbeddedWB.h"
#include "grid/FmCommPageSetup.h"
#include "support/FileDialogSteps.h"
#include "support/PdfText.h"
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
        previewed = true;
        dialog->reject();
    });
    browser.PrintPreview();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(messages.isEmpty());

    // An empty page offers nothing to print.
    TEmbeddedWB empty;
    EXPECT_FALSE(empty.CanPrint());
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
