// A dealer prints the list of received hosts from the main window: on A4
// portrait no value is cut and nothing runs into the footer; the preview's
// remarks that do not fit go on to a new page; paper and orientation chosen
// in the print dialog lay the preview out again; a custom paper typed as a
// bare number reads as centimetres. The PDF printouts are read back.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/BalloonHint.h"
#include "data/SQLVoucherOP.h"
#include "grid/CellSetTestSupport.h"
#include "grid/FmCommPageSetup.h"
#include "grid/MapsEdit.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/HostInStorageManager.h"
#include "hosts/HostWindowFixture.h"
#include "product/TavVoucherKinds.h"
#include "shell/FrmPrintPreview.h"
#include "shell/MainPrinting.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

const QStringList kFooterWords{QStringLiteral("单位:"), QStringLiteral("地址:"), QStringLiteral("电话:"),
                               QStringLiteral("打印:")};

class HostListPrintTest : public HostWindowFixture {
protected:
    void TearDown() override
    {
        SetSystemPrinterMaker({});
        TMainPrinting::SetPrintDialogRunner({});
        HostWindowFixture::TearDown();
    }
    // Hosts received today with long serial numbers; the list of all receipts shown.
    QStringList ReceiveAndShow(TFmMain& window, int count)
    {
        QStringList serials;
        for (int i = 1; i <= count; ++i) {
            serials << QStringLiteral("XZ500F2026A%1").arg(i, 3, 10, QLatin1Char('0'));
            Receive(window, QStringLiteral("RK-2026-%1").arg(i, 4, 10, QLatin1Char('0')), serials.last(),
                    [](TAdvHostInStorageElement& r) {
                        r.Record().Engine_model_Name = QStringLiteral("WD615.46G");
                        r.Record().Disposition = QStringLiteral("标准配置带空调和加长驾驶室");
                    });
        }
        Ref<IInterface> found;
        query<IOrvikAccountBookElement>(window.AccountBook())->GetSyntax(GUIDToString(TavKinds::HostInStorage), found);
        auto manager = std::dynamic_pointer_cast<THostInStorageManager>(found);
        EXPECT_TRUE(manager);
        manager->EnsureLoaded();
        auto items = manager->GetItems();
        for (int i = 0; items && i < items->Count(); ++i)
            if (auto list = query<IElement>(items->Get(i)); list && list->GetCaption() == QStringLiteral("所有主机入库单")) {
                EXPECT_EQ(window.OpenElement(items->Get(i)), S_OK);
            }
        QApplication::processEvents();
        return serials;
    }
    void PrintTo(const QString& file)
    {
        SetSystemPrinterMaker([file] { return NewPdfPrinter(file); });
    }
    static TFrmPrintPreview* Preview(TFmMain& window) { return window.findChild<TFrmPrintPreview*>(); }
    // The list of `count` hosts received today in the print preview.
    TFrmPrintPreview* PreviewOf(TFmMain& window, int count)
    {
        ReceiveAndShow(window, count);
        window.Action(QStringLiteral("acPrintPreview"))->trigger();
        return Preview(window);
    }
    // Each of `texts` printed exactly once in `file`, and no word of it over
    // the footer or off the sheet.
    static void ExpectEachOnceClearOfTheFooter(const QString& file, const QStringList& texts)
    {
        const QString all = Squeezed(PdfPageTexts(file, true).join(QString()));
        for (const QString& text : texts)
            EXPECT_EQ(all.count(Squeezed(text)), 1) << U(text);
        const QStringList wrong = PdfWordsOverFooterOrOffSheet(file, kFooterWords);
        EXPECT_TRUE(wrong.isEmpty()) << U(wrong.join('\n'));
    }
};

}  // namespace

TEST_F(HostListPrintTest, AListOfHostsPrintsOnA4PortraitWithNoValueCutAndNothingOverTheFooter)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    const QStringList serials = ReceiveAndShow(window, 45);
    ASSERT_EQ(Grid(window)->Model()->rowCount(), 45);
    const QString file = dir.filePath(QStringLiteral("receipts.pdf"));
    PrintTo(file);
    window.Action(QStringLiteral("acPrint"))->trigger();
    KeepSamplePdf(file, QStringLiteral("print-host-receipts-a4.pdf"));
    const QSizeF size = PdfPageSizeMM(file);
    EXPECT_NEAR(size.width(), 210, 1);
    EXPECT_NEAR(size.height(), 297, 1);
    const QStringList pages = PdfPageTexts(file, true);
    ASSERT_GE(pages.size(), 2);
    ExpectEachOnceClearOfTheFooter(file, serials);
    const QString all = Squeezed(pages.join(QString()));
    EXPECT_TRUE(all.contains(QStringLiteral("标准配置带空调和加长驾驶室")));
    const QString today = query<IOrvikAccountBookElement>(window.AccountBook())->GetOpNow().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_GE(all.count(today), 45) << "every date printed whole";
    // A list of hosts has no amount to total.
    EXPECT_FALSE(all.contains(QStringLiteral("金额大写")));
    window.CloseAccountBook();
}

// On A4 portrait the columns of the receipts fit what they hold: every
// serial number and date prints whole on one line at the table's size, and
// the column without any value (备注) takes no more than its caption.
TEST_F(HostListPrintTest, AListOfHostsFitsItsColumnsToWhatTheyHold)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    const QStringList serials = ReceiveAndShow(window, 45);
    const QString file = dir.filePath(QStringLiteral("fitted.pdf"));
    PrintTo(file);
    window.Action(QStringLiteral("acPrint"))->trigger();
    KeepSamplePdf(file, QStringLiteral("print-host-receipts-fitted.pdf"));
    const QList<TPdfWord> words = PdfWords(file);
    QHash<QString, QList<TPdfWord>> byText;
    for (const TPdfWord& w : words)
        byText[w.Text] << w;
    for (const QString& serial : serials)
        EXPECT_EQ(byText.value(serial).size(), 1) << U(serial) << " is not one whole word";
    const QString today = query<IOrvikAccountBookElement>(window.AccountBook())->GetOpNow().toString(QStringLiteral("yyyy-MM-dd"));
    const QList<TPdfWord> dates = byText.value(today);
    EXPECT_GE(dates.size(), 90) << "two whole dates a row";
    ASSERT_FALSE(dates.isEmpty());
    // The dates are printed at the size of the serial numbers beside them.
    EXPECT_GT(dates[0].Box.height(), 0.8 * byText.value(serials[0]).value(0).Box.height());
    // The empty last column: from its caption to the table's right edge no
    // more than the caption and its margins.
    ASSERT_FALSE(byText.value(QStringLiteral("备注")).isEmpty());
    const TPdfWord remark = byText.value(QStringLiteral("备注")).first();
    const double mm = 72 / 25.4;
    EXPECT_LT((210 - 15) * mm - remark.Box.left(), remark.Box.width() + 4 * mm);
    window.CloseAccountBook();
}

// A remarks paragraph of 1,500 words typed beside the preview prints whole:
// it goes on over further pages, split between its lines.
TEST_F(HostListPrintTest, ARemarksParagraphLongerThanAPagePrintsWhole)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto* preview = PreviewOf(window, 5);
    ASSERT_TRUE(preview && preview->isVisible());
    preview->Action(QStringLiteral("AcViewByDesignPrintLayer"))->trigger();
    auto* memo = preview->findChild<QPlainTextEdit*>(QStringLiteral("EExtComments"));
    ASSERT_TRUE(memo && memo->isVisible());
    QStringList words;
    for (int i = 1; i <= 1500; ++i)
        words << QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
    memo->setFocus();
    memo->insertPlainText(words.join(QLatin1Char(' ')));
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("BtApplyLayer")), Qt::LeftButton);
    EXPECT_GE(preview->PageCount(), 3);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-list-preview-long-remarks.png")));

    const QString file = dir.filePath(QStringLiteral("long-remarks.pdf"));
    PrintTo(file);
    TMainPrinting::SetPrintDialogRunner([](QPrinter& printer, QWidget*, int) {
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    KeepSamplePdf(file, QStringLiteral("print-host-receipts-long-remarks.pdf"));
    ASSERT_EQ(PdfPageCount(file), preview->PageCount());
    QHash<QString, int> printed;
    for (const TPdfWord& w : PdfWords(file))
        ++printed[w.Text];
    int whole = 0;
    for (const QString& word : words)
        whole += printed.value(word) == 1 ? 1 : 0;
    EXPECT_EQ(whole, 1500);
    const QStringList wrong = PdfWordsOverFooterOrOffSheet(file, kFooterWords);
    EXPECT_TRUE(wrong.isEmpty()) << U(wrong.join('\n'));
    window.CloseAccountBook();
}

TEST_F(HostListPrintTest, RemarksTypedBesideThePreviewThatDoNotFitGoOnToANewPage)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto* preview = PreviewOf(window, 20);
    ASSERT_TRUE(preview && preview->isVisible());
    const int before = preview->PageCount();
    preview->Action(QStringLiteral("AcViewByDesignPrintLayer"))->trigger();
    auto* memo = preview->findChild<QPlainTextEdit*>(QStringLiteral("EExtComments"));
    ASSERT_TRUE(memo && memo->isVisible());
    QStringList remarks;
    for (int i = 1; i <= 45; ++i)
        remarks << QStringLiteral("第%1条说明:本批主机已检验").arg(i);
    memo->setFocus();
    memo->insertPlainText(remarks.join(QLatin1Char('\n')));
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("BtApplyLayer")), Qt::LeftButton);
    EXPECT_GT(preview->PageCount(), before);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-list-preview-remarks.png")));

    const QString file = dir.filePath(QStringLiteral("remarks.pdf"));
    PrintTo(file);
    TMainPrinting::SetPrintDialogRunner([](QPrinter& printer, QWidget*, int) {
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    KeepSamplePdf(file, QStringLiteral("print-host-receipts-remarks.pdf"));
    const QStringList pages = PdfPageTexts(file, true);
    ASSERT_EQ(pages.size(), preview->PageCount());
    ExpectEachOnceClearOfTheFooter(file, remarks);
    window.CloseAccountBook();
}

TEST_F(HostListPrintTest, LandscapeChosenInThePrintDialogLaysThePreviewOutAgain)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto* preview = PreviewOf(window, 45);
    ASSERT_TRUE(preview);
    const int portraitPages = preview->PageCount();
    ASSERT_GE(portraitPages, 2);
    const QString file = dir.filePath(QStringLiteral("landscape.pdf"));
    PrintTo(file);
    QSizeF offered;
    TMainPrinting::SetPrintDialogRunner([&](QPrinter& printer, QWidget*, int) {
        offered = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    EXPECT_NEAR(offered.width(), 210, 1) << "the dialog opens on the preview's paper";
    // The preview now lies on landscape paper, and so do the printed pages.
    ASSERT_GT(preview->PageCount(), 0);
    EXPECT_EQ(preview->Document()->Page(0).Paper.Orientation, 1);
    // Laid out again across the wide page (how many pages that takes
    // depends on how the fitted columns wrap on each paper).
    const QSizeF laid = preview->Document()->Page(0).SizeMM();
    EXPECT_GT(laid.width(), laid.height());
    const QSizeF size = PdfPageSizeMM(file);
    EXPECT_NEAR(size.width(), 297, 1);
    EXPECT_NEAR(size.height(), 210, 1);
    EXPECT_EQ(PdfPageCount(file), preview->PageCount());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-list-preview-landscape.png")));
    window.CloseAccountBook();
}

TEST_F(HostListPrintTest, CustomPaperTypedAsABareNumberIsReadAsCentimetres)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto* preview = PreviewOf(window, 3);
    ASSERT_TRUE(preview);
    QString refused;
    WhenModalShown<TFmCommPageSetup>([&](TFmCommPageSetup* form) {
        auto* size = form->findChild<QComboBox*>(QStringLiteral("EPageSize"));
        size->setCurrentIndex(size->findText(QStringLiteral("自定义大小")));
        emit size->activated(size->currentIndex());
        auto* width = form->findChild<TMapsEdit*>(QStringLiteral("EPaperWidth"));
        auto* height = form->findChild<TMapsEdit*>(QStringLiteral("EPaperHight"));
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("abc"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        refused = program->Balloon()->Title();
        EXPECT_TRUE(form->isVisible()) << "a size that is no number keeps the dialog open";
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("page-setup-bare-number.png")));
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("25"));
        height->selectAll();
        QTest::keyClicks(height, QStringLiteral("14"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    });
    preview->Action(QStringLiteral("AcPageSet"))->trigger();
    EXPECT_EQ(refused, QStringLiteral("纸张大小"));
    ASSERT_GT(preview->PageCount(), 0);
    const QSizeF laid = preview->Document()->Page(0).SizeMM();
    EXPECT_EQ(laid, QSizeF(250, 140));
    window.CloseAccountBook();
}
