// The texts a first day's user reads in the main window: counts in the
// status bar that agree, the preview's zoom, copied HTML, columns wide
// enough for their captions and names, Chinese file dialogs, options, export
// and calculator, the command line's answer, and a logout that keeps
// nothing the last user typed.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QStyle>
#include <QTreeView>

#include "core/ChineseUi.h"
#include "core/DateRanges.h"
#include "data/FmOption.h"
#include "data/SQLVoucherOP.h"
#include "grid/AdvDrawGrid.h"
#include "grid/FmExportToExcel.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/HostWindowFixture.h"
#include "product/FmTavAccount.h"
#include "product/TavAuthority.h"
#include "product/TavStartUp.h"
#include "shell/FmCalculator.h"
#include "shell/FrmPrintPreview.h"
#include "shell/MainCommands.h"
#include "support/AnswerLogin.h"
#include "support/BrowserSteps.h"
#include "support/FileDialogSteps.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WaitFor.h"
#include "support/WindowSteps.h"

namespace {

// Each test opens the book in its own main window, drives it by actions, clicks and keys, and
// reads the words back from the widgets, the clipboard or a dialog. Where a test needs data, the
// helper first receives one host and shows the month's list, so the expected counts are those of a
// single row. Handlers for dialogs are set up before the step that opens the dialog; they copy
// what they see into the test's locals and close the form, and the test judges the copies
// afterwards. The printer maker and the shell opener are set outside the window and would outlast
// a test, so the fixture empties both when it ends.
class FirstDayTextsTest : public HostWindowFixture {
protected:
    void TearDown() override
    {
        SetSystemPrinterMaker({});
        TMainCommands::SetShellOpener({});
        HostWindowFixture::TearDown();
    }
    // A received host and this month's receipts shown.
    void ReceiveAndShowList(TFmMain& window, const QString& serial)
    {
        Receive(window, QStringLiteral("T-1"), serial);
        // A failed assertion here leaves only this helper, not the test that called it, so a
        // caller that depends on the list still has to check it, as the row count of 1 does in the
        // first test.
        ASSERT_TRUE(ShowThisMonthsReceipts(window));
    }
};

}  // namespace

TEST_F(FirstDayTextsTest, CountsZoomAndCopiedHtmlReadRight)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    ReceiveAndShowList(window, QStringLiteral("XZ500F2026A"));
    TCellView* grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    // The status bar's count and the list's agree.
    grid->clearSelection();
    EXPECT_TRUE(window.StatusText().endsWith(QStringLiteral("共 1 条"))) << U(window.StatusText());
    // Read while no row is selected: once a row is clicked the same text turns into a position,
    // "第1条/共1条".
    EXPECT_FALSE(window.MessageText().contains(QStringLiteral("共 0"))) << U(window.MessageText());

    // Copied rows carry their style as written: "100%", not "100%%".
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(0, 0)).center());
    EXPECT_EQ(window.MessageText(), QStringLiteral("第1条/共1条"));
    window.Action(QStringLiteral("acCopy"))->trigger();
    const QString html = QApplication::clipboard()->mimeData()->html();
    // The serial shows that the clipboard really holds the copied row; an empty HTML text would
    // pass the "%%" check below.
    EXPECT_TRUE(html.contains(QStringLiteral("XZ500F2026A"))) << U(html.left(300));
    EXPECT_TRUE(html.contains(QStringLiteral("line-height: 100%;"))) << U(html.left(600));
    EXPECT_FALSE(html.contains(QStringLiteral("%%"))) << U(html.left(600));

    // The preview's zoom reads as a percentage.
    window.Action(QStringLiteral("acPrintPreview"))->trigger();
    auto* preview = window.findChild<TFrmPrintPreview*>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->ZoomBox()->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(preview->ZoomBox()->itemText(0), QStringLiteral("50%"));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("preview-zoom.png")));
    window.CloseAccountBook();
}

TEST_F(FirstDayTextsTest, ColumnsAreWideEnoughForTheirCaptionsAndTheRightsNames)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    ReceiveAndShowList(window, QStringLiteral("R-1"));
    TCellView* grid = Grid(window);
    const QFontMetrics header = grid->horizontalHeader()->fontMetrics();
    for (int c = 0; c < grid->Model()->columnCount(); ++c) {
        // A hidden column reports a width of 0 and would fail against any caption.
        if (grid->isColumnHidden(c))
            continue;
        const QString caption = grid->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GE(grid->columnWidth(c), header.horizontalAdvance(caption)) << U(caption);
    }

    // The rights grid of a user: every operation's name fits its column.
    Ref<IInterface> users;
    window.AccountBook()->GetSyntax(GUIDToString(TavRights::Accounts), users);
    ASSERT_EQ(window.OpenElement(users), S_OK);
    QApplication::processEvents();
    // The grid is fetched again because the window now shows the users' list instead of the
    // receipts.
    grid = Grid(window);
    ASSERT_GE(grid->Model()->rowCount(), 1);
    QStringList cut;
    // This runs only when "acEditByself" below opens the dialog; `cut` is filled by reference and
    // judged after the form has closed.
    WhenDialogShown<TFmTavAccount>([&](TFmTavAccount* form) {
        TAdvDrawGrid* rights = form->DrawGrid1;
        const QFontMetrics metrics(rights->font());
        // Room for the check box beside the name: the style's indicator plus 12 pixels. With an
        // indicator of 13 pixels, a name 48 wide needs a column of at least 73.
        const int box = rights->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 12;
        // Row 0 and column 0 are left out. DataRowCount() is itself the last row visited, while
        // ColCount() is one past the last column.
        for (int row = 1; row <= rights->DataRowCount(); ++row)
            for (int col = 1; col < rights->ColCount(); ++col) {
                const QString name = rights->GetCheckCaption(col, row);
                // A cell without a caption has no name to fit and is skipped; names too wide are
                // gathered, so one failure lists them all.
                if (!name.isEmpty() && rights->ColWidths(col) < metrics.horizontalAdvance(name) + box)
                    cut << name;
            }
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("user-rights-grid.png")));
        form->reject();
    });
    // The administrator's card, then "编辑" (Ctrl+E) opens the dialog.
    OpenRow(*grid, 0);
    QApplication::processEvents();
    // The row must have opened as an editable element before the edit action is triggered on it.
    ASSERT_TRUE(query<IEditable>(Current(window)));
    window.Action(QStringLiteral("acEditByself"))->trigger();
    EXPECT_TRUE(cut.isEmpty()) << U(cut.join(' '));
    window.CloseAccountBook();
}

TEST_F(FirstDayTextsTest, FileDialogOptionsExportCalculatorAndCommandLineSpeakChinese)
{
    // Installed before the window and its dialogs are made, and kept until Remove() below.
    ASSERT_TRUE(TChineseUi::Install()) << "Qt's Chinese translations are needed";
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    ReceiveAndShowList(window, QStringLiteral("C-1"));

    // Printing without a printer: the file dialog names types and dates in Chinese.
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // This folder gives the dialog's list a row with a type and a date to read. mkpath also
    // succeeds when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(documents + QStringLiteral("/旧单据")));
    QStringList types, dates;
    const QString pdf = dir.filePath(QStringLiteral("入库单.pdf"));
    TFileDialogSeen seen;
    WhenFileAsked(pdf, seen, [&](QFileDialog* dialog) {
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(view);
        // Qt's file dialog fills its list in the background, so the rows may not be there when the
        // dialog appears.
        WaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; });
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            // In Qt's file system model column 2 is the type and column 3 the date of change.
            types << view->model()->index(r, 2, view->rootIndex()).data().toString();
            dates << view->model()->index(r, 3, view->rootIndex()).data().toString();
        }
        EXPECT_TRUE(SaveScreenshot(*dialog, QStringLiteral("print-to-pdf-dialog-chinese.png")));
    });
    window.Action(QStringLiteral("acPrint"))->trigger();
    ASSERT_TRUE(seen.Shown);
    EXPECT_TRUE(types.contains(QStringLiteral("文件夹"))) << U(types.join(' '));
    EXPECT_FALSE(types.contains(QStringLiteral("Folder")));
    ASSERT_FALSE(dates.isEmpty());
    // Takes "2026-03-05 09:07" but not "2026/3/5 9:07": fixed order, leading zeros and no seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$")).match(dates[0]).hasMatch())
        << U(dates.join(' '));
    // The path given to the dialog must have become a readable PDF, not just been accepted.
    EXPECT_GE(PdfPageCount(pdf), 1);

    // 选项 names what stands in for the Windows registry.
    QString where;
    WhenDialogShown<TFmOption>([&](TFmOption* form) {
        where = form->RegistryChoice()->text();
        form->reject();
    });
    window.Action(QStringLiteral("acOption"))->trigger();
    EXPECT_TRUE(where.contains(QStringLiteral("用户设置文件"))) << U(where);

    // The export wizard names the desktop's programs, not Windows ones.
    QStringList choices;
    WhenDialogShown<TFmExportToExcel>([&](TFmExportToExcel* wizard) {
        choices << wizard->ELoc->text() << wizard->ESaveAndOpen->text();
        wizard->reject();
    });
    RightClickAndChoose(Grid(window)->viewport(), QPoint(20, 10), QStringLiteral("保存为Excel Xml电子表格(&S)"));
    // The wizard's handler adds exactly two texts, so the size proves it ran; an empty list would
    // pass both checks below.
    ASSERT_EQ(choices.size(), 2);
    EXPECT_FALSE(choices.join(' ').contains(QStringLiteral("资源管理器"))) << U(choices.join(' '));
    EXPECT_FALSE(choices.join(' ').contains(QStringLiteral("Microsoft"))) << U(choices.join(' '));

    // Without a calculator on the desktop the program's own one opens.
    TMainCommands::SetShellOpener([](const QString&) { return false; });
    window.Action(QStringLiteral("AcCalc"))->trigger();
    auto* calculator = window.findChild<TFmCalculator*>();
    ASSERT_TRUE(calculator && calculator->isVisible());
    EXPECT_EQ(calculator->windowTitle(), QStringLiteral("计算器"));
    QTest::keyClicks(calculator->EExpression, QStringLiteral("1200*3+500"));
    QTest::keyClick(calculator->EExpression, Qt::Key_Return);
    // 1200*3 is 3600, plus 500 is 4100, shown without decimals.
    EXPECT_EQ(calculator->EResult->text(), QStringLiteral("= 4100"));
    EXPECT_TRUE(SaveScreenshot(*calculator, QStringLiteral("calculator.png")));
    calculator->close();
    window.CloseAccountBook();
    // From here on Qt's translations are gone, so the Chinese answers below must be the program's
    // own.
    TChineseUi::Remove();

    // The command line answers in Chinese.
    QString made;
    // 0 is the result for a book that was made; `made` receives the sentence for the user.
    EXPECT_EQ(TTavStartUp::CreateBook(TTavStartUp::ParseArguments({QStringLiteral("--new-book"), dir.filePath(QStringLiteral("新.tav"))}), made), 0);
    EXPECT_TRUE(made.contains(QStringLiteral("已建立"))) << U(made);
    // An unknown option is reported by the parsing alone, before any book is created.
    EXPECT_TRUE(TTavStartUp::ParseArguments({QStringLiteral("--what")}).Error.contains(QStringLiteral("无法识别的选项")));
}

TEST_F(FirstDayTextsTest, AfterLogoutTheNextUserDoesNotSeeWhatTheLastOneTyped)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    ASSERT_TRUE(box);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("XZ500"));
    // Makes sure the keys reached the box; otherwise its being empty after the logout would prove
    // nothing.
    ASSERT_EQ(box->text(), QStringLiteral("XZ500"));
    // The answer is arranged before the action that asks for the login.
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    window.Action(QStringLiteral("acLoginAsOther"))->trigger();
    QApplication::processEvents();
    // An open book shows that the new login went through. The window and its search box are still
    // the same objects, so the box has to have been emptied.
    ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    EXPECT_TRUE(box->text().isEmpty()) << U(box->text());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("after-logout.png")));
    window.CloseAccountBook();
}
