// The spreadsheet import of customers and link men on a real product book:
// the wizard driven as a user would (its pages, balloons and matching), the
// fixture workbook of tests/fixtures (Chinese texts, numbers, a date, a
// formula, a long text, an empty sheet, a sheet with no matching titles),
// files that are not workbooks, the preview's states and reasons, rows
// stored once (a customer name already used is refused, so a second import
// adds nothing), texts cut to their columns and rows all skipped told in the
// closing message, and 10,000 rows whose import stops without storing any.
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "basic/CustFolder.h"
#include "basic/FmCust.h"
#include "basic/FmCustBatchImportWizard.h"
#include "basic/FmLinkManBatchImportWizard.h"
#include "basic/ImportCustCollection.h"
#include "basic/ImprotCustElement.h"
#include "basic/LinkManFolder.h"
#include "basic/RegisterBookFixture.h"
#include "core/BalloonHint.h"
#include "grid/CellView.h"
#include "grid/ElementEdit.h"
#include "platform/TextCut.h"
#include "platform/XlsWorkbook.h"
#include "support/RecordingProgress.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

const QString kFixture = QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/import.xls");
const QString kKnownLinkMan = QStringLiteral("{8F1D7C2A-4B3E-4F5A-9C6D-1E2F3A4B5C6D}");

class BatchImportTest : public RegisterBookFixture {
protected:
    void TearDown() override
    {
        TTindarelProgam::SetProgressFactories({}, {});
        RegisterBookFixture::TearDown();
    }
    std::shared_ptr<TCustManager> Customers() { return Top<TCustManager>(TavRegisters::Customers); }
    std::shared_ptr<TLinkManManager> LinkMen() { return Top<TLinkManManager>(TavRegisters::LinkMen); }

    std::shared_ptr<TCustElement> StoreCustomer(const QString& name, int status = 0)
    {
        auto cust = std::dynamic_pointer_cast<TCustElement>(Customers()->CreateNewRecord());
        EXPECT_TRUE(cust);
        cust->Fields().CustomerName = name;
        cust->Fields().SerialCode = QStringLiteral("OLD");
        EXPECT_EQ(cust->Save(), S_OK);
        if (status != 0) {
            EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update ECust set Status=%1 where IID=%2")
                                                 .arg(status)
                                                 .arg(conn->GuidToSql(cust->GetIID()))),
                      S_OK);
        }
        return cust;
    }
    // A workbook the fixture script makes (its options say which), in a
    // folder of this case's own.
    QString MadeWorkbook(const QString& name, const QStringList& options)
    {
        const QString path = workbooks.filePath(name);
        const int made = QProcess::execute(QStringLiteral("python3"),
                                           QStringList{QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/make_import_xls.py")}
                                               << options << path);
        EXPECT_EQ(made, 0) << U(name);
        return made == 0 ? path : QString();
    }
    QTemporaryDir workbooks;
    QString BalloonTitle() { return program->Balloon()->Title(); }
    static void Next(TFmBatchImportWizard& wizard) { QTest::mouseClick(wizard.BtNext, Qt::LeftButton); }
    static void TypeFile(TFmBatchImportWizard& wizard, const QString& name)
    {
        wizard.EFileName->clear();
        QTest::keyClicks(wizard.EFileName, name);
    }
    static void ClickSheet(TFmBatchImportWizard& wizard, const QString& name)
    {
        const auto found = wizard.Esheets->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << U(name);
        const QRect rect = wizard.Esheets->visualItemRect(found[0]);
        QTest::mouseClick(wizard.Esheets->viewport(), Qt::LeftButton, {}, rect.center());
    }
    static QString Matched(TFmBatchImportWizard& wizard, int line)
    {
        auto* choice = qobject_cast<QComboBox*>(wizard.ValueListEditor1->cellWidget(line, 1));
        return choice ? choice->currentText() : QStringLiteral("<none>");
    }
    // Drives the wizard from the welcome page to the preview of a sheet.
    void ToPreview(TFmBatchImportWizard& wizard, const QString& sheet)
    {
        Next(wizard);
        TypeFile(wizard, kFixture);
        Next(wizard);
        ASSERT_EQ(wizard.CurrentPage(), 2);
        ClickSheet(wizard, sheet);
        Next(wizard);
        ASSERT_EQ(wizard.CurrentPage(), 3);
    }
    Ref<IInterface> PreviewRow(TFmBatchImportWizard& wizard, int row) { return wizard.CellView1->GetRowAt(row); }
    // Drives the customers' wizard over the sheet "客户" of `workbook` to the
    // preview (saved as `screenshot`) and on to the import, once the
    // register's import opens it.
    void ImportSheetOfCustomers(const QString& workbook, const QString& screenshot)
    {
        WhenDialogShown<TFmCustBatchImportWizard>([this, workbook, screenshot](TFmCustBatchImportWizard* wizard) {
            Next(*wizard);
            TypeFile(*wizard, workbook);
            Next(*wizard);
            ASSERT_EQ(wizard->CurrentPage(), 2) << U(BalloonTitle());
            ClickSheet(*wizard, QStringLiteral("客户"));
            Next(*wizard);
            ASSERT_EQ(wizard->CurrentPage(), 3);
            Next(*wizard);
            ASSERT_EQ(wizard->CurrentPage(), 4);
            EXPECT_TRUE(SaveScreenshot(*wizard, screenshot));
            Next(*wizard);
        });
    }
};

}  // namespace

TEST_F(BatchImportTest, CustomersOfTheFixtureAreImportedThroughTheWizardOnce)
{
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    StoreCustomer(QStringLiteral("老客户"), -1);  // disabled, still a used name
    const int before = CountRows(QStringLiteral("ECust"));
    auto listed = Customers()->GetPathFolderOP().ChildDocuments().GetItems();
    ASSERT_TRUE(listed);
    const int listedBefore = listed->Count();
    QTemporaryDir files;
    const QString notWorkbook = files.filePath(QStringLiteral("notes.xls"));
    {
        QFile f(notWorkbook);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
    }
    bool finished = false;
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("批量数据导入向导"));
        EXPECT_EQ(wizard->CurrentPage(), 0);
        EXPECT_FALSE(wizard->BtBack->isEnabled());
        EXPECT_EQ(wizard->BtNext->text(), QStringLiteral("下一步(&N)"));
        Next(*wizard);
        EXPECT_EQ(wizard->CurrentPage(), 1);
        EXPECT_TRUE(wizard->BtBack->isEnabled());
        // The file step: empty, missing, not a workbook; the page stays.
        struct Case {
            QString file, title;
        };
        const Case cases[] = {{QString(), QStringLiteral("请选择数据源文件")},
                              {files.filePath(QStringLiteral("missing.xls")), QStringLiteral("数据源文件不存在")},
                              {notWorkbook, QStringLiteral("无效的Excel文件")}};
        for (const Case& c : cases) {
            TypeFile(*wizard, c.file);
            Next(*wizard);
            EXPECT_EQ(wizard->CurrentPage(), 1) << U(c.file);
            EXPECT_EQ(BalloonTitle(), c.title) << U(c.file);
        }
        TypeFile(*wizard, kFixture);
        Next(*wizard);
        ASSERT_EQ(wizard->CurrentPage(), 2);
        ASSERT_EQ(wizard->Esheets->count(), 4);
        // No worksheet chosen: a balloon at the list.
        Next(*wizard);
        EXPECT_EQ(wizard->CurrentPage(), 2);
        EXPECT_EQ(BalloonTitle(), QStringLiteral("请选择工作表"));
        ClickSheet(*wizard, QStringLiteral("客户"));
        EXPECT_EQ(wizard->DBGrid1->rowCount(), 6);
        EXPECT_EQ(wizard->DBGrid1->columnCount(), 12);
        EXPECT_EQ(wizard->DBGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("客户名称"));
        EXPECT_EQ(wizard->DBGrid1->item(0, 3)->text(), QStringLiteral("13800138000"));
        Next(*wizard);
        ASSERT_EQ(wizard->CurrentPage(), 3);
        // Matching by title: 14 targets; "开户行" has no column of its own.
        ASSERT_EQ(wizard->ValueListEditor1->rowCount(), 14);
        EXPECT_EQ(wizard->ValueListEditor1->item(1, 0)->text(), QStringLiteral("客户名称"));
        EXPECT_EQ(Matched(*wizard, 1), QStringLiteral("客户名称"));
        EXPECT_EQ(Matched(*wizard, 8), QStringLiteral("期初应收"));
        EXPECT_EQ(Matched(*wizard, 9), QString());
        EXPECT_EQ(Matched(*wizard, 13), QStringLiteral("备注"));
        Next(*wizard);
        ASSERT_EQ(wizard->CurrentPage(), 4);
        EXPECT_EQ(wizard->BtNext->text(), QStringLiteral("完成(&F)"));
        // The preview: every sheet row with its state and reasons.
        ASSERT_EQ(wizard->CellView1->model()->rowCount(), 6);
        EXPECT_EQ(wizard->CellView1->model()->columnCount(), 14);
        struct Row {
            int row;
            int state;
            QString reason;
        };
        const Row rows[] = {{0, 2, QString()},
                            {1, 2, QString()},
                            {2, 3, QStringLiteral("客户名称不能为空")},
                            {3, 3, QStringLiteral("客户编号为空")},
                            {4, 2, QString()},  // the same new name as row 0: accepted here
                            {5, 3, QStringLiteral("客户名称重复")}};
        for (const Row& r : rows) {
            auto typed = query<ITypedElement>(PreviewRow(*wizard, r.row));
            auto element = query<IElement>(PreviewRow(*wizard, r.row));
            ASSERT_TRUE(typed && element) << r.row;
            EXPECT_EQ(typed->GetState(), r.state) << r.row;
            if (!r.reason.isEmpty()) {
                EXPECT_EQ(element->GetHint(), QStringLiteral("不能导入原因如下：\r\n") + r.reason) << r.row;
            }
        }
        auto first = query<IPriorityListItem>(PreviewRow(*wizard, 0));
        // "期初应收" is read but kept nowhere: an empty amount column.
        EXPECT_TRUE(first->GetValue(8).toString().isEmpty());
        EXPECT_EQ(first->GetValue(3).toString(), QStringLiteral("13800138000"));
        EXPECT_EQ(first->GetColumnFlags(8), CellBit::Money);
        EXPECT_TRUE(SaveScreenshot(*wizard, QStringLiteral("import-preview.png")));
        // Back and forth rebuilds the steps.
        QTest::mouseClick(wizard->BtBack, Qt::LeftButton);
        EXPECT_EQ(wizard->CurrentPage(), 3);
        Next(*wizard);
        EXPECT_EQ(wizard->CurrentPage(), 4);
        finished = true;
        Next(*wizard);
    });
    messages.clear();
    EXPECT_EQ(Customers()->ImportRecords(), S_OK);
    ASSERT_TRUE(finished);
    // 张三 and 王'五<b>%_ are stored; the second 张三 and the rejected rows are not.
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 2);
    EXPECT_EQ(CountRows(QStringLiteral("ECust where CustomerName='张三'")), 1);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Phone||'|'||Spokesman_Name||'|'||Cust_Type from ECust where "
                                              "CustomerName='张三'"))
                  .toString(),
              QStringLiteral("13800138000|张先生|0"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select length(Comments) from ECust where SerialCode='C002'")).toInt(), 1000);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last().text, QStringLiteral("导入完成:已导入2条记录,4条记录不能导入,已跳过。"));
    // The stored customers joined the folder's list.
    auto rows = Customers()->GetPathFolderOP().ChildDocuments().GetItems();
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->Count(), listedBefore + 2);

    // The customer dialog of an imported customer.
    auto imported = std::dynamic_pointer_cast<TCustElement>(rows->Get(rows->Count() - 1));
    ASSERT_TRUE(imported);
    auto editor = imported->GetEditor();
    auto* form = dynamic_cast<TFmCust*>(editor.get());
    ASSERT_TRUE(form);
    ASSERT_EQ(editor->ReadFrom(std::static_pointer_cast<IInterface>(imported)), S_OK);
    form->show();
    EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("import-customer-dialog.png")));
    form->close();

    // The same workbook again adds nothing: every name is used now.
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        ToPreview(*wizard, QStringLiteral("客户"));
        Next(*wizard);
        Next(*wizard);
    });
    EXPECT_EQ(Customers()->ImportRecords(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 2);
}

TEST_F(BatchImportTest, EmptyAndUnmatchedSheetsAndCancellingStoreNothing)
{
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const int before = CountRows(QStringLiteral("ECust"));
    for (const QString& sheet : {QStringLiteral("空表"), QStringLiteral("其他")}) {
        WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
            ToPreview(*wizard, sheet);
            for (int line = 0; line < wizard->ValueListEditor1->rowCount(); ++line)
                EXPECT_EQ(Matched(*wizard, line), QString()) << U(sheet) << line;
            Next(*wizard);
            ASSERT_EQ(wizard->CurrentPage(), 4);
            EXPECT_EQ(wizard->CellView1->model()->rowCount(), sheet == QStringLiteral("空表") ? 0 : 1);
            Next(*wizard);
        });
        EXPECT_EQ(Customers()->ImportRecords(), S_OK) << U(sheet);
        EXPECT_EQ(CountRows(QStringLiteral("ECust")), before) << U(sheet);
    }
    // Cancel asks first; "取消" in the question keeps the wizard open.
    int shownAfterNo = -1;
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        ToPreview(*wizard, QStringLiteral("客户"));
        Next(*wizard);
        answer = MsgBox::IdCancel;
        QTest::mouseClick(wizard->BtCancel, Qt::LeftButton);
        shownAfterNo = wizard->isVisible() ? 1 : 0;
        answer = MsgBox::IdOK;
        QTest::mouseClick(wizard->BtCancel, Qt::LeftButton);
    });
    messages.clear();
    EXPECT_EQ(Customers()->ImportRecords(), S_FALSE);
    EXPECT_EQ(shownAfterNo, 1);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, QStringLiteral("确认取消本次数据导入?"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("数据导入"));
    EXPECT_EQ(messages[0].flags, 33);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before);
}

TEST_F(BatchImportTest, LinkMenGetTheirOwnerAndTheirIIDFromTheSheet)
{
    ASSERT_EQ(LinkMen()->RefreshAndNotify(), S_OK);
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    auto owner = StoreCustomer(QStringLiteral("所属客户"));
    const int before = CountRows(QStringLiteral("ELinkMan"));
    auto run = [&](bool checkOwnerBalloon) {
        WhenDialogShown<TFmLinkManBatchImportWizard>([&, checkOwnerBalloon](TFmLinkManBatchImportWizard* wizard) {
            ToPreview(*wizard, QStringLiteral("联系人"));
            // "email" and "qq" match "EMail" and "QQ"; "iid" ticks the IID import.
            EXPECT_EQ(Matched(*wizard, 5), QStringLiteral("email"));
            EXPECT_EQ(Matched(*wizard, 4), QStringLiteral("qq"));
            EXPECT_TRUE(wizard->EImportIID->isChecked());
            EXPECT_FALSE(wizard->EIIDIndex->isHidden());
            EXPECT_EQ(wizard->EIIDIndex->currentText(), QStringLiteral("iid"));
            if (checkOwnerBalloon) {
                Next(*wizard);
                EXPECT_EQ(wizard->CurrentPage(), 3);
                EXPECT_EQ(BalloonTitle(), QStringLiteral("必录项"));
            }
            wizard->EOrganElement->SetElement(std::static_pointer_cast<IInterface>(owner));
            Next(*wizard);
            ASSERT_EQ(wizard->CurrentPage(), 4);
            EXPECT_EQ(wizard->CellView1->model()->columnCount(), 12);
            auto third = query<IElement>(PreviewRow(*wizard, 2));
            EXPECT_EQ(third->GetHint(), QStringLiteral("不能导入原因如下：\r\n联系人名称不能为空"));
            Next(*wizard);
        });
        EXPECT_EQ(LinkMen()->ImportRecords(), S_OK);
    };
    run(true);
    EXPECT_EQ(CountRows(QStringLiteral("ELinkMan")), before + 2);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select LinkName||'|'||Mobile||'|'||QQ||'|'||OrganType from ELinkMan "
                                              "where IID='%1'")
                                   .arg(kKnownLinkMan))
                  .toString(),
              QStringLiteral("赵六|13900139000|12345|103"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Organ_IID from ELinkMan where IID='%1'").arg(kKnownLinkMan)).toString(),
              GUIDToString(owner->GetIID()));
    // Again: the link man of the sheet's GUID is updated, the one without a
    // GUID is added once more.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update ELinkMan set LinkName='改过' where IID='%1'").arg(kKnownLinkMan)),
              S_OK);
    run(false);
    EXPECT_EQ(CountRows(QStringLiteral("ELinkMan")), before + 3);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select LinkName from ELinkMan where IID='%1'").arg(kKnownLinkMan)).toString(),
              QStringLiteral("赵六"));
}

// The damaged workbooks of tests/fixtures/mutated go through the wizard as a
// user takes them: each is read by the reader process; where the reader
// fails (freexl reads out of bounds on some, crashes on others) the wizard
// says "无效的Excel文件" and stays, and the program goes on. Nothing is stored.
// A reader that crashes, hangs or answers garbage gives the same message.
TEST_F(BatchImportTest, DamagedWorkbooksGiveTheNotAWorkbookMessageAndStoreNothing)
{
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const int before = CountRows(QStringLiteral("ECust"));
    const QDir corpus(QStringLiteral(TAV_SOURCE_DIR "/tests/fixtures/mutated"));
    QStringList files;
    for (const QString& name : corpus.entryList({QStringLiteral("mutated-*.xls")}, QDir::Files, QDir::Name))
        files << corpus.filePath(name);
    ASSERT_GE(files.size(), 40);
    // The files freexl reads out of bounds in-process (see make_mutated_xls.py).
    const QStringList outOfBounds{QStringLiteral("cfb_header-9"), QStringLiteral("cfb_header-18"),
                                  QStringLiteral("directory-4"), QStringLiteral("directory-59")};

    // A reader that crashes: the same message.
    QTemporaryDir stand;
    ASSERT_TRUE(stand.isValid());
    const QString crashing = stand.filePath(QStringLiteral("crashing-reader"));
    {
        QFile script(crashing);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nkill -SEGV $$\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    files << QStringLiteral("crash:") + kFixture;

    int refused = 0;
    int opened = 0;
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        Next(*wizard);
        for (const QString& entry : files) {
            const bool crash = entry.startsWith(QStringLiteral("crash:"));
            TXlsWorkbook::SetReaderProgram(crash ? crashing : QString());
            const QString file = crash ? entry.mid(6) : entry;
            if (wizard->CurrentPage() != 1)
                QTest::mouseClick(wizard->BtBack, Qt::LeftButton);
            if (wizard->CurrentPage() != 1)
                QTest::mouseClick(wizard->BtBack, Qt::LeftButton);
            ASSERT_EQ(wizard->CurrentPage(), 1) << U(file);
            program->Balloon()->Hide();
            TypeFile(*wizard, file);
            Next(*wizard);
            const bool knownBad = crash || std::any_of(outOfBounds.begin(), outOfBounds.end(), [&](const QString& n) {
                return file.endsWith(QLatin1Char('-') + n + QStringLiteral(".xls"));
            });
            if (wizard->CurrentPage() == 1) {
                EXPECT_EQ(BalloonTitle(), QStringLiteral("无效的Excel文件")) << U(file);
                ++refused;
                continue;
            }
            EXPECT_FALSE(knownBad) << "read in the wizard: " << U(file);
            ++opened;
            if (wizard->Esheets->count() == 0)
                continue;
            const QRect rect = wizard->Esheets->visualItemRect(wizard->Esheets->item(0));
            QTest::mouseClick(wizard->Esheets->viewport(), Qt::LeftButton, {}, rect.center());
            Next(*wizard);
            // The matching page, or the same balloon when the sheet cannot be read.
            if (wizard->CurrentPage() == 2) {
                EXPECT_EQ(BalloonTitle(), QStringLiteral("无效的Excel文件")) << U(file);
            }
        }
        TXlsWorkbook::SetReaderProgram(QString());
        answer = MsgBox::IdOK;
        QTest::mouseClick(wizard->BtCancel, Qt::LeftButton);
    });
    EXPECT_EQ(Customers()->ImportRecords(), S_FALSE);
    TXlsWorkbook::SetReaderProgram(QString());
    EXPECT_GT(refused, 10);
    EXPECT_GT(opened, 5);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before);
    // The program goes on: the fixture imports as before.
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        ToPreview(*wizard, QStringLiteral("客户"));
        Next(*wizard);
        Next(*wizard);
    });
    EXPECT_EQ(Customers()->ImportRecords(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 3);
}

// A valid workbook with long cells (one of 10,000 Chinese characters, two
// different ones of 8,000, split over records as Excel writes them) and a
// NUL inside a name and a remark imports as any workbook does: the remarks
// kept to their column's 1,000 characters, a NUL left out alone.
TEST_F(BatchImportTest, LongCellsAndANulCharacterImportAsAnyWorkbookDoes)
{
    const QString workbook = MadeWorkbook(QStringLiteral("import-long.xls"), {QStringLiteral("--long")});
    ASSERT_FALSE(workbook.isEmpty());
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const int before = CountRows(QStringLiteral("ECust"));
    bool previewed = false;
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        Next(*wizard);
        TypeFile(*wizard, workbook);
        Next(*wizard);
        ASSERT_EQ(wizard->CurrentPage(), 2) << U(BalloonTitle());
        ClickSheet(*wizard, QStringLiteral("客户"));
        ASSERT_EQ(wizard->DBGrid1->rowCount(), 4);
        Next(*wizard);
        ASSERT_EQ(wizard->CurrentPage(), 3);
        Next(*wizard);
        ASSERT_EQ(wizard->CurrentPage(), 4);
        EXPECT_TRUE(SaveScreenshot(*wizard, QStringLiteral("import-long-preview.png")));
        previewed = true;
        Next(*wizard);
    });
    EXPECT_EQ(Customers()->ImportRecords(), S_OK);
    ASSERT_TRUE(previewed);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 4);
    const auto remarksOf = [&](const QString& name) {
        return conn->QueryValue(QStringLiteral("select Comments from ECust where CustomerName=") + conn->QuotedStr(name)).toString();
    };
    EXPECT_EQ(remarksOf(QStringLiteral("万字客户")), QStringLiteral("长备注").repeated(334).left(1000));
    EXPECT_EQ(remarksOf(QStringLiteral("八千甲")), QStringLiteral("甲乙丙丁").repeated(250));
    EXPECT_EQ(remarksOf(QStringLiteral("八千子")), QStringLiteral("子丑寅卯").repeated(250));
    EXPECT_EQ(remarksOf(QStringLiteral("空字客户")), QStringLiteral("前后"));
}

// Texts longer than their columns are cut on a character boundary (U+20000,
// two UTF-16 units, standing across the name's 50 and the remarks' 1,000 goes
// whole), and the closing message says which targets were cut in how many
// rows.
TEST_F(BatchImportTest, TextsCutToTheirColumnsAreNamedInTheClosingMessage)
{
    const QString workbook = MadeWorkbook(QStringLiteral("import-cuts.xls"), {QStringLiteral("--cuts")});
    ASSERT_FALSE(workbook.isEmpty());
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const int before = CountRows(QStringLiteral("ECust"));
    ImportSheetOfCustomers(workbook, QStringLiteral("import-cuts-preview.png"));
    messages.clear();
    EXPECT_EQ(Customers()->ImportRecords(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 3);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("导入完成:已导入3条记录,0条记录不能导入,已跳过。\r\n"
                                                        "1条记录的客户名称超过50个字符,超出的部分已截去。\r\n"
                                                        "2条记录的备注超过1000个字符,超出的部分已截去。")));
    const auto columnOf = [&](const QString& column, const QString& code) {
        return conn->QueryValue(QStringLiteral("select %1 from ECust where SerialCode=%2").arg(column, conn->QuotedStr(code)))
            .toString();
    };
    const QString name = columnOf(QStringLiteral("CustomerName"), QStringLiteral("K001"));
    const QString remarks = columnOf(QStringLiteral("Comments"), QStringLiteral("K001"));
    EXPECT_EQ(U(name), U(QString(49, QChar(0x540D))));  // 名 x 49: the 50th unit was half of U+20000
    EXPECT_EQ(U(remarks), U(QString(999, QChar(0x6CE8))));  // 注 x 999
    for (const QString& text : {name, remarks}) {
        EXPECT_FALSE(text.contains(QLatin1Char('?')));
        EXPECT_FALSE(HoldsHalfCharacter(text));
    }
    EXPECT_EQ(columnOf(QStringLiteral("Comments"), QStringLiteral("K002")), QString(1000, QChar(0x5907)));
    EXPECT_EQ(columnOf(QStringLiteral("Comments"), QStringLiteral("K003")), QStringLiteral("短备注"));
}

// A customer whose name in the workbook reads as the reader's own mark of a
// string ("\x01\x02TAVSST5", the mark of the first customer's remarks of
// 9,000 characters, which the reader reads itself) is stored under the
// cell's own text, and the remarks under the first customer.
TEST_F(BatchImportTest, ANameThatReadsAsTheReadersMarkIsStoredAsItIs)
{
    const QString workbook = MadeWorkbook(QStringLiteral("import-marks.xls"), {QStringLiteral("--marks")});
    ASSERT_FALSE(workbook.isEmpty());
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const int before = CountRows(QStringLiteral("ECust"));
    ImportSheetOfCustomers(workbook, QStringLiteral("import-marks-preview.png"));
    EXPECT_EQ(Customers()->ImportRecords(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 2);
    const auto columnOf = [&](const QString& column, const QString& code) {
        return conn->QueryValue(QStringLiteral("select %1 from ECust where SerialCode=%2").arg(column, conn->QuotedStr(code)))
            .toString();
    };
    EXPECT_EQ(U(columnOf(QStringLiteral("CustomerName"), QStringLiteral("P2"))), U(QStringLiteral("\x01\x02TAVSST5")));
    EXPECT_EQ(U(columnOf(QStringLiteral("Comments"), QStringLiteral("P2"))), U(QStringLiteral("短备注")));
    EXPECT_EQ(U(columnOf(QStringLiteral("CustomerName"), QStringLiteral("P1"))), U(QStringLiteral("长备注客户")));
    EXPECT_EQ(columnOf(QStringLiteral("Comments"), QStringLiteral("P1")), QString(1000, QChar(0x5907)));  // 备 x 1,000
}

// The matching page does not mark "编号" (or the name) as required: a sheet
// whose column for it is left empty skips every row, and the closing message
// says why.
TEST_F(BatchImportTest, EveryRowSkippedForAnUnmatchedRequiredTargetIsExplained)
{
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const int before = CountRows(QStringLiteral("ECust"));
    struct Case {
        QList<int> cleared;  // the matching lines left without a sheet column
        QString why;
    };
    const Case cases[] = {
        {{0}, QStringLiteral("没有为目标字段“编号”选择源字段,所有记录都不能导入。")},
        {{0, 1}, QStringLiteral("没有为目标字段“编号”、“客户名称”选择源字段,所有记录都不能导入。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.why));
        WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
            ToPreview(*wizard, QStringLiteral("客户"));
            for (int line : c.cleared) {
                auto* choice = qobject_cast<QComboBox*>(wizard->ValueListEditor1->cellWidget(line, 1));
                ASSERT_TRUE(choice);
                choice->setFocus();
                QTest::keyClick(choice, Qt::Key_Home);
                EXPECT_EQ(Matched(*wizard, line), QString());
            }
            Next(*wizard);
            ASSERT_EQ(wizard->CurrentPage(), 4);
            Next(*wizard);
        });
        messages.clear();
        EXPECT_EQ(Customers()->ImportRecords(), S_OK);
        EXPECT_EQ(CountRows(QStringLiteral("ECust")), before);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(U(messages.last().text),
                  U(QStringLiteral("导入完成:已导入0条记录,6条记录不能导入,已跳过。\r\n") + c.why));
    }
    // With every target matched some rows are stored and no such line is said.
    WhenDialogShown<TFmCustBatchImportWizard>([&](TFmCustBatchImportWizard* wizard) {
        ToPreview(*wizard, QStringLiteral("客户"));
        Next(*wizard);
        Next(*wizard);
    });
    messages.clear();
    EXPECT_EQ(Customers()->ImportRecords(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 3);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("导入完成:已导入3条记录,3条记录不能导入,已跳过。")));
}

TEST_F(BatchImportTest, TenThousandRowsShowProgressAndAStopStoresNone)
{
    const QString big = MadeWorkbook(QStringLiteral("import-10000.xls"), {QStringLiteral("--rows"), QStringLiteral("10000")});
    ASSERT_FALSE(big.isEmpty());
    TXlsWorkbook workbook;
    ASSERT_TRUE(workbook.Open(big));
    TXlsSheet sheet;
    ASSERT_TRUE(workbook.ReadSheet(QStringLiteral("客户"), sheet));
    ASSERT_EQ(sheet.Rows.size(), 10000);
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const int before = CountRows(QStringLiteral("ECust"));
    const QList<int> mapping{0, 1, -1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    auto progress = std::make_shared<RecordingProgress>();
    TTindarelProgam::SetProgressFactories([progress] { return progress; }, {});

    // Stopped at the first report: nothing is stored.
    progress->stopAfterReports = 1;
    auto stopped = std::make_shared<TImportCustCollection>(std::static_pointer_cast<TTavDBPathFolder>(Customers()));
    stopped->ReadRows(sheet, mapping);
    EXPECT_EQ(stopped->ImportRows(), S_FALSE);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before);
    ASSERT_FALSE(progress->begun.isEmpty());
    EXPECT_EQ(progress->begun[0], QStringLiteral("导入客户目录"));
    ASSERT_FALSE(progress->texts.isEmpty());
    EXPECT_TRUE(progress->texts[0].startsWith(QStringLiteral("正在导入客户目录...批量客户"))) << U(progress->texts[0]);
    EXPECT_EQ(progress->depth, 0);
    stopped->ReleaseItems();

    // Not stopped: all of them, once.
    progress->stopAfterReports = -1;
    auto all = std::make_shared<TImportCustCollection>(std::static_pointer_cast<TTavDBPathFolder>(Customers()));
    all->ReadRows(sheet, mapping);
    EXPECT_EQ(all->ImportRows(), S_OK);
    EXPECT_EQ(all->StoredCount(), 10000);
    EXPECT_EQ(CountRows(QStringLiteral("ECust")), before + 10000);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Phone from ECust where CustomerName='批量客户09999'")).toString(),
              QStringLiteral("13800009999"));
    all->ReleaseItems();
}

TEST_F(BatchImportTest, NamesAlikeInTheirStoredCharactersAreImportedOnce)
{
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const QString stem = QString(TCustElement::TextWidth, QChar(0x5DE5));  // 工 x 50
    StoreCustomer(QString(TCustElement::TextWidth, QChar(0x519C)));       // 农 x 50
    TXlsSheet sheet;
    sheet.Titles = {QStringLiteral("编号"), QStringLiteral("客户名称")};
    sheet.Rows = {{QStringLiteral("C1"), QString(TCustElement::TextWidth, QChar(0x519C)) + QStringLiteral("一厂")},
                  {QStringLiteral("C2"), stem + QStringLiteral("甲")},
                  {QStringLiteral("C3"), stem + QStringLiteral("乙")}};
    auto collection = std::make_shared<TImportCustCollection>(std::static_pointer_cast<TTavDBPathFolder>(Customers()));
    QList<int> mapping(14, -1);
    mapping[0] = 0;
    mapping[1] = 1;
    collection->ReadRows(sheet, mapping);
    ASSERT_EQ(collection->GetItems()->Count(), 3);
    // The first row's name is, as stored, the name a customer already has.
    int column = -1;
    QString message;
    EXPECT_FALSE(query<IRow>(collection->GetItems()->Get(0))->Validate(column, message));
    EXPECT_EQ(message, QStringLiteral("客户名称重复"));
    ASSERT_EQ(collection->ImportRows(), S_OK);
    EXPECT_EQ(collection->StoredCount(), 1);
    EXPECT_EQ(CountRows(QStringLiteral("ECust where CustomerName=%1").arg(conn->QuotedStr(stem))), 1);
    EXPECT_EQ(CountRows(QStringLiteral("ECust where length(CustomerName)>%1").arg(TCustElement::TextWidth)), 0);
    collection->ReleaseItems();
}

// A name whose 50th unit is the first half of U+20000 is compared as the
// save stores it, without that character: it is the name of the customer
// stored as its first 49 characters, and never the name of one whose 50th
// character is the "?" that half would become in a statement.
TEST_F(BatchImportTest, ANameCutAcrossACharacterOutsideTheBasicPlaneIsComparedAsStored)
{
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    const QString wide = QString::fromUcs4(U"\U00020000");
    const int kept = TCustElement::TextWidth - 1;
    struct Case {
        QString code;
        QString name;    // the sheet's name: U+20000 over units 50 and 51
        QString stored;  // a customer stored before the import
        bool imported;
    };
    const Case cases[] = {
        {QStringLiteral("W1"), QString(kept, QChar(0x540D)) + wide + QStringLiteral("厂"), QString(kept, QChar(0x540D)), false},
        {QStringLiteral("W2"), QString(kept, QChar(0x7532)) + wide, QString(kept, QChar(0x7532)) + QLatin1Char('?'), true},
    };
    TXlsSheet sheet;
    sheet.Titles = {QStringLiteral("编号"), QStringLiteral("客户名称")};
    for (const Case& c : cases) {
        StoreCustomer(c.stored);
        sheet.Rows.append({c.code, c.name});
    }
    auto collection = std::make_shared<TImportCustCollection>(std::static_pointer_cast<TTavDBPathFolder>(Customers()));
    QList<int> mapping(14, -1);
    mapping[0] = 0;
    mapping[1] = 1;
    collection->ReadRows(sheet, mapping);
    ASSERT_EQ(collection->GetItems()->Count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < collection->GetItems()->Count(); ++i) {
        SCOPED_TRACE(U(cases[i].code));
        int column = -1;
        QString message;
        EXPECT_EQ(query<IRow>(collection->GetItems()->Get(i))->Validate(column, message), cases[i].imported) << U(message);
        if (!cases[i].imported) {
            EXPECT_EQ(U(message), U(QStringLiteral("客户名称重复")));
        }
    }
    ASSERT_EQ(collection->ImportRows(), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(U(c.code));
        const QString name =
            conn->QueryValue(QStringLiteral("select CustomerName from ECust where SerialCode=") + conn->QuotedStr(c.code)).toString();
        EXPECT_EQ(U(name), U(c.imported ? CutToLength(c.name, TCustElement::TextWidth) : QString()));
        EXPECT_EQ(name.size(), c.imported ? kept : 0);
        EXPECT_FALSE(HoldsHalfCharacter(name));
        EXPECT_EQ(CountRows(QStringLiteral("ECust where CustomerName=") + conn->QuotedStr(c.stored)), 1);
    }
    collection->ReleaseItems();
}

TEST_F(BatchImportTest, CandidateRowsOfferTheirImportTargetsAsARow)
{
    ASSERT_EQ(Customers()->RefreshAndNotify(), S_OK);
    TXlsSheet sheet;
    sheet.Titles = {QStringLiteral("编号"), QStringLiteral("客户名称"), QStringLiteral("备注")};
    sheet.Rows = {{QStringLiteral("C1"), QVariant(), QStringLiteral("说明")}};
    auto collection = std::make_shared<TImportCustCollection>(std::static_pointer_cast<TTavDBPathFolder>(Customers()));
    QList<int> mapping(14, -1);
    mapping[0] = 0;
    mapping[1] = 1;
    mapping[13] = 2;
    collection->ReadRows(sheet, mapping);
    ASSERT_EQ(collection->GetItems()->Count(), 1);
    auto element = collection->GetItems()->Get(0);
    auto row = query<IRow>(element);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->GetColumnCount(), 14);
    EXPECT_EQ(row->GetColumnCaption(12), QStringLiteral("图释路径"));
    EXPECT_EQ(row->GetValue(13).toString(), QStringLiteral("说明"));
    EXPECT_TRUE(row->GetIID().isNull());
    int column = -1;
    QString message;
    EXPECT_FALSE(row->Validate(column, message));
    EXPECT_EQ(message, QStringLiteral("客户名称不能为空"));
    // A Null value leaves the field; a text fills it and the row passes.
    row->SetValue(1, QVariant());
    EXPECT_TRUE(row->GetValue(1).toString().isEmpty());
    row->SetValue(1, QStringLiteral("新客户"));
    EXPECT_TRUE(row->Validate(column, message)) << U(message);
    auto typed = query<ITypedElement>(element);
    EXPECT_EQ(typed->GetTypeIID(), QUuid(QStringLiteral("{AF850B60-8BAB-4F5E-A7A1-DF9AC63F97EE}")));
    auto store = query<IRWELement>(element);
    ASSERT_TRUE(store);
    EXPECT_EQ(collection->GetTypeName(), QStringLiteral("数据过滤"));
    EXPECT_EQ(store->Save(), S_OK);
    EXPECT_FALSE(row->GetIID().isNull());
    EXPECT_EQ(CountRows(QStringLiteral("ECust where CustomerName='新客户' and Comments='说明'")), 1);
    collection->ReleaseItems();
}
