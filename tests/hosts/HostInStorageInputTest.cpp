// Bad input to the receipt into storage: empty and over-long fields in the
// form, a paste with nothing on the clipboard, two programs voiding the same
// receipt, a place, provider or model another desk deleted while the form
// was open, and a program killed in the middle of its save batch.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <tuple>

#include <sqlite3.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "data/LinkManInterfaces.h"
#include "data/SQLVoucherOP.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostInStorageConvert.h"
#include "support/OtherProgram.h"
#include "support/TestText.h"
#include "hosts/HostBookFixture.h"

namespace {

class HostInStorageInputTest : public HostBookFixture {};

TEST_F(HostInStorageInputTest, EmptyFieldsAreRefusedOneByOne)
{
    struct Case {
        const char* what;
        std::function<void(TFmHostInStorage&)> clear;
        QString title, text;
    };
    const QString required = QStringLiteral("必录项");
    const Case cases[] = {
        {"model", [](TFmHostInStorage& f) { f.ModelBox()->setCurrentIndex(-1); }, required,
         QStringLiteral("[主机型号]不能为空。\r\n点击 主机型号... 标签按钮可进行选择输入。")},
        {"serial", [](TFmHostInStorage& f) { f.SerialBox()->setText(QStringLiteral("   ")); }, required,
         QStringLiteral("[主机号]不能为空。")},
        {"sale place", [](TFmHostInStorage& f) { f.SalePlaceBox()->setCurrentIndex(-1); },
         QStringLiteral("停放地点 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项项为必填项")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto receipt = NewReceipt(QStringLiteral("N1"));
        TFmHostInStorage form(nullptr);
        ASSERT_EQ(form.ReadFromElement(receipt), S_OK);
        form.show();
        c.clear(form);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_EQ(form.LastCheckTitle(), c.title);
        EXPECT_EQ(form.LastCheckText(), c.text) << U(form.LastCheckText());
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 0);
}

// Desk B fills a new receipt with a sale place, a provider and a model
// added since the login; while his form is open desk A deletes one of them
// (nothing stands on it yet); B's 确定 stores nothing and tells him which
// register's row is gone, so no list or stock report shows a host at a
// place, of a provider or of a model that does not exist.
TEST_F(HostInStorageInputTest, AReceiptNamingARowAnotherDeskDeletedWhileTheFormWasOpenIsNotStored)
{
    auto other = TOtherProgram::Open(dir.filePath(QStringLiteral("registers.tav")));
    ASSERT_TRUE(other && other->book);
    const struct {
        const char* gone;  // the register as the refusal names it
        const char* table;
    } cases[] = {{"销售网点", "ESalePlace"}, {"供货商", "EProvider"}, {"主机型号", "EModel"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gone);
        const QString tag = QString::number(++n);
        const QUuid place = NewGUID(), maker = NewGUID(), type = NewGUID();
        for (const auto& [table, column, id, name] :
             {std::tuple{"ESalePlace", "SalePlaceName", place, QStringLiteral("天津分店") + tag},
              std::tuple{"EProvider", "ProviderName", maker, QStringLiteral("测试供货商") + tag},
              std::tuple{"EModel", "ModelName", type, QStringLiteral("XZ") + tag}})
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QString::fromLatin1(table),
                                                                      {QStringLiteral("IID"), QString::fromLatin1(column)},
                                                                      {conn->GuidToSql(id), conn->QuotedStr(name)})),
                      S_OK);
        const QString table = QString::fromLatin1(c.table);
        const QUuid goneRow = table == QStringLiteral("ESalePlace") ? place : table == QStringLiteral("EProvider") ? maker : type;
        const QString serial = QStringLiteral("D") + tag;
        auto receipt = std::make_shared<TAdvHostInStorageElement>();
        receipt->SetAccountBook(book);
        receipt->InitNew();
        HResult deleted = E_FAIL;
        bool filled = false;
        messages.clear();
        WhenDialogShown<TFmHostInStorage>([&](TFmHostInStorage* form) {
            filled = true;
            form->NumberBox()->setText(QStringLiteral("R-D") + tag);
            form->ProviderBox()->setCurrentIndex(form->ProviderBox()->findData(maker));
            form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(type));
            form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(place));
            form->SerialBox()->setText(serial);
            EXPECT_EQ(form->SalePlaceBox()->ChosenIID(), place);
            EXPECT_EQ(form->ProviderBox()->ChosenIID(), maker);
            EXPECT_EQ(form->ModelBox()->ChosenIID(), type);
            // Desk A deletes the row while B's form is open.
            Ref<IInterface> row = table == QStringLiteral("EModel") ? Ref<IInterface>(other->book->GetModel(goneRow))
                                                                     : other->book->GetOrgan(goneRow, table == QStringLiteral("ESalePlace")
                                                                                                          ? OrganTypeCode::SalePlace
                                                                                                          : OrganTypeCode::Provider);
            auto able = query<IDelAble>(row);
            ASSERT_TRUE(able);
            deleted = able->Delete(true);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            // A form that stays open on the refusal is closed by the clerk.
            if (form->isVisible())
                form->reject();
        });
        bool another = false;
        const HResult saved = receipt->EditAndSave(another, receipt->GetEditor());
        EXPECT_TRUE(filled);
        EXPECT_EQ(deleted, S_OK) << U(other->conn->GetLastError());
        EXPECT_NE(saved, S_OK);
        const TMessageRecord told = messages.value(0);
        EXPECT_EQ(U(told.text), U(QStringLiteral("该单据所选的%1已被删除,单据没有保存。\r\n\r\n请重新选择%1。").arg(QString::fromUtf8(c.gone))));
        EXPECT_EQ(U(told.caption), U(QStringLiteral("数据无效")));
        EXPECT_EQ(CountRows(QStringLiteral("V_HostInStorage where Host_serial_number=") + conn->QuotedStr(serial)), 0);
        EXPECT_EQ(CountRows(QStringLiteral("CHostObject where Host_serial_number=") + conn->QuotedStr(serial)), 0);
        EXPECT_EQ(CountRows(table + QStringLiteral(" where IID=") + conn->GuidToSql(goneRow)), 0);
    }
}

// The paste keys that reach a text box.
class TPasteKeyCounter : public QObject {
public:
    int pastes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            ++pastes;
        return false;
    }
};

// Ctrl+V (or Shift+Insert) in the comments box while the clipboard holds
// nothing never reaches the box (where Qt 6.4.2 crashes on it) and changes
// nothing; with text on the clipboard it pastes as before, the paste guard
// inserting the text it read (the key never reaches the box, which would
// ask the clipboard's owner again).
TEST_F(HostInStorageInputTest, APasteWithAnEmptyClipboardLeavesTheCommentsAsTheyWere)
{
    TFmHostInStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(NewReceipt(QStringLiteral("P1"))), S_OK);
    form.show();
    auto* comments = form.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(comments);
    TPasteKeyCounter reached;
    comments->installEventFilter(&reached);
    comments->setFocus();
    comments->setPlainText(QStringLiteral("到货"));
    comments->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(comments, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(comments, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(reached.pastes, 0);
    EXPECT_EQ(comments->toPlainText(), QStringLiteral("到货"));

    QGuiApplication::clipboard()->setText(QStringLiteral(",外观完好"));
    QTest::keyClick(comments, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(reached.pastes, 0);
    EXPECT_EQ(comments->toPlainText(), QStringLiteral("到货,外观完好"));
    QGuiApplication::clipboard()->clear();
    comments->removeEventFilter(&reached);
}

TEST_F(HostInStorageInputTest, OverLongTextsAreCutToTheColumnsAndTheEngineNumberIsCheckedOnEdit)
{
    auto receipt = NewReceipt(QString());
    receipt->SetSN(QString());
    TFmHostInStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(receipt), S_OK);
    form.show();
    const QString longText(250, QLatin1Char('9'));
    QTest::keyClicks(form.SerialBox(), longText);
    QTest::keyClicks(form.NumberBox(), longText);
    EXPECT_EQ(form.SerialBox()->text().size(), 200);
    EXPECT_EQ(form.NumberBox()->text().size(), 200);
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.LastCheckText().isEmpty()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(receipt), S_OK);
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select length(Host_serial_number) from CHostObject")).toInt(), 200);

    // Editing: an engine number over ten characters is refused.
    TFmHostInStorage edit(nullptr);
    ASSERT_EQ(edit.ReadFromElement(receipt), S_OK);
    bool shown = false;
    WhenDialogShown<TFmHostInStorage>([&shown](TFmHostInStorage* form) {
        shown = true;
        EXPECT_FALSE(form->SerialBox()->isEnabled());
        form->EngineSerialBox()->setText(QStringLiteral("12345678901"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(form->LastCheckTitle(), QStringLiteral("字符超长"));
        EXPECT_EQ(form->LastCheckText(), QStringLiteral("发动机号 长度不能超过10个字符。\r\n\r\n"));
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    EXPECT_EQ(edit.EditModal(), 0);
    EXPECT_TRUE(shown);
}

TEST_F(HostInStorageInputTest, TwoProgramsVoidingTheSameReceiptVoidItOnce)
{
    auto receipt = NewReceipt(QStringLiteral("P1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    THostInStorageConvert convert(book);
    auto first = std::dynamic_pointer_cast<THostInStorageElement>(convert.CreateVoucher(receipt->GetIID()));
    auto second = std::dynamic_pointer_cast<THostInStorageElement>(convert.CreateVoucher(receipt->GetIID()));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->GetStatus(), 0);
    EXPECT_EQ(first->GetSQLVoucherOP().InValid(true), S_OK);
    EXPECT_NE(second->GetSQLVoucherOP().InValid(true), S_OK) << "the second program read the receipt before the first voided it";
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostInStorage")).toInt(), -5);
    EXPECT_EQ(CountRows(QStringLiteral("LInvalidLog")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 0);
    first->SetAccountBook(nullptr);
    second->SetAccountBook(nullptr);
}

TEST_F(HostInStorageInputTest, AProgramKilledInItsSaveBatchLeavesNothingBehind)
{
    auto receipt = NewReceipt(QStringLiteral("K1"));
    receipt->NewIID();
    const QByteArray batch = (QStringLiteral("BEGIN IMMEDIATE;") + receipt->GetInsertSql()).toUtf8();
    const QByteArray file = dir.filePath(QStringLiteral("registers.tav")).toUtf8();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another program: it writes the host and the receipt, then dies
        // before it commits.
        sqlite3* db = nullptr;
        if (sqlite3_open(file.constData(), &db) != SQLITE_OK
            || sqlite3_exec(db, batch.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(2);
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the other program failed before its batch: " << status;
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostInStorage")), 0);
    // The book is not left locked: the same host can be received now.
    auto again = NewReceipt(QStringLiteral("K1"));
    EXPECT_EQ(again->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 1);
}

} // namespace
