// The main window's print commands on a real product book: a list of the
// book previewed on the page "Preview" with the book's footer, printed from
// there to a PDF printer, the window kept open while the preview shows, and
// the plain answer when no printer is installed.
#include <QApplication>
#include <QDir>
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
#include "support/PdfText.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/TestHome.h"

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

}  // namespace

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
