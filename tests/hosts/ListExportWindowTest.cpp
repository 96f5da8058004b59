// A list of the real main window exported and printed as a clerk does it:
// "导出至Excel" past the file-size limit tells what happened in Chinese with
// the system's words and exports nothing; a list titled with a long search
// is proposed a workbook name the file system takes; a list without rows
// names its columns in its workbooks, its text export and its printout, as
// its grid does.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>

#include "grid/CellsetOp.h"
#include "grid/FmExportToExcel.h"
#include "hosts/HostPayMoneyManager.h"
#include "hosts/HostWindowFixture.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "shell/MainPrinting.h"
#include "support/CaughtWorkbooks.h"
#include "support/CommandBarSteps.h"
#include "support/FileSizeLimit.h"
#include "support/PdfText.h"
#include "support/TestText.h"
#include "support/ToldInChinese.h"
#include "support/WhenModal.h"
#include "support/WindowSteps.h"
#include "support/XlsxRead.h"

namespace {

class ListExportWindowTest : public HostWindowFixture {
protected:
    void TearDown() override
    {
        SetSystemPrinterMaker({});
        HostWindowFixture::TearDown();
    }
    // The column captions the shown list's grid shows.
    static QStringList GridCaptions(TFmMain& window)
    {
        QStringList captions;
        TCellView* grid = Grid(window);
        auto* model = grid ? grid->Model() : nullptr;
        for (int column = 0; model && column < model->columnCount(); ++column)
            captions << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        return captions;
    }
    // The texts of each row of the first worksheet of a spreadsheet XML file.
    static QList<QStringList> XmlSheetRows(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << U(file);
        QXmlStreamReader xml(&f);
        QList<QStringList> rows;
        int sheets = 0;
        while (!xml.atEnd() && sheets < 2) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("Worksheet"))
                ++sheets;
            else if (xml.name() == QLatin1String("Row") && sheets == 1)
                rows.append(QStringList());
            else if (xml.name() == QLatin1String("Data") && sheets == 1 && !rows.isEmpty())
                rows.last() << xml.readElementText();
        }
        EXPECT_FALSE(xml.hasError()) << U(xml.errorString());
        return rows;
    }
    // The shown list saved as spreadsheet XML through its grid's menu and
    // the export wizard, into `folder`: the file the wizard proposed.
    static QString SaveAsXmlFromTheGrid(TFmMain& window, const QString& folder)
    {
        QString proposed;
        WhenModalShown<TFmExportToExcel>([&](TFmExportToExcel* wizard) {
            proposed = wizard->EFileName->text();
            wizard->EFilePath->setText(folder + QLatin1Char('/'));
            wizard->BtNext->click();
        });
        RightClickAndChoose(Grid(window)->viewport(), QPoint(20, 10), QStringLiteral("保存为Excel Xml电子表格(&S)"));
        QApplication::processEvents();
        return proposed;
    }
};

}  // namespace

// "导出至Excel" of a list whose workbook passes the file-size limit (its
// signal taken as the program takes it): the clerk is told, in Chinese first
// with the system's words after, that the workbook was not written; nothing
// is opened and nothing is left in the documents folder.
TEST_F(ListExportWindowTest, TheExcelCommandPastTheFileSizeLimitIsToldInChineseAndExportsNothing)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    for (int i = 1; i <= 3; ++i)
        Receive(window, QStringLiteral("X-%1").arg(i), QStringLiteral("XZ500F2026L%1").arg(i));
    const QString documents = dir.filePath(QStringLiteral("文档"));
    TCaughtWorkbooks workbooks(documents);
    workbooks.opens = true;
    ASSERT_TRUE(ShowThisMonthsReceipts(window));
    messages.clear();
    {
        TFileSizeLimit limit(2048);
        ClickCommandBarButton(window, QStringLiteral("导出至Excel"));
        QApplication::processEvents();
    }
    EXPECT_TRUE(workbooks.opened.isEmpty());
    EXPECT_TRUE(QDir(documents).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(messages.size(), 1) << U(messages.join('\n'));
    const QStringList lines = messages[0].split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("不能创建该文件"),
                                            QDir(documents).filePath(QStringLiteral("本月主机入库单.xlsx"))}))
        << U(messages[0]);
    EXPECT_TRUE(ToldInChinese(lines.mid(2).join(QStringLiteral("\r\n")), FileSizeHead(), EFBIG));
    window.CloseAccountBook();
}

// A quick search of 5,000 characters titles the list it finds with them;
// "导出至Excel" and the export wizard propose names the file system takes
// (at most 255 bytes, the suffix kept), and the workbooks are saved under them.
TEST_F(ListExportWindowTest, AListTitledWithALongSearchIsProposedWorkbookNamesThatFit)
{
    QString word;
    for (int i = 0; i < 5000; ++i)
        word += QChar(char16_t(0x4E00 + i % 500));
    // A customer whose name holds the word, filed in the customers' folder.
    OnBookFile([&](ISqlDataConn& conn) {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      conn.InsertSql(QStringLiteral("ECust"), {QStringLiteral("CustomerName"), QStringLiteral("PathIID")},
                                     {conn.QuotedStr(QStringLiteral("客户") + word), conn.GuidToSql(TavRegisters::Customers)})),
                  S_OK)
            << U(conn.GetLastError());
    });
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    const QString documents = dir.filePath(QStringLiteral("文档"));
    TCaughtWorkbooks workbooks(documents);
    workbooks.opens = true;
    QLineEdit* box = window.SearchBox();
    box->setFocus();
    box->setText(word);
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    auto shown = query<IElement>(Current(window));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->GetCaption().contains(word)) << "the search titles the list it found";
    ASSERT_EQ(Grid(window)->Model()->rowCount(), 1);

    messages.clear();
    ClickCommandBarButton(window, QStringLiteral("导出至Excel"));
    QApplication::processEvents();
    ASSERT_EQ(workbooks.opened.size(), 1) << U(messages.join('\n'));
    const QFileInfo workbook(workbooks.opened[0]);
    EXPECT_EQ(workbook.absolutePath(), QDir(documents).absolutePath());
    EXPECT_LE(QFile::encodeName(workbook.fileName()).size(), 255);
    EXPECT_TRUE(workbook.fileName().endsWith(QStringLiteral(".xlsx"))) << U(workbook.fileName());
    EXPECT_TRUE(workbook.fileName().startsWith(shown->GetCaption().left(20))) << U(workbook.fileName());
    EXPECT_TRUE(workbook.exists());
    EXPECT_EQ(XlsxTexts(ReadXlsx(workbook.filePath()).Sheets.value(0)).size(), 2);

    // The wizard's proposal fits as well, and saves.
    const QString folder = dir.filePath(QStringLiteral("导出"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString proposed = SaveAsXmlFromTheGrid(window, folder);
    EXPECT_LE(QFile::encodeName(proposed).size(), 255) << U(proposed);
    EXPECT_TRUE(proposed.startsWith(QStringLiteral("导出-"))) << U(proposed);
    EXPECT_TRUE(proposed.endsWith(QStringLiteral(".XML"))) << U(proposed);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{proposed}) << U(messages.join('\n'));
    EXPECT_EQ(XmlSheetRows(QDir(folder).filePath(proposed)).size(), 2);
    window.CloseAccountBook();
}

// A list without rows names its columns: its workbook, its spreadsheet XML,
// its CSV text and its printout each carry every caption its grid shows.
TEST_F(ListExportWindowTest, AnEmptyListsExportsAndPrintoutCarryTheCaptionsItsGridShows)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto list = ListOfKind<THostPayMoneyManager>(window, TavKinds::HostPayMoney, QStringLiteral("所有主机付款单"));
    ASSERT_TRUE(list);
    ASSERT_EQ(window.OpenElement(list), S_OK);
    QApplication::processEvents();
    ASSERT_EQ(Grid(window)->Model()->rowCount(), 0);
    const QStringList captions = GridCaptions(window);
    ASSERT_GE(captions.size(), 5) << U(captions.join(' '));
    EXPECT_TRUE(captions.contains(QStringLiteral("单据编号"))) << U(captions.join(' '));

    // "导出至Excel": the header row alone.
    const QString documents = dir.filePath(QStringLiteral("文档"));
    TCaughtWorkbooks workbooks(documents);
    workbooks.opens = true;
    ClickCommandBarButton(window, QStringLiteral("导出至Excel"));
    QApplication::processEvents();
    ASSERT_EQ(workbooks.opened.size(), 1) << U(messages.join('\n'));
    EXPECT_EQ(XlsxTexts(ReadXlsx(workbooks.opened[0]).Sheets.value(0)), QList<QStringList>{captions});

    // "保存为Excel Xml电子表格" from the grid's menu.
    const QString folder = dir.filePath(QStringLiteral("导出"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString xml = SaveAsXmlFromTheGrid(window, folder);
    EXPECT_EQ(XmlSheetRows(QDir(folder).filePath(xml)), QList<QStringList>{captions});

    // The CSV text.
    auto* table = dynamic_cast<TCellsetOP*>(query<ITextAble>(list).get());
    ASSERT_TRUE(table);
    const QString csv = dir.filePath(QStringLiteral("付款单.csv"));
    ASSERT_EQ(table->ExportToFile(csv, TExportKind::Csv, nullptr), S_OK);
    QFile text(csv);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(text.readAll()).remove(QChar(0xFEFF)), captions.join(QLatin1Char(',')) + QStringLiteral("\r\n"));

    // "打印": every caption on the page.
    const QString pdf = dir.filePath(QStringLiteral("付款单.pdf"));
    SetSystemPrinterMaker([pdf] { return NewPdfPrinter(pdf); });
    window.Action(QStringLiteral("acPrint"))->trigger();
    const QString printed = Squeezed(PdfPageTexts(pdf, true).join(QString()));
    for (const QString& caption : captions)
        EXPECT_TRUE(printed.contains(Squeezed(caption))) << U(caption) << " in " << U(printed);
    window.CloseAccountBook();
}
