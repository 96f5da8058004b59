// A dealer sets up a new book: one bank, one business unit, one sale place
// and one capital account are entered through their dialogs the way a user
// does (required fields first left empty), found again through their
// registers' lists, and their dialogs and cards kept as screenshots.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "basic/BankFolder.h"
#include "basic/CapitalAccountCollection.h"
#include "basic/CapitalAccountElement.h"
#include "basic/FmBank.h"
#include "basic/FmCapitalAccount.h"
#include "basic/FmRefOrgan.h"
#include "basic/FmSalePlace.h"
#include "basic/RefOrganFolder.h"
#include "basic/RegisterBookFixture.h"
#include "basic/RegisterTestSteps.h"
#include "basic/SalePlaceFolder.h"
#include "core/BalloonHint.h"
#include "product/RegisterElementInterfaces.h"
#include "support/Screenshot.h"
#include "support/TypeText.h"

namespace {

// Each test takes one register of the book with Top, queues a handler with WhenDialogShown, and
// only then asks the register for a new record. The handler runs while that dialog is open: it
// tries OK with required fields empty, fills them in, and closes the dialog, which lets the
// creating call return. After that the test reads the new row from the register's cell set, looks
// the record up through the book by its IID, and renders its card. The handler has to be queued
// before the record is asked for, because the result of that call depends on how the dialog was
// closed.
class NewBookRegistersTest : public RegisterBookFixture {
protected:
    // The card of a record as the HTML page shows it, kept as a screenshot.
    static QString ShowCard(IInterface* element, const QString& picture)
    {
        // The element supplies its card as HTML, which a browser of fixed size renders for the
        // picture. The return value is the rendered plain text, not the source, so a caller's
        // search sees what a reader sees: a tag in a record's name that was taken as markup would
        // be missing from it.
        QVariant html;
        query<IViewElement>(element)->GetViewData(html);
        QTextBrowser page;
        page.resize(520, 260);
        page.setHtml(html.toString());
        EXPECT_TRUE(SaveScreenshot(page, picture));
        return page.toPlainText();
    }
    // The balloon shown last: "title|text".
    QString Balloon() { return program->Balloon()->Title() + QLatin1Char('|') + program->Balloon()->ShownText(); }
};

}  // namespace

TEST_F(NewBookRegistersTest, ABankIsEnteredThroughItsDialogAndListed)
{
    auto banks = Top<TBankManager>(TavRegisters::Banks);
    ASSERT_TRUE(banks);
    EXPECT_EQ(banks->GetCaption(), QStringLiteral("金融机构"));
    WhenDialogShown<TFmBank>([&](TFmBank* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("金融机构信息"));
        EXPECT_TRUE(form->cbContinue->isVisible());
        EXPECT_EQ(form->CbChannel->count(), 0);  // no banks yet: no channels
        // The required fields are refused one at a time, in the order short name, full name,
        // channel. Each refused click leaves the dialog open, so the same handler can fill one
        // field and try again.
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(Balloon(), QStringLiteral("必录项|银行简称不能为空。"));
        TypeText(form->EShortName, QStringLiteral("农行"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_EQ(Balloon(), QStringLiteral("必录项|银行全称不能为空。"));
        EXPECT_EQ(form->focusWidget(), form->EFullName);
        // The quote, the tag and the two LIKE wildcards must come through unchanged everywhere the
        // name goes: the SQL that stores it, the list's caption and the HTML card are all compared
        // with this same text below.
        TypeText(form->EFullName, QStringLiteral("中国农业银行'<b>%_"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_EQ(Balloon(), QStringLiteral("必录项|渠道名称不能为空。"));
        TypeText(form->CbChannel->lineEdit(), QStringLiteral("按揭"));
        TypeText(form->EPhone, QStringLiteral("010-8888"));
        // Enter moves on; in the memo it keeps its meaning.
        form->ESpokesman->setFocus();
        QTest::keyClick(form->ESpokesman, Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), form->EAddress);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("bank-dialog.png")));
        // With all three required fields filled, this click is accepted and the dialog closes.
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    // The handler above runs inside this call. S_OK stands for a confirmed dialog; the cancelled
    // one at the end of the test gives S_FALSE.
    ASSERT_EQ(banks->NewRecord(), S_OK);
    EXPECT_EQ(ShownCaptions(*banks), QStringList{QStringLiteral("中国农业银行'<b>%_")});
    // One row object serves several interfaces: its columns are read here, it is queried as the
    // bank itself further down, and ShowCard asks it for its view.
    auto row = query<IPriorityListItem>(banks->GetCellSet()->GetRows()->Get(0));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->GetColumnCount(), 13);
    EXPECT_EQ(row->GetValue(0).toString(), QStringLiteral("农行"));
    EXPECT_EQ(row->GetValue(7).toString(), QStringLiteral("按揭"));
    EXPECT_EQ(row->GetColumnKind(4), -1);
    auto bank = query<IBankElement>(row);
    ASSERT_TRUE(bank);
    EXPECT_EQ(book->GetBank(bank->GetIID()), book->GetBank(bank->GetIID()));  // kept for the login
    EXPECT_EQ(book->GetBank(bank->GetIID())->GetFinancingChannel(), QStringLiteral("按揭"));
    const QString card = ShowCard(row.get(), QStringLiteral("bank-card.png"));
    EXPECT_TRUE(card.contains(QStringLiteral("中国农业银行'<b>%_"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("010-8888")));

    // The next bank's dialog offers the channel stored.
    WhenDialogShown<TFmBank>([&](TFmBank* form) {
        EXPECT_EQ(form->CbChannel->count(), 1);
        EXPECT_EQ(form->CbChannel->itemText(0), QStringLiteral("按揭"));
        QTest::mouseClick(form->BtCancel, Qt::LeftButton);
    });
    EXPECT_EQ(banks->NewRecord(), S_FALSE);
    // Counted in the table itself, so the cancelled dialog is shown to have stored nothing: the
    // one row is the first bank.
    EXPECT_EQ(CountRows(QStringLiteral("EBank")), 1);
}

TEST_F(NewBookRegistersTest, ABusinessUnitIsEnteredThroughItsDialogAndListed)
{
    auto units = Top<TRefOrganManager>(TavRegisters::RefOrgans);
    ASSERT_TRUE(units);
    EXPECT_EQ(units->GetCaption(), QStringLiteral("协作单位"));
    WhenDialogShown<TFmRefOrgan>([&](TFmRefOrgan* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("业务单位"));
        EXPECT_EQ(form->ESerialCode->text(), QStringLiteral("0001"));  // numbered by the hold flag
        EXPECT_FALSE(form->BtHold->isVisible());
        // The hold button appears only while the box is ticked. The box is cleared again so that
        // the rest of the test runs with it off.
        form->cbContinue->setChecked(true);
        EXPECT_TRUE(form->BtHold->isVisible());
        form->cbContinue->setChecked(false);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        // Here the balloon's title names the missing field and its text is the general hint,
        // whereas the bank dialog puts the field in the text.
        EXPECT_EQ(Balloon(), QStringLiteral("单位名称 不能为空。|提示:在本系统中,凡带*号的项为必填项"));
        TypeText(form->ERefOrganName, QStringLiteral("运输队"));
        // Enter in the memo neither moves nor edits.
        form->EComments->setFocus();
        QTest::keyClick(form->EComments, Qt::Key_Return);
        EXPECT_EQ(form->focusWidget(), form->EComments);
        EXPECT_EQ(form->EComments->toPlainText(), QString());
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("business-unit-dialog.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(units->NewRecord(), S_OK);
    EXPECT_EQ(ShownCaptions(*units), QStringList{QStringLiteral("运输队")});
    auto row = query<IPriorityListItem>(units->GetCellSet()->GetRows()->Get(0));
    ASSERT_EQ(row->GetColumnCount(), 6);
    EXPECT_EQ(row->GetValue(1).toString(), QStringLiteral("0001"));
    EXPECT_EQ(row->GetValue(3).toString(), QStringLiteral("协作单位"));
    EXPECT_TRUE(book->GetRefOrgan(query<IUniqueObject>(row)->GetIID()));
    EXPECT_TRUE(ShowCard(row.get(), QStringLiteral("business-unit-card.png")).contains(QStringLiteral("运输队")));
}

TEST_F(NewBookRegistersTest, ASalePlaceIsEnteredThroughItsDialogAndListed)
{
    auto places = Top<TSalePlaceManager>(TavRegisters::SalePlaces);
    ASSERT_TRUE(places);
    EXPECT_EQ(places->GetCaption(), QStringLiteral("销售网点"));
    WhenDialogShown<TFmSalePlace>([&](TFmSalePlace* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("销售网点"));
        EXPECT_EQ(form->ESerialCode->text(), QString());  // numbered on request only
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_EQ(Balloon(), QStringLiteral("网点编号不能为空|提示:在本系统中,该项为必填项"));
        // Clicking the number's label fills in the number. Until then the field is empty, which is
        // why the first OK was refused for the number and the next one is refused for the name.
        QTest::mouseClick(form->LSerialCode, Qt::LeftButton);
        EXPECT_EQ(form->ESerialCode->text(), QStringLiteral("0001"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_EQ(Balloon(), QStringLiteral("网点名称不能为空|提示:在本系统中,该项为必填项"));
        TypeText(form->ESalePlaceName, QStringLiteral("城东网点"));
        TypeText(form->EEmail, QStringLiteral("east@example.com"));
        form->EEmployees->setPlainText(QStringLiteral("张三\n李四"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("sale-place-dialog.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(places->NewRecord(), S_OK);
    EXPECT_EQ(ShownCaptions(*places), QStringList{QStringLiteral("城东网点")});
    auto row = query<IPriorityListItem>(places->GetCellSet()->GetRows()->Get(0));
    ASSERT_EQ(row->GetColumnCount(), 12);
    EXPECT_EQ(row->GetValue(0).toString(), QStringLiteral("0001"));
    EXPECT_EQ(row->GetValue(7).toString(), QStringLiteral("east@example.com"));
    const QUuid id = query<IUniqueObject>(row)->GetIID();
    EXPECT_TRUE(book->GetSalePlace(id));
    // Read straight from the table, since the point is the stored form: the two lines of the memo
    // are kept with a bare \n between them.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Employees from ESalePlace where IID=%1").arg(conn->GuidToSql(id))).toString(),
              QStringLiteral("张三\n李四"));
    EXPECT_TRUE(ShowCard(row.get(), QStringLiteral("sale-place-card.png")).contains(QStringLiteral("east@example.com")));
}

TEST_F(NewBookRegistersTest, ACapitalAccountIsEnteredThroughItsDialogAndListed)
{
    auto accounts = Top<TAllCapitalAccount>(TavRegisters::CapitalAccounts);
    ASSERT_TRUE(accounts);
    EXPECT_EQ(accounts->GetCaption(), QStringLiteral("资金账户"));
    WhenDialogShown<TFmCapitalAccount>([&](TFmCapitalAccount* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("资金账户"));
        // Emptied first, so that the count of one below covers just the message raised by this
        // click.
        messages.clear();
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        // Guards the indexing of messages[0]. A fatal assertion inside the lambda returns from the
        // handler only, not from the test.
        ASSERT_EQ(messages.size(), 1);
        // This dialog reports a missing field in a message box, with its own caption and icon
        // flag, and not in a balloon.
        EXPECT_EQ(messages[0].text, QStringLiteral("账户名称 不能为空。\r\n\r\n提示:在本系统中,凡带*号的项为必填项"));
        EXPECT_EQ(messages[0].caption, QStringLiteral("资金账户"));
        EXPECT_EQ(messages[0].flags, MsgBox::IconWarning);
        EXPECT_EQ(form->focusWidget(), form->ECapitalAccountName);
        TypeText(form->ECapitalAccountName, QStringLiteral("基本户"));
        TypeText(form->EAccount, QStringLiteral("6222 0000 1111"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("capital-account-dialog.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    // Created through INewable, which hands back the new object instead of a result code, so a
    // non-null value is the sign of success.
    auto created = query<INewable>(accounts)->CreateNew();
    ASSERT_TRUE(created);
    EXPECT_EQ(ShownCaptions(*accounts), QStringList{QStringLiteral("基本户")});
    auto row = query<IPriorityListItem>(accounts->GetCellSet()->GetRows()->Get(0));
    ASSERT_EQ(row->GetColumnCount(), 8);
    EXPECT_EQ(row->GetValue(3).toString(), QStringLiteral("6222 0000 1111"));
    EXPECT_EQ(row->GetValue(5).toString(), QStringLiteral("资金账户"));
    const QUuid id = query<IUniqueObject>(row)->GetIID();
    // An account entered directly in the register is stored with the null GUID written out as its
    // PathIID. An SQL NULL would read back as an empty string and fail the comparison.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select PathIID from ECapitalAccount where IID=%1").arg(conn->GuidToSql(id))).toString(),
              GUIDToString(QUuid()));
    auto found = book->GetCapitalAccount(id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetName(), QStringLiteral("基本户"));
    EXPECT_TRUE(ShowCard(row.get(), QStringLiteral("capital-account-card.png")).contains(QStringLiteral("6222 0000 1111")));
}
