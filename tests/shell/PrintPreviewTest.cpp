// The window's print commands and the page "Preview" offscreen: a list
// printed into the preview with thumbnails and zoom, its options frame,
// printing from the preview by page range to a PDF printer, page setup,
// closing, batch printing of list rows, and the answers without a printer.
#include <QAction>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "grid/CellSetTestSupport.h"
#include "grid/FmCommPageSetup.h"
#include "shell/FrmPrintPreview.h"
#include "shell/MainPrinting.h"
#include "support/FileDialogSteps.h"
#include "support/PdfText.h"
#include "support/RecordingProgress.h"
#include "support/TestViewWindow.h"

namespace {

// A list page as batch printing sees it.
class TRowsPage : public TInterfacedObject, public virtual IViewPage, public virtual IViewPage2 {
public:
    // The tests fill both lists directly. The page hands out these same objects, so rows added
    // later are seen by the next batch printing.
    Ref<TInterfaceList> all = std::make_shared<TInterfaceList>();
    Ref<TInterfaceList> selected = std::make_shared<TInterfaceList>();
    bool IsFocused() override { return false; }
    void Clear() override {}
    void SetParentControl(QWidget*) override {}
    int SetData(const QVariant&) override { return 0; }
    Ref<IInterface> GetFocusedItem() override { return selected->First(); }
    Ref<IInterfaceList> GetAllItems() override { return all; }
    Ref<IInterfaceList> GetSelectedItems() override { return selected; }
};

class PrintPreviewTest : public CellSetFixture {
protected:
    void SetUp() override
    {
        CellSetFixture::SetUp();
        window = std::make_shared<TTestViewWindow>();
        stack.resize(900, 600);
        // The empty widget takes index 0 as the main page and the preview gets index 1. The host's
        // functions below rely on this order.
        stack.addWidget(new QWidget(&stack));
        preview = new TFrmPrintPreview(&stack);
        stack.addWidget(preview);
        TPrintingHost host;
        // Reads the member at the time of the call, so a test can set its page after SetUp.
        host.ShownPage = [this] { return shown; };
        host.ShowPreviewPage = [this](bool on) { stack.setCurrentIndex(on ? 1 : 0); };
        host.IsPreviewShown = [this] { return stack.currentIndex() == 1; };
        host.SetCaption = [this](const QString& text) { caption = text; };
        host.RestoreCaption = [this] { caption = QStringLiteral("主窗口"); };
        host.RunPageCommand = [this](const QUuid& command) { pageCommands << command; };
        printing = new TMainPrinting(preview, window, std::move(host));
        stack.show();
    }
    void TearDown() override
    {
        // Both hooks are static and may hold lambdas that capture this fixture or a test's local
        // variables, so they are emptied before the next test.
        SetSystemPrinterMaker({});
        TMainPrinting::SetPrintDialogRunner({});
        CellSetFixture::TearDown();
    }
    // The names are padded to three digits, so row 7 is called "行007"; the row's number is also
    // its amount.
    Ref<TKeyedList> ListOf(int rows)
    {
        QList<Ref<TTestListRow>> list;
        for (int i = 1; i <= rows; ++i)
            list << std::make_shared<TTestListRow>(QStringLiteral("行%1").arg(i, 3, 10, QLatin1Char('0')),
                                                   QVariant::fromValue(Currency::FromInt(i)), i);
        return MakeList(list);
    }
    // Direct printouts go to numbered PDF files.
    void UsePdfPrinters()
    {
        // The count rises with each printer made, not with each document printed. A printer that
        // is made and then not used takes a number too, which the batch test has to allow for.
        SetSystemPrinterMaker([this] { return NewPdfPrinter(dir.filePath(QStringLiteral("out%1.pdf").arg(++printouts))); });
    }
    // The answer stays in force until it is replaced, so it serves any later print dialog as well.
    // The bounds are passed on for a page range and ignored otherwise.
    void AnswerPrintDialog(QPrinter::PrintRange range, int from = 0, int to = 0)
    {
        TMainPrinting::SetPrintDialogRunner([this, range, from, to](QPrinter& printer, QWidget*, int maxPage) {
            dialogMax = maxPage;
            printer.setPrintRange(range);
            if (range == QPrinter::PageRange)
                printer.setFromTo(from, to);
            // True stands for the user's OK.
            return true;
        });
    }
    QString Out(int n) { return dir.filePath(QStringLiteral("out%1.pdf").arg(n)); }

    Ref<TTestViewWindow> window;
    QStackedWidget stack;
    TFrmPrintPreview* preview = nullptr;
    TMainPrinting* printing = nullptr;
    Ref<IViewPage> shown;
    QString caption;
    QList<QUuid> pageCommands;
    int printouts = 0;
    // A value no dialog passes, so it shows that none was asked yet.
    int dialogMax = -1;
};

}  // namespace

TEST_F(PrintPreviewTest, AListIsPrintedIntoThePreviewWithThumbnails)
{
    // A hundred rows give at least three pages, which the choice of the third thumbnail needs.
    auto list = ListOf(100);
    window->route->Add(list);
    printing->PrintPreview();
    EXPECT_EQ(stack.currentIndex(), 1);
    EXPECT_EQ(caption, QStringLiteral("测试列表(预览)"));
    const int pages = preview->PageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(preview->PreviewWidget()->pageCount(), pages);
    EXPECT_EQ(preview->Thumbnails()->count(), pages);
    EXPECT_EQ(window->message, QStringLiteral("共计%1页").arg(pages));
    EXPECT_EQ(preview->CurrentPage(), 1);
    // The view opens on the top of the first page, where its title is.
    auto* view = preview->PreviewWidget()->findChild<QGraphicsView*>();
    ASSERT_TRUE(view);
    // The pages are the scene's items without a parent, in no promised order, so the loop keeps
    // the one with the smallest y: the first page.
    QRectF firstPage;
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem() && (firstPage.isNull() || item->pos().y() < firstPage.top()))
            firstPage = item->sceneBoundingRect();
    // The part of the scene now visible, in scene coordinates. A point just below the page's upper
    // edge has to lie in it; a view opened on the middle of the page would fail this.
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    EXPECT_TRUE(shown.contains(QPointF(shown.center().x(), firstPage.top() + 1)))
        << shown.top() << " " << firstPage.top();
    // A thumbnail chosen shows its page.
    preview->Thumbnails()->setCurrentRow(2);
    // List rows count from zero and pages from one, so row 2 is page 3.
    EXPECT_EQ(preview->CurrentPage(), 3);
    preview->Thumbnails()->setCurrentRow(0);
    EXPECT_FALSE(preview->IsLayerPanelShown());
    // Lets pending layout and paint events run, so that the picture shows the finished window.
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(stack.grab().save(folder + QStringLiteral("/print-preview.png")));

    // Closing shows the main page and the window's own caption.
    printing->ClosePreview();
    EXPECT_EQ(stack.currentIndex(), 0);
    EXPECT_EQ(caption, QStringLiteral("主窗口"));
}

TEST_F(PrintPreviewTest, ZoomBoxAndDoubleClicks)
{
    window->route->Add(ListOf(10));
    printing->PrintPreview();
    QComboBox* zoom = preview->ZoomBox();
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100%"));
    QStringList items;
    for (int i = 0; i < zoom->count(); ++i)
        items << zoom->itemText(i);
    EXPECT_EQ(items, (QStringList{"50%", "100%", "150%", "200%", QStringLiteral("页宽"), QStringLiteral("页高"),
                                  QStringLiteral("整页")}));
    zoom->setCurrentIndex(3);
    // Changing the index from code does not send textActivated, which Qt keeps for the user's
    // choice, so the test sends it itself.
    emit zoom->textActivated(zoom->currentText());
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 2.0);
    zoom->setCurrentIndex(0);
    emit zoom->textActivated(zoom->currentText());
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), 0.5);
    preview->SetZoomText(QStringLiteral("页宽"));
    EXPECT_EQ(preview->PreviewWidget()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    preview->SetZoomText(QStringLiteral("页高"));
    // QPrintPreviewWidget has no mode for the page height, so there is no zoomMode to compare, and
    // the test just asks for a plausible factor.
    EXPECT_GT(preview->ZoomFactor(), 0.05);

    // "整页" and back by double clicks, from "100%" only.
    preview->SetZoomText(QStringLiteral("100%"));
    // A scroll area gets its mouse events through its viewport, so the double clicks have to go
    // there and not to the view.
    QWidget* pages = preview->PreviewWidget()->findChild<QGraphicsView*>()->viewport();
    QTest::mouseDClick(pages, Qt::LeftButton, {}, pages->rect().center());
    EXPECT_EQ(zoom->currentText(), QStringLiteral("整页"));
    EXPECT_EQ(preview->PreviewWidget()->zoomMode(), QPrintPreviewWidget::FitInView);
    QTest::mouseDClick(pages, Qt::LeftButton, {}, pages->rect().center());
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100%"));
    // The command leads to the same state as the double click, and the zoom box follows it.
    preview->Action(QStringLiteral("AcWholePage"))->trigger();
    EXPECT_EQ(zoom->currentText(), QStringLiteral("整页"));

    // An arrow key in the zoom box hands the focus to the pages.
    zoom->setFocus();
    // In an ordinary combo box this key would act on the entries; here the focus moves on and the
    // chosen zoom stays.
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_FALSE(zoom->hasFocus());
    EXPECT_EQ(zoom->currentText(), QStringLiteral("整页"));
}

TEST_F(PrintPreviewTest, TheOptionsFrameBesideThePreviewChangesThePrintout)
{
    auto list = ListOf(5);
    window->route->Add(list);
    printing->PrintPreview();
    // Checking the action is what opens the options panel, and the matching call at the end closes
    // it again.
    preview->Action(QStringLiteral("AcViewByDesignPrintLayer"))->setChecked(true);
    ASSERT_TRUE(preview->IsLayerPanelShown());
    auto* caption = preview->LayerHost()->findChild<QLineEdit*>(QStringLiteral("EPrintCaption"));
    ASSERT_TRUE(caption);
    QTest::keyClicks(caption, QStringLiteral("Layer Title"));
    QTest::mouseClick(preview->findChild<QPushButton*>(QStringLiteral("BtApplyLayer")), Qt::LeftButton);
    // Applying writes the title to the list itself, not just to the pages on the screen, so later
    // printouts of the list use it too.
    EXPECT_EQ(query<IPrintAble>(list)->GetPrintCaption(), QStringLiteral("Layer Title"));
    // The pages shown are printed anew: print them from the preview.
    UsePdfPrinters();
    AnswerPrintDialog(QPrinter::AllPages);
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    // The text is compared without its blanks, hence "LayerTitle". value(0) yields an empty text
    // if the file has no page, so the check fails without a crash.
    const QString first = Squeezed(PdfPageTexts(Out(1), true).value(0));
    EXPECT_TRUE(first.startsWith(QStringLiteral("LayerTitle"))) << first.toStdString() << PdfPageCount(Out(1)) << " " << printouts;
    preview->Action(QStringLiteral("AcViewByDesignPrintLayer"))->setChecked(false);
    EXPECT_FALSE(preview->IsLayerPanelShown());
}

TEST_F(PrintPreviewTest, PrintingFromThePreviewTakesTheDialogsRange)
{
    // At least four pages are needed: 2 and 3 for the range and 4 for the selection.
    window->route->Add(ListOf(120));
    printing->PrintPreview();
    const int pages = preview->PageCount();
    ASSERT_GE(pages, 4);
    UsePdfPrinters();
    AnswerPrintDialog(QPrinter::PageRange, 2, 3);
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    // The dialog is told the number of pages as the upper limit of a range.
    EXPECT_EQ(dialogMax, pages);
    const QStringList printed = PdfPageTexts(Out(1));
    ASSERT_EQ(printed.size(), 2);
    // Prints the whole preview into a second file as the measure for the others. Its list counts
    // from zero, so the range from 2 to 3 has to match the entries 1 and 2.
    const QStringList shown = PdfPageTexts([&] {
        AnswerPrintDialog(QPrinter::AllPages);
        preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
        return Out(2);
    }());
    ASSERT_EQ(shown.size(), pages);
    EXPECT_EQ(printed[0], shown[1]);
    EXPECT_EQ(printed[1], shown[2]);
    // "Selection" prints the page in view.
    preview->SetCurrentPage(4);
    AnswerPrintDialog(QPrinter::Selection);
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    // The third printer made in this test, hence the third file. Page 4 in view is entry 3 of the
    // full printout.
    const QStringList one = PdfPageTexts(Out(3));
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0], shown[3]);
    KeepSamplePdf(Out(2), QStringLiteral("print-preview-all-pages.pdf"));
}

TEST_F(PrintPreviewTest, WithoutAPrinterPrintingGoesToAPdfFileTheUserNames)
{
    // A maker that returns no printer plays a computer on which none is installed.
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    window->route->Add(ListOf(3));
    // Direct printing asks for the file; a cancelled dialog prints nothing.
    TFileDialogSeen seen;
    // The answer has to be arranged before Print(), because the file dialog is modal and the call
    // does not return until it is closed.
    WhenFileAsked(QString(), seen);
    printing->Print();
    EXPECT_TRUE(seen.Shown);
    // Cancelling is the user's choice and not an error, so no message may appear.
    EXPECT_TRUE(messages.isEmpty());
    const QString named = dir.filePath(QStringLiteral("三行.pdf"));
    WhenFileAsked(named, seen);
    printing->Print();
    EXPECT_EQ(seen.Title, QStringLiteral("没有安装打印机 - 打印到 PDF 文件"));
    EXPECT_EQ(PdfPageCount(named), 1);
    EXPECT_TRUE(Squeezed(PdfPageTexts(named, true).value(0)).contains(QStringLiteral("行001")));
    // The preview works, and its "打印..." offers the platform's PDF printer
    // in the print dialog, which names the file.
    printing->PrintPreview();
    EXPECT_EQ(preview->PageCount(), 1);
    QString offered;
    const QString fromPreview = dir.filePath(QStringLiteral("预览.pdf"));
    // Plays a user who changes the file in the dialog: it notes the name offered, then sets
    // another one. The printout has to land in the file set here.
    TMainPrinting::SetPrintDialogRunner([&](QPrinter& printer, QWidget*, int) {
        offered = printer.outputFileName();
        printer.setOutputFileName(fromPreview);
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });
    preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
    EXPECT_TRUE(offered.endsWith(QStringLiteral(".pdf"))) << offered.toStdString();
    EXPECT_EQ(PdfPageCount(fromPreview), 1);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PrintPreviewTest, PageSetupOfAListLaysThePreviewOutAgain)
{
    window->route->Add(ListOf(3));
    printing->PrintPreview();
    EXPECT_EQ(preview->Document()->Page(0).SizeMM(), QSizeF(210, 297));
    // Arranged before the action is triggered, because the form is modal and trigger() does not
    // return until the form is closed.
    WhenModalShown<TFmCommPageSetup>([](TFmCommPageSetup* form) {
        auto* landscape = form->findChild<QRadioButton*>(QStringLiteral("ELandscape"));
        // Clicks near the left edge, on the button's round mark; the middle of a wide radio button
        // can lie beyond the area that reacts to clicks.
        QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(6, landscape->height() / 2));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    });
    preview->Action(QStringLiteral("AcPageSet"))->trigger();
    ASSERT_EQ(preview->PageCount(), 1);
    // Width and height have changed places, from 210 x 297 to 297 x 210, without the preview being
    // opened again.
    EXPECT_EQ(preview->Document()->Page(0).SizeMM(), QSizeF(297, 210));
    // Direct printing uses the same paper.
    UsePdfPrinters();
    // This way does not go through the preview, so the landscape paper has to come from the list's
    // own setup.
    printing->Print();
    const QSizeF size = PdfPageSizeMM(Out(1));
    // A PDF measures its pages in points of about 0.35 mm, so the size read back may differ
    // slightly from 297.
    EXPECT_NEAR(size.width(), 297, 0.6);
}

TEST_F(PrintPreviewTest, PagesThatPrintThemselvesGetTheCommands)
{
    // An element that is no printable: the shown page runs the commands.
    window->route->Add(std::make_shared<TTestListRow>(QStringLiteral("单据"), QVariant()));
    printing->Print();
    printing->PrintPreview();
    printing->PageSetup();
    // One command for each of the three calls, in the order of the calls.
    EXPECT_EQ(pageCommands, (QList<QUuid>{ViewCmd::CmdPrint, ViewCmd::CmdPrintPreview, ViewCmd::CmdPageSetup}));
    // The page shows its own preview, so the stack must stay on the main page.
    EXPECT_EQ(stack.currentIndex(), 0);
}

TEST_F(PrintPreviewTest, BatchPrintingPrintsTheChosenRowsOneByOne)
{
    auto page = std::make_shared<TRowsPage>();
    // Rows 1, 2, 4 and 5 are small lists that can print, each with a text of its own so that its
    // file can be recognised; row 3 is a plain row that cannot.
    for (int i = 1; i <= 5; ++i) {
        if (i == 3)
            page->all->Add(std::make_shared<TTestListRow>(QStringLiteral("不可打印"), QVariant()));
        else
            page->all->Add(MakeList({std::make_shared<TTestListRow>(QStringLiteral("清单%1的行").arg(i), QVariant())},
                                    QStringLiteral("Batch%1").arg(i)));
    }
    shown = page;
    printing->BatchPrint();  // nothing selected: nothing printed
    UsePdfPrinters();
    // Row 1 is selected but lies outside the range chosen next. The range counts over all rows of
    // the page, so rows 2 to 4 are taken and not the selection.
    page->selected->Add(page->all->Get(0));
    AnswerPrintDialog(QPrinter::PageRange, 2, 4);
    printing->BatchPrint();
    // All five rows count for the limit, including the one that cannot print.
    EXPECT_EQ(dialogMax, 5);
    // Rows 2 and 4 print (row 3 cannot); one printer checked first, then one per row.
    EXPECT_EQ(printouts, 3);
    // The first file belongs to the printer made for the check, so row 2 is in the second file and
    // row 4 in the third.
    EXPECT_TRUE(Squeezed(PdfPageTexts(Out(2)).join(QString())).contains(QStringLiteral("清单2的行")));
    EXPECT_TRUE(Squeezed(PdfPageTexts(Out(3)).join(QString())).contains(QStringLiteral("清单4的行")));
    // A range that begins after the last row prints nothing.
    AnswerPrintDialog(QPrinter::PageRange, 7, 9);
    printing->BatchPrint();
    EXPECT_EQ(printouts, 4);  // the printer checked, no row printed

    // The progress counts every row; a stop ends the batch.
    auto progress = std::make_shared<RecordingProgress>();
    QList<Ref<IInterface>> rows;
    for (int i = 0; i < 5; ++i)
        rows << page->all->Get(i);
    // Called directly, without a dialog, so all five rows are taken.
    printing->PrintRows(rows, progress);
    EXPECT_EQ(progress->begun, QStringList{QStringLiteral("批量打印")});
    EXPECT_TRUE(progress->calls.contains(QStringLiteral("pos 4/5")));
    // Row 3 is passed over without a report of its own but keeps its number, so the next row is
    // reported as 4 of 5 and not as 3.
    EXPECT_FALSE(progress->calls.contains(QStringLiteral("pos 3/5")));
    EXPECT_EQ(progress->depth, 0);
    const int before = printouts;
    auto stopping = std::make_shared<RecordingProgress>();
    // Becomes true as soon as the first row has its printer, so the stop arrives in the middle of
    // that row: it is finished, and row 2 gets no printer.
    stopping->stopWhen = [&] { return printouts > before; };
    printing->PrintRows(rows, stopping);
    EXPECT_EQ(printouts, before + 1);  // the row being printed is finished
    // The task is ended after a stop as well; otherwise the progress would stay open.
    EXPECT_EQ(stopping->depth, 0);
}
