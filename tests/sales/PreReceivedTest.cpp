// Pre-received money on a real book: saved by its form with all of it left,
// split through the real fund voucher forms into documents that lower what
// is left in the same batch as their link row (only by an amount above zero
// that is covered, also when a second program splits the same money),
// voiding a split document gives the amount back, and the lists, the card
// and the form's checks.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "basic/CustLinkClasses.h"
#include "data/SqliteDataConn.h"
#include "data/VoucherScope.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "hosts/AdvPrepaidElement.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/PayStylePages.h"
#include "hosts/PrepaidHostPayMoneyView.h"
#include "hosts/SpliteAblePrepaid.h"
#include "core/CollectionOp.h"
#include "core/InterfaceList.h"
#include "core/Program.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "sales/AdvCommJournalAccountElement.h"
#include "sales/AdvHostJournalAccountElement.h"
#include "sales/CustSpliteAblePreReceived.h"
#include "sales/FmCommJournalAccount.h"
#include "sales/FmHostJournalAccount.h"
#include "sales/FmPreReceived.h"
#include "sales/JournalForms.h"
#include "sales/JournalAccountConverts.h"
#include "sales/PreReceivedFixture.h"
#include "sales/PreReceivedManager.h"
#include "sales/PreReceivedSplit.h"
#include "sales/PreReceivedSplitList.h"
#include "sales/SpliteAblePreReceived.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

namespace {

// Tests pre-received money from its entry form to the last split, against a real book file.
// Voucher and the form helpers build a fund voucher from a source, either through
// TPreReceivedSplit or by clicking the modal form; the tests then compare the stored remainder,
// the link rows and the voucher tables. An element in memory may lag behind the book, so
// StoredRemain is what counts after a split or a void. Further tests hold the order of the form
// checks, the exact statements of the lists and the edit mode of the voucher forms.
const QUuid kRepairHeading{QStringLiteral("{0DA2A22A-3416-4CFA-A15A-7AD30AF56B47}")};  // 主机维修费, an expense
// The opposite direction to the repair heading: a voucher under this one is stored with Direction
// true and counts as a positive sum.
const QUuid kRebateHeading{QStringLiteral("{E475639D-79D1-4FB9-846D-4B03151CC120}")};  // 厂家返利, an income

// Adds to the fixture what the fund vouchers need. The host of the fixture is used for host
// vouchers, and the number counter is shared with the pre-receipts, so no two documents of a test
// carry the same running number.
class PreReceivedTest : public PreReceivedFixture {
protected:
    // A fund voucher prepared from the pre-received money, completed as the user would.
    std::shared_ptr<TRaveltoVoucher> Voucher(TPreReceivedElement& source, const QUuid& kind, Currency amount,
                                             const QUuid& heading = kRepairHeading)
    {
        // Prepare may give nothing, and the cast may not fit; both end as null, which callers
        // check or rely on not happening before they dereference.
        auto document = std::dynamic_pointer_cast<TRaveltoVoucher>(TPreReceivedSplit::Prepare(source, kind));
        if (!document)
            return nullptr;
        // The two kinds keep their amount and heading in different records, so each is filled
        // through its own type. A document of a third kind would come back with its amount as
        // prepared.
        if (auto host = std::dynamic_pointer_cast<THostJournalAccountElement>(document)) {
            host->Record().Amount = amount;
            host->Record().AccountHeadIID = heading;
            // The local variable hides the member of the same name, so the fixture's host has to
            // be reached through this.
            host->Record().Host_IID = this->host;
        } else if (auto comm = std::dynamic_pointer_cast<TCommJournalAccountElement>(document)) {
            comm->Record().Amount = amount;
            comm->Record().AccountHeadIID = heading;
        }
        document->SetSN(QStringLiteral("ZJ-%1").arg(++numbers));
        return document;
    }
    // The list the heading button of the form offers (the program's picker
    // answers the repair heading from it), by its GUID.
    QUuid HeadingButtonSource(TFmJournalAccount* form)
    {
        QUuid offered;
        // The picker is set on the program class and not on the form, so it stays in force until
        // it is replaced. The callback writes to a local variable by reference, and must therefore
        // be removed before this method returns.
        TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString& word,
                                              const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) {
            EXPECT_TRUE(word.isEmpty()) << "the button asks with no word";
            // A source without an identity yields a null GUID, which then fails the comparison in
            // the calling test.
            offered = query<IUniqueObject>(source) ? query<IUniqueObject>(source)->GetIID() : QUuid();
            elements = std::make_shared<TInterfaceList>();
            // One element is handed back as the user's choice, so the form ends up with the repair
            // heading whatever list it offered.
            elements->Add(book->GetAccountHeading(kRepairHeading));
            return HResult(S_OK);
        });
        QTest::mouseClick(form->HeadingButton(), Qt::LeftButton);
        // Clearing the picker here keeps later clicks from calling into variables that no longer
        // exist.
        TTindarelProgam::SetElementPicker(nullptr);
        EXPECT_EQ(form->HeadingBox()->GetElementIID(), kRepairHeading);
        return offered;
    }
    int Links(const QUuid& source)
    {
        // Counts the links to made documents of every kind, so a split into two kinds gives 2.
        return Scalar(QStringLiteral("select count(*) from RWorkFlowLog where Title='生成单据' and VSourceIID=%1")
                          .arg(conn->GuidToSql(source)))
            .toInt();
    }
    // Fills the open fund voucher form for the host with `amount` and confirms it.
    void FillHostVoucherForm(TFmHostJournalAccount* form, const QString& amount)
    {
        // The counterpart and the heading are set before the summary button is clicked, because
        // the summary is composed of them: 山推厂 and 主机维修费 give "山推厂 主机维修费".
        form->OrganBox()->SetElement(book->GetOrgan(provider, 102));
        form->HeadingBox()->SetElement(book->GetAccountHeading(kRepairHeading));
        form->AccountBox()->SetElement(book->GetCapitalAccount(account));
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        form->SerialBox()->setText(QStringLiteral("YS-H1"));
        QTest::mouseClick(form->SummaryButton(), Qt::LeftButton);
        // Emptied first, so the typed digits replace what the form shows and are not added to it.
        form->AmountBox()->clear();
        TypeText(form->AmountBox(), amount);
    }
};

// Covers the path a user takes for new money: NewOne opens the form on a fresh element, and the
// stored record is read back as a separate object, so values left in memory cannot satisfy the
// checks.
TEST_F(PreReceivedTest, TheFormSavesNewMoneyWithAllOfItLeft)
{
    TPreReceivedConvert convert(book);
    auto document = std::dynamic_pointer_cast<TAdvPreReceivedElement>(convert.CreateNew());
    WhenModal<TFmPreReceived>([&](TFmPreReceived* form) {
        // The purpose is there without any input, so a user who accepts it meets no check for it.
        EXPECT_EQ(U(form->UseForBox()->text()), U(QStringLiteral("主机款")));
        EXPECT_FALSE(form->BankBox()->isVisible()) << "the bank box shows only for a bank loan";
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->CustomerBox()->SetElement(book->GetCust(cust));
        // The place comes from the relationship row the fixture inserted for this customer; it is
        // filled in because nothing was chosen before.
        EXPECT_EQ(ChosenRowIID(form->SalePlaceBox()), salePlace) << "the customer's plan fills the empty sale place";
        form->AccountBox()->setCurrentIndex(form->AccountBox()->findData(account));
        // The box counts in units of ten thousand, so 1 is stored as 10000.
        TypeText(form->AmountBox(), QStringLiteral("1"));
        SaveScreenshot(*form, QStringLiteral("FmPreReceived.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    // The cast picks one base interface as the starting point for query, which then finds the
    // interface that opens the form.
    ASSERT_EQ(query<INewOneAble>(std::static_pointer_cast<IAccountBookSyntax>(document))->NewOne(), S_OK)
        << conn->GetLastError().toStdString();
    auto saved = ReadPreReceived(document->GetIID());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Record().TotalAmount, Money(10000));
    // Nothing in the test sets the remainder; the first save has to make it equal to the total.
    EXPECT_EQ(StoredRemain(saved->GetIID()), Money(10000));
    EXPECT_EQ(saved->Record().SalePlace_IID, salePlace);
    EXPECT_EQ(U(saved->GetHint()), U(QStringLiteral("金额:1万\r\n余额1万")));
    EXPECT_EQ(saved->GetStatus(), 0) << "posted by its first save";
    // The allowed actions are a set of bits, so each action is tested with a mask and not by
    // equality.
    EXPECT_FALSE(saved->GetAllowedActions() & VoucherAction::Edit) << "a posted pre-receipt is not edited";
    EXPECT_TRUE(saved->GetAllowedActions() & VoucherAction::InValid);
}

// The cases build on each other. Each step repairs the field the previous case complained about
// and leaves the next fault as the first one found, so moving a case breaks those after it.
TEST_F(PreReceivedTest, TheFormChecksInOrder)
{
    TFmPreReceived form(nullptr);
    TPreReceivedConvert convert(book);
    auto document = std::dynamic_pointer_cast<TAdvPreReceivedElement>(convert.CreateNew());
    // The form is driven directly here, without NewOne, so the test itself has to load the element
    // before and write it back after.
    ASSERT_EQ(form.ReadFromElement(document), S_OK);
    form.show();
    const QString required = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
    // Each row gives a name for the trace, the step to take, and the title and text expected from
    // the check that stops the form. The first step is empty because an untouched form already
    // lacks its number.
    const TFormCheck cases[] = {
        {"no number", [] {}, QStringLiteral("必录项"),
         QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。")},
        {"no sale place", [&] { QTest::mouseClick(form.NumberButton(), Qt::LeftButton); }, QStringLiteral("必录项"),
         QStringLiteral("[销售网点]不能为空。\r\n点击 销售网点... 标签按钮可进行选择输入。")},
        {"no customer", [&] { form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(otherPlace)); },
         QStringLiteral("必录项"), QStringLiteral("[客户]不能为空。")},
        {"no purpose",
         [&] {
             // The customer is chosen after the sale place, so his plan finds the box filled; the
             // check after the table shows that it did not replace otherPlace. The preset purpose
             // is cleared in the same step to bring up the next fault.
             form.CustomerBox()->SetElement(book->GetCust(cust));
             form.UseForBox()->clear();
         },
         QStringLiteral("用途 不能为空。"), required},
        {"no account", [&] { TypeText(form.UseForBox(), QStringLiteral("fee")); }, QStringLiteral("必录项"),
         QStringLiteral("[资金账户]不能为空。")},
        {"no amount", [&] { form.AccountBox()->setCurrentIndex(form.AccountBox()->findData(account)); },
         QStringLiteral("金额 不是合法的数值。"), QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0")},
        {"a negative amount", [&] { TypeText(form.AmountBox(), QStringLiteral("-1")); }, QStringLiteral("金额 不是合法的数值。"),
         QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0")},
        {"above 50,000,000", [&] { form.AmountBox()->setText(QStringLiteral("5000.00000001")); },
         QStringLiteral("为限制误录,金额 金额不能大于5000万。"), QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位")},
        {"a bank loan without the bank",
         [&] {
             // 5000 units are exactly 50,000,000 and pass, while the 5000.00000001 of the case
             // before is 50,000,000.0001 and does not. The amount has to be valid here, or its
             // check would hide the one for the bank.
             form.AmountBox()->setText(QStringLiteral("5000"));
             // Choosing the second source is what brings up the bank box, whose visibility the
             // next step checks; it is stored as MoneySource 1.
             form.MoneySource()->button(1)->click();
             form.BankBox()->setCurrentText(QString());
         },
         QStringLiteral("请输入 放贷银行名称。"), QStringLiteral("\r\n\r\n提示:在本系统中该项为必填项")},
        {"bill dates out of order",
         [&] {
             // Runs inside the step of the following case, so it sees the form as the bank loan
             // case left it.
             EXPECT_TRUE(form.BankBox()->isVisible());
             EXPECT_GE(form.BankBox()->findText(QStringLiteral("建行")), 0) << "the banks' short names are offered";
             form.BankBox()->setCurrentText(QStringLiteral("建行"));
             // The dates belong to this pay style, which is stored as 承兑汇票; it must be chosen
             // before they matter to the checks.
             form.PayStyle()->setCurrentIndex(1);
             // One day before the start is the nearest wrong order; the same day is accepted
             // further down.
             form.PayStyle()->AcceptDateToo()->setDate(form.PayStyle()->AcceptDateFrom()->date().addDays(-1));
         },
         QStringLiteral("请输入正确的承兑日期。"), QStringLiteral("\r\n\r\n提示:承兑日期应大于出票日期")},
    };
    // Runs the steps on the one open form, so their effects add up, and what the last step leaves
    // is the state the rest of the test goes on from.
    ExpectChecksInOrder(form, cases);
    EXPECT_EQ(ChosenRowIID(form.SalePlaceBox()), otherPlace) << "a chosen sale place stays";
    // Exactly 50,000,000 and equal bill dates pass.
    form.PayStyle()->AcceptDateToo()->setDate(form.PayStyle()->AcceptDateFrom()->date());
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckTitle());
    // Carries the accepted values into the record; the test stops there and saves nothing.
    ASSERT_EQ(form.WriteToElement(document), S_OK);
    EXPECT_EQ(document->Record().TotalAmount, Money(50000000));
    EXPECT_EQ(document->Record().MoneySource, 1);
    EXPECT_EQ(U(document->Record().PayStyle), U(QStringLiteral("承兑汇票")));
    // The text joins the bank's short name with the kind of source, so it depends on both the
    // button and the bank box.
    EXPECT_EQ(U(document->MoneySourceText()), U(QStringLiteral("建行 按揭贷款")));
}

// Follows one split both ways. The 3000 voucher takes the remainder from 10000 to 7000 and blocks
// voiding the pre-receipt; voiding the voucher restores the 10000 and lifts the block.
TEST_F(PreReceivedTest, ASplitThroughTheHostVoucherFormLowersWhatIsLeftAndLinksTheVoucher)
{
    auto source = SavedPreReceived(Money(10000));
    WhenModal<TFmHostJournalAccount>([&](TFmHostJournalAccount* form) {
        EXPECT_FALSE(form->ContinueBox()->isVisible()) << "made from another document: no continue box";
        // The pre-receipt pays out through this voucher, so income headings are not on offer. The
        // helper also puts the repair heading into the box.
        EXPECT_EQ(HeadingButtonSource(form), TavRegisters::ChargeHeadings) << "only the expense headings are offered";
        FillHostVoucherForm(form, QStringLiteral("3000"));
        EXPECT_EQ(U(form->SummaryBox()->toPlainText()), U(QStringLiteral("山推厂 主机维修费")));
        SaveScreenshot(*form, QStringLiteral("FmHostJournalAccount.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(source->NewHostJournalAccount(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(7000));
    // The source object is the one the split was started from, and it has to show the new
    // remainder without being loaded again by the caller.
    EXPECT_EQ(source->Record().RemainAmount, Money(7000)) << "read again after the split";
    EXPECT_EQ(Links(source->GetIID()), 1);
    THostJournalAccountConvert convert(book);
    // The split returns a status and not the voucher, so the voucher is found by the pre-receipt
    // it points back to.
    const QUuid voucherIID = FieldValue::ToGuid(
        Scalar(QStringLiteral("select IID from V_HostJournalAccount where VPreReceiveIID=") + conn->GuidToSql(source->GetIID())));
    auto voucher = std::dynamic_pointer_cast<TAdvHostJournalAccountElement>(convert.CreateVoucher(voucherIID));
    ASSERT_TRUE(voucher);
    EXPECT_TRUE(voucher->GetComments().endsWith(QStringLiteral("该收款单由预收单 %1 生成").arg(source->GetSN())));
    EXPECT_FALSE(voucher->Record().Direction) << "an expense heading: money out";
    // The record holds the amount as 3000 with a separate direction; the column joins the two, so
    // money out shows as -3000.
    EXPECT_EQ(voucher->GetOwnColumnValue(6).toDouble(), -3000.0);
    EXPECT_EQ(U(voucher->GetOwnColumnValue(8).toString()), U(QStringLiteral("支出")));
    EXPECT_EQ(voucher->Record().Host_IID, host);
    EXPECT_FALSE(voucher->GetAllowedActions() & VoucherAction::Edit) << "no edit that would be lost";
    // The card tells what was split off and links to the vouchers.
    QVariant card;
    source->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("转移支付[主机凭证] 1 条 3,000元"))) << U(card.toString());
    // The child is found by the command name used on the card, so a renamed command would break
    // the link to the list.
    auto list = source->GetChild(QStringLiteral("HostJournalAccountlist"));
    ASSERT_TRUE(query<IElement>(list));
    EXPECT_EQ(U(query<IElement>(list)->GetCaption()), U(QStringLiteral("%1 转移支付的 主机资金凭证").arg(source->GetSN())));
    // Voiding the voucher gives the money back; then the pre-receipt may be voided.
    QString why;
    // CanInValid fills in the reason when it refuses, which is why the text is compared right
    // after.
    EXPECT_FALSE(source->CanInValid(why));
    EXPECT_EQ(U(why), U(QStringLiteral("该预收款已被用来生成主机收款单,请先作废相关主机收款单!")));
    const QString before = Scalar(QStringLiteral("select ModifiedTime from V_PreReceived where IID=") + conn->GuidToSql(source->GetIID())).toString();
    // A short wait gives the clock time to move on, so a new ModifiedTime can differ from the one
    // just read.
    QTest::qWait(5);
    ASSERT_EQ(voucher->GetSQLVoucherOP().InValid(true), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(10000));
    // The void changes the pre-receipt's row as well as the voucher's, and the row's time has to
    // tell so.
    EXPECT_NE(Scalar(QStringLiteral("select ModifiedTime from V_PreReceived where IID=") + conn->GuidToSql(source->GetIID())).toString(), before);
    // Loaded anew, so the answer is based on the stored state and not on what the source object
    // remembers.
    auto fresh = ReadPreReceived(source->GetIID());
    EXPECT_TRUE(fresh->CanInValid(why));
}

// Covers both ends of the allowed range. With 10000 left, 10001 and anything from zero down are
// refused, and exactly 10000 passes and leaves zero.
TEST_F(PreReceivedTest, ASplitNotAboveZeroOrNotCoveredIsRefusedAndChangesNothing)
{
    auto source = SavedPreReceived(Money(10000));
    // The refusal texts are compared by a part, so the wording around it may change; the part
    // about cover includes the remainder, 10000 shown as 1万.
    const struct {
        const char* what;
        QUuid kind;
        qint64 amount;
        QString refusal;
    } cases[] = {
        {"above what is left", TavKinds::HostJournalAccount, 10001, QStringLiteral("现余金额1万不足以支付")},
        {"a negative voucher", TavKinds::CommJournalAccount, -500, QStringLiteral("金额必须大于零")},
        {"zero", TavKinds::CommJournalAccount, 0, QStringLiteral("金额必须大于零")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto voucher = Voucher(*source, c.kind, Money(c.amount));
        ASSERT_TRUE(voucher);
        QString refusal;
        EXPECT_EQ(TPreReceivedSplit::Save(*source, *voucher, refusal), S_FALSE);
        EXPECT_TRUE(refusal.contains(c.refusal)) << U(refusal);
        // A voucher gets its identity when it is saved, so a null one shows that the refused batch
        // left the object as new.
        EXPECT_TRUE(voucher->GetIID().isNull()) << "the voucher stays unsaved";
    }
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(10000));
    EXPECT_EQ(Links(source->GetIID()), 0);
    // The two counts are added and compared with zero, which holds just when both tables are
    // empty.
    EXPECT_EQ(CountRows(QStringLiteral("V_HostJournalAccount")) + CountRows(QStringLiteral("V_CommJournalAccount")), 0);
    // Exactly what is left passes, and the pre-receipt leaves the to-split lists.
    auto all = Voucher(*source, TavKinds::CommJournalAccount, Money(10000));
    QString refusal;
    ASSERT_EQ(TPreReceivedSplit::Save(*source, *all, refusal), S_OK) << U(refusal);
    // A default Currency is zero: 10000 less 10000.
    EXPECT_EQ(StoredRemain(source->GetIID()), Currency());
}

// The callback closes the form without filling it, and the checks look at all three places a split
// writes to: the remainder, the link and the voucher table.
TEST_F(PreReceivedTest, CancellingTheVoucherFormChangesNothing)
{
    auto source = SavedPreReceived(Money(10000));
    WhenModal<TFmCommJournalAccount>([](TFmCommJournalAccount* form) { form->reject(); });
    EXPECT_NE(source->NewCommJournalAccount(), S_OK);
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(10000));
    EXPECT_EQ(Links(source->GetIID()), 0);
    EXPECT_EQ(CountRows(QStringLiteral("V_CommJournalAccount")), 0);
}

// Shows that what counts is the remainder in the book at the time of the batch, not the one in the
// object. Two connections split the same 10000, and the sum of the accepted splits, 6000 and 4000,
// must use it up exactly.
TEST_F(PreReceivedTest, TwoProgramsSplittingOnePreReceiptKeepWhatIsLeftExact)
{
    auto source = SavedPreReceived(Money(10000));
    // A second program on the same book file, holding its own copy.
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav"))));
    ASSERT_TRUE(other);
    // The second book gets its own connection and its own log-in, so it shares nothing with the
    // first but the file.
    auto otherBook = std::make_shared<TTavAccountBookElement>();
    otherBook->SetDataConn(other);
    Ref<IAccountElement> user;
    ASSERT_EQ(otherBook->LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), user), S_OK);
    otherBook->Login(user, nullptr);
    TPreReceivedConvert otherConvert(otherBook);
    // Must be read before the first split, so that both copies start with 10000 left.
    auto theirs = std::dynamic_pointer_cast<TAdvPreReceivedElement>(otherConvert.CreateVoucher(source->GetIID()));
    ASSERT_TRUE(theirs);
    QString refusal;
    // The voucher is a temporary that lives until the end of the whole expression, so the
    // reference given to Save stays valid throughout the call. This leaves 4000 in the book.
    ASSERT_EQ(TPreReceivedSplit::Save(*theirs, *Voucher(*theirs, TavKinds::CommJournalAccount, Money(6000)), refusal), S_OK);
    // Going by its own copy, 6000 of 10000 would be covered; it has to be the stored 4000 that
    // refuses it.
    EXPECT_EQ(TPreReceivedSplit::Save(*source, *Voucher(*source, TavKinds::CommJournalAccount, Money(6000)), refusal), S_FALSE)
        << "this copy still shows 10000 left, the book has 4000";
    // Goes through from the same object that was just refused, because 4000 is exactly what the
    // book has left.
    ASSERT_EQ(TPreReceivedSplit::Save(*source, *Voucher(*source, TavKinds::CommJournalAccount, Money(4000)), refusal), S_OK);
    EXPECT_EQ(StoredRemain(source->GetIID()), Currency());
    // One link for each accepted split; the refused one left none.
    EXPECT_EQ(Links(source->GetIID()), 2);
    // The second book is unloaded while its connection is still open, and the connection is closed
    // after it.
    otherBook->UnLoad();
    other->Disconnect();
}

// Three pre-receipts test the two conditions of the lists. One is live with 10000 left, one is
// spent to zero (2000 less 2000), and one still has money but is voided, with status -5. The first
// alone may show up.
TEST_F(PreReceivedTest, TheToSplitListsHoldLiveMoneyWithSomethingLeft)
{
    auto open = SavedPreReceived(Money(10000));
    auto spent = SavedPreReceived(Money(2000));
    QString refusal;
    ASSERT_EQ(TPreReceivedSplit::Save(*spent, *Voucher(*spent, TavKinds::CommJournalAccount, Money(2000)), refusal), S_OK);
    auto voided = SavedPreReceived(Money(3000));
    ASSERT_EQ(voided->GetSQLVoucherOP().InValid(true), S_OK);
    EXPECT_EQ(voided->GetStatus(), -5);
    auto pending = std::make_shared<TSpliteAblePreReceived>();
    pending->SetAccountBook(book);
    EXPECT_EQ(U(pending->GetCaption()), U(QStringLiteral("待分解的客户预收款单")));
    // The customer's list comes through the class that links customers to their lists, so this
    // also tests that the link is made.
    auto mine = TCustLinkClasses::NewSplitAblePreReceived(query<ICustElement>(book->GetCust(cust)), book);
    ASSERT_TRUE(mine);
    EXPECT_EQ(U(query<IElement>(mine)->GetCaption()), U(QStringLiteral("王五 待分解的客户预收款单")));
    // Both lists are brought to the same interface type, so one loop can run the same checks on
    // them.
    for (const Ref<IInterface>& list : {Ref<IInterface>(std::static_pointer_cast<IAccountBookSyntax>(pending)), mine}) {
        // A list holds no rows until it has been synchronized with the database, so this comes
        // before the count.
        ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        auto rows = std::dynamic_pointer_cast<TSpliteAblePreReceived>(list)->GetCollection()->GetItems();
        ASSERT_EQ(rows->Count(), 1);
        EXPECT_EQ(query<IUniqueObject>(rows->Get(0))->GetIID(), open->GetIID());
    }
    EXPECT_EQ(pending->GetListItemOP().GetSortColumn(), TPreReceivedCollection::DateColumn) << "付款日期, newest first";
    EXPECT_EQ(pending->GetListItemOP().GetSortOrder(), 2);
    // The lists of what was made from a pre-receipt sort by their payment date too.
    for (const auto& [command, column] : {std::pair{"HostJournalAccountlist", 14}, std::pair{"CommJournalAccountlist", 12}}) {
        // The list is opened through the command of the pre-receipt, as the card would open it.
        // The sort column differs by kind because the voucher kinds place the payment date in
        // different columns: 14 for host vouchers and 12 for general ones.
        auto made = std::dynamic_pointer_cast<TPreReceivedSplitList>(query<IAccountBookSyntax>(spent->GetChild(QString::fromLatin1(command))));
        ASSERT_TRUE(made) << command;
        EXPECT_EQ(made->GetListItemOP().GetSortColumn(), column) << command;
        EXPECT_EQ(made->GetListItemOP().GetSortOrder(), 2) << command;
    }
    auto manager = Top<TPreReceivedManager>(TavKinds::PreReceived);
    ASSERT_TRUE(manager);
    // The items are filled in on demand, so loading has to be asked for before they are counted.
    manager->EnsureLoaded();
    ASSERT_EQ(manager->GetItems()->Count(), 7);
    // The position matters as well as the presence: the list of money to split has to come first.
    EXPECT_EQ(query<IUniqueObject>(manager->GetItems()->Get(0))->GetIID(), TSpliteAblePreReceived::ListIID);
}

// The lists of money still to be split and of what was split off keep their
// captions, paths, icons and statements, prepayments and pre-received money alike.
TEST_F(PreReceivedTest, TheToSplitAndSplitOffListsKeepTheirCaptionsPathsIconsAndStatements)
{
    // Saved, because its identity and number go into the expected conditions and captions of its
    // lists.
    auto source = SavedPreReceived(Money(5000));
    // This one is not saved; a book, an identity and a number are enough for the list built from
    // it, and its query simply finds no rows.
    auto prepaid = std::make_shared<TAdvPrepaidElement>();
    prepaid->SetAccountBook(book);
    prepaid->SetIID(NewGUID());
    prepaid->SetSN(QStringLiteral("YF-7"));
    const QString res = QStringLiteral("res://%1/").arg(GetProgram()->GetResourceDllName());
    // Compared character by character later, so the double space and the closing semicolon are
    // part of the expected text.
    const QString order = QStringLiteral(" order by VrDate desc  ,EstablishTime desc;");
    const auto folder = [](const QUuid& kind, const QString& list) {
        return QStringLiteral("%1.folders[%2]").arg(GUIDToString(kind), list);
    };
    // Pre-received money and what is made of it are listed within the user's sale places.
    const auto scoped = [this](const QUuid& kind, const QString& own) { return TVoucherScope::Where(book, kind, {own}); };
    // One expected set of texts per list. The list is held through its common base class, so lists
    // of prepayments and of pre-received money go through the same checks.
    struct Case {
        const char* name;
        std::shared_ptr<TRvDbVoucherCollection> list;
        QUuid kind;
        QString caption, typeName, href, icon, view, where;
    };
    // The rows differ in details that look like slips but are expected as they stand: 台帐 and 台账
    // are two spellings, prepayments use RemainAmount>0 where pre-received money uses
    // RemainAmount<>0, and the prepayment lists carry no limit to sale places. Evening them out
    // would fail the comparison.
    const Case cases[] = {
        {"prepayments to split", std::make_shared<TSpliteAblePrepaid>(), TavKinds::Prepaid, QStringLiteral("待处理的预付主机款单"),
         QStringLiteral("台帐"), folder(TavKinds::Prepaid, QStringLiteral("{0A99EE79-989E-4E5A-9C22-63B7FC822048}")),
         res + QStringLiteral("FOLDER_Notice.BMP"), QStringLiteral("V_Prepaid"),
         QStringLiteral(" (status in (0,1)) and RemainAmount>0 ")},
        {"payments of a prepayment", std::make_shared<TPrepaidHostPayMoneyView>(prepaid), TavKinds::HostPayMoney,
         QStringLiteral("预付YF-7转付款明细"), QStringLiteral("台帐"),
         folder(TavKinds::HostPayMoney, QStringLiteral("{3FDF2E49-728D-44C1-9A8B-73FF85B9BFB8}")),
         res + QStringLiteral("FOLDER.BMP"), QStringLiteral("V_HostPayMoney"),
         QStringLiteral("(status in (0,-3,-4,1)) and (VPrepaidIID=%1)").arg(conn->GuidToSql(prepaid->GetIID()))},
        {"pre-received money to split", std::make_shared<TSpliteAblePreReceived>(), TavKinds::PreReceived,
         QStringLiteral("待分解的客户预收款单"), QStringLiteral("台账"),
         folder(TavKinds::PreReceived, QStringLiteral("{15631E27-6EB5-4982-8359-F0CC2B20403B}")),
         res + QStringLiteral("FOLDER_Notice.BMP"), QStringLiteral("V_PreReceived"),
         scoped(TavKinds::PreReceived, QStringLiteral(" (status in (0,1)) and  RemainAmount<>0 "))},
        {"one customer's pre-received money to split",
         std::make_shared<TCustSpliteAblePreReceived>(query<ICustElement>(book->GetCust(cust))), TavKinds::PreReceived,
         QStringLiteral("王五 待分解的客户预收款单"), QStringLiteral("台账"),
         folder(TavKinds::PreReceived, QStringLiteral("{9716013D-6B70-4E85-B7B8-DB1F42FA017B}")),
         res + QStringLiteral("FOLDER_Notice.BMP"), QStringLiteral("V_PreReceived"),
         scoped(TavKinds::PreReceived, QStringLiteral(" (status in (0,1)) and  (RemainAmount<>0)  and (Cust_IID=%1) ")
                                             .arg(conn->GuidToSql(cust)))},
        {"host fund vouchers of pre-received money",
         std::make_shared<TPreReceivedHostJournalAccount>(source), TavKinds::HostJournalAccount,
         QStringLiteral("%1 转移支付的 主机资金凭证").arg(source->GetSN()), QStringLiteral("台帐"),
         folder(TavKinds::HostJournalAccount, QStringLiteral("{D0901DF5-8FDA-41AD-B8D4-266A48331172}")),
         res + QStringLiteral("FOLDER.BMP"), QStringLiteral("V_HostJournalAccount"),
         scoped(TavKinds::HostJournalAccount, QStringLiteral("(status in (0,-3,-4,1)) and (VPreReceiveIID=%1)")
                                                    .arg(conn->GuidToSql(source->GetIID())))},
        {"advance repayments of pre-received money",
         std::make_shared<TPreReceivedSplitList>(source, TPreReceivedSplitList::SpecOf(TavKinds::HostLeasingReceived)),
         TavKinds::HostLeasingReceived,
         QStringLiteral("%1 分解的 代垫还款单").arg(source->GetSN()), QStringLiteral("台帐"),
         folder(TavKinds::HostLeasingReceived, QStringLiteral("{3D656DB8-68A6-4E66-8554-286399E88890}")),
         res + QStringLiteral("FOLDER.BMP"), QStringLiteral("V_HostLeasingReceived"),
         scoped(TavKinds::HostLeasingReceived,
                QStringLiteral("(status>=0) and (VPreReceiveIID=%1)").arg(conn->GuidToSql(source->GetIID())))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The book comes first, because the statements are built with its field list and, for some
        // lists, the user's sale places.
        c.list->SetAccountBook(book);
        EXPECT_EQ(U(c.list->GetCaption()), U(c.caption));
        EXPECT_EQ(U(c.list->GetHint()), U(c.caption));
        EXPECT_EQ(U(c.list->GetTypeName()), U(c.typeName));
        EXPECT_EQ(U(c.list->GetHref()), U(c.href));
        EXPECT_EQ(U(c.list->GetIconUrl()), U(c.icon));
        // The field list is taken from the data model, so a new column does not break the test;
        // what is held fixed is the way the statement is put together around it.
        const QString fields = query<IDataBaseModel>(book->GetDataBaseModel())->GetFieldList(c.kind);
        ASSERT_FALSE(fields.isEmpty());
        EXPECT_EQ(U(c.list->GetSelectSql()),
                  U(QStringLiteral("select ") + fields + QStringLiteral(" From ") + c.view + QStringLiteral(" Where ") + c.where + order));
        // The count shares the condition of the select but has no order clause, so just the
        // semicolon follows the condition.
        EXPECT_EQ(U(c.list->GetCountSql()),
                  U(QStringLiteral("select Count(1) From ") + c.view + QStringLiteral(" Where ") + c.where + QLatin1Char(';')));
        // Matching text does not prove valid SQL, so each list is also run against the database.
        EXPECT_EQ(query<ISynchronizationAble>(std::static_pointer_cast<IAccountBookSyntax>(c.list))->Synchronize(0, nullptr), S_OK)
            << U(conn->GetLastError());
    }
}

// Uses a voucher made by hand, with no pre-receipt behind it, which is why the full list of
// headings is offered and a negative amount is allowed here but refused in a split.
TEST_F(PreReceivedTest, TheHostVoucherFormRefusesAHostNeverReceived)
{
    TFmHostJournalAccount form(nullptr);
    THostJournalAccountConvert convert(book);
    auto voucher = std::dynamic_pointer_cast<TAdvHostJournalAccountElement>(convert.CreateNew());
    ASSERT_EQ(form.ReadFromElement(voucher), S_OK);
    form.show();
    QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
    EXPECT_EQ(HeadingButtonSource(&form), TavRegisters::AccountHeadings) << "made by hand: every heading";
    // Fills the form completely with a valid host first, so that the serial number replaced next
    // is the one fault left.
    FillHostVoucherForm(&form, QStringLiteral("-250"));
    form.SerialBox()->setText(QStringLiteral("NO-SUCH"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    // A refused form must stay open with its input, so the user can correct it and confirm again,
    // as the test does below.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(U(form.LastCheckTitle()), U(QStringLiteral("数据无效")));
    EXPECT_EQ(U(form.LastCheckText()), U(QStringLiteral("主机SD16 NO-SUCH  没有入库")));
    // A negative amount made by hand passes; its sum counts on the host by heading.
    form.SerialBox()->setText(QStringLiteral("YS-H1"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    ASSERT_FALSE(form.isVisible()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(voucher), S_OK);
    ASSERT_EQ(voucher->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    auto hostElement = book->GetHost(host);
    ASSERT_TRUE(hostElement);
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from V_HostJournalAccount where AccountHeadIID=%1 and Host_IID=%2")
                         .arg(conn->GuidToSql(kRepairHeading), conn->GuidToSql(host)))
                  .toDouble(),
              -250.0);
    // The stored amount keeps its sign, and an expense counts against the sum: minus -250 is 250.
    EXPECT_EQ(voucher->GetSum(), Money(250)) << "an expense of -250 nets +250";
}

// As with the pre-receipt form, each step repairs the previous fault. The test then goes on to
// save the voucher and read it back.
TEST_F(PreReceivedTest, TheGeneralVoucherFormChecksInOrder)
{
    TFmCommJournalAccount form(nullptr);
    TCommJournalAccountConvert convert(book);
    auto voucher = std::dynamic_pointer_cast<TAdvCommJournalAccountElement>(convert.CreateNew());
    ASSERT_EQ(form.ReadFromElement(voucher), S_OK);
    form.show();
    // The number is present from the start, so the first case has to clear it to reach the check
    // for it.
    EXPECT_FALSE(form.NumberBox()->text().isEmpty()) << "a new voucher draws its number at first";
    const TFormCheck cases[] = {
        {"no number", [&] { form.NumberBox()->clear(); }, QStringLiteral("必录项"),
         QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。")},
        {"no summary", [&] { QTest::mouseClick(form.NumberButton(), Qt::LeftButton); }, QStringLiteral("必录项"),
         QStringLiteral("[摘要]不能为空。")},
        {"no account", [&] { form.SummaryBox()->setPlainText(QStringLiteral("房租")); }, QStringLiteral("必录项"),
         QStringLiteral("[资金账户]不能为空。")},
        {"no heading", [&] { form.AccountBox()->SetElement(book->GetCapitalAccount(account)); },
         QStringLiteral("必录项"), QStringLiteral("[资金科目]不能为空。")},
        {"a zero amount",
         [&] {
             // The heading repairs the previous case and the zero brings up this one, so both
             // belong to the same step.
             form.HeadingBox()->SetElement(book->GetAccountHeading(kRebateHeading));
             TypeText(form.AmountBox(), QStringLiteral("0"));
         },
         QStringLiteral("数据无效"), QStringLiteral("请确认 金额 不等于零")},
    };
    ExpectChecksInOrder(form, cases);
    form.AmountBox()->setText(QStringLiteral("800"));
    // Typed as free text and not picked from a list; the saved voucher has to return it unchanged.
    TypeText(form.EmployeeBox()->lineEdit(), QStringLiteral("Li"));
    SaveScreenshot(form, QStringLiteral("FmCommJournalAccount.png"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    ASSERT_FALSE(form.isVisible()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(voucher), S_OK);
    ASSERT_EQ(voucher->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    // Read back through the converter as a new object, so the checks below see what was stored.
    auto saved = std::dynamic_pointer_cast<TAdvCommJournalAccountElement>(convert.CreateVoucher(voucher->GetIID()));
    ASSERT_TRUE(saved);
    // The direction was never set in this test; it follows from the income heading chosen above.
    EXPECT_TRUE(saved->Record().Direction) << "an income heading: money in";
    EXPECT_TRUE(saved->Record().Organ_IID.isNull()) << "the counterpart is optional";
    EXPECT_TRUE(saved->GetOwnColumnValue(1).toString().isEmpty());
    EXPECT_EQ(U(saved->GetOwnColumnValue(9).toString()), U(QStringLiteral("Li")));
    // The amount of 800 counts with its own sign here, unlike that of an expense, which is turned
    // round.
    EXPECT_EQ(saved->GetSum(), Money(800));
    QVariant card;
    saved->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("厂家返利"))) << U(card.toString());
}

// One form object is first run for an edit and then for a new voucher, so the test also shows that
// the locks and the button text of the first run do not carry over to the second.
TEST_F(PreReceivedTest, TheVoucherFormsEditModeLocksTheAmountAndConfirmsWithoutTheChecks)
{
    for (bool withHost : {true, false}) {
        SCOPED_TRACE(withHost ? "host voucher" : "general voucher");
        // Both forms are handled through their common base, so the same callback fits the host and
        // the general voucher.
        auto [form, voucher] = NewJournalForm(withHost, book);
        ASSERT_EQ(form->ReadFromElement(voucher), S_OK);
        // Starts at a value neither run is expected to return, so it cannot be taken for a result.
        int result = -1;
        WhenModal<TFmJournalAccount>([&](TFmJournalAccount* f) {
            EXPECT_FALSE(f->NumberBox()->isEnabled());
            EXPECT_FALSE(f->DateBox()->isEnabled());
            // The amount is locked because the sums built on a saved voucher depend on it; the
            // fields checked next merely describe it.
            EXPECT_FALSE(f->AmountBox()->isEnabled());
            EXPECT_TRUE(f->PayStyle()->isEnabled());
            EXPECT_TRUE(f->SummaryBox()->isEnabled()) << "the descriptive fields stay open";
            EXPECT_FALSE(f->ContinueBox()->isVisible());
            EXPECT_EQ(U(f->OkButton()->text()), U(QStringLiteral("编辑")));
            SaveScreenshot(*f, withHost ? QStringLiteral("FmHostJournalAccount-edit.png") : QStringLiteral("FmCommJournalAccount-edit.png"));
            QTest::mouseClick(f->OkButton(), Qt::LeftButton);
        });
        result = form->EditModal();
        // 2 is the result of a confirmed edit. The empty check title below confirms that no check
        // ran.
        EXPECT_EQ(result, 2) << "confirmed although nothing is filled in: the edit runs no checks";
        EXPECT_TRUE(form->LastCheckTitle().isEmpty());
        // A new voucher afterwards is checked again, with everything open.
        WhenModal<TFmJournalAccount>([&](TFmJournalAccount* f) {
            EXPECT_TRUE(f->AmountBox()->isEnabled());
            EXPECT_EQ(U(f->OkButton()->text()), U(QStringLiteral("确定")));
            // The same click on the same empty form now has to be stopped by a check, so the
            // callback rejects the form to end the modal run.
            QTest::mouseClick(f->OkButton(), Qt::LeftButton);
            EXPECT_FALSE(f->LastCheckTitle().isEmpty());
            f->reject();
        });
        // 0 is the result of the rejected run, in contrast to the 2 above.
        EXPECT_EQ(form->NewModal(), 0);
    }
}

// Applies to a program built without money received; with that kind present the split would open
// its form, so the test skips itself.
TEST_F(PreReceivedTest, ASplitIntoAKindNotInTheProgramSaysSoAndChangesNothing)
{
    if (TTavVoucherClasses::IsBuilt(TavKinds::HostReceiveMoney))
        GTEST_SKIP() << "money received is in the program";
    auto source = SavedPreReceived(Money(10000));
    // Emptied so that the single message expected below is the one from this split.
    messages.clear();
    // The refusal is S_FALSE with a message to the user, and no WhenModal callback is set because
    // no form may open.
    EXPECT_EQ(source->NewHostReceiveMoney(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().text.contains(QStringLiteral("还不在本程序中"))) << U(messages.first().text);
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(10000));
}

} // namespace
