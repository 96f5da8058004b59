// Bad input to the receipt into storage: empty and over-long fields in the
// form, a paste with nothing on the clipboard, two programs voiding the same
// receipt, and a program killed in the middle of its save batch.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "data/SQLVoucherOP.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostInStorageConvert.h"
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
