// The delivery request on a real book: made through its form (pay style 2
// and the host named), refused before approval, and once approved building
// its delivery note through the note's form with the reply, the link and the
// host written back in one batch; a second build is refused, a failing batch
// leaves nothing half-linked, and voiding the note offers the build again.
#include "crm/RequestFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include "core/ActionEvent.h"
#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "crm/FmHostToCustRequest.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/FmHostToCust.h"
#include "hosts/HostToCustElement.h"
#include "hosts/HostFormBoxes.h"
#include "product/ByHostSearchAble.h"
#include "product/TavReqManager.h"
#include "sales/CustAgreementPayPages.h"
#include "sales/FmHostCustAgreement.h"
#include "hosts/InstalmentTableBox.h"
#include "support/BeforeTheStore.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Tests that drive delivery requests the way a clerk does, and then check the registers, the
// messages and the cards. A request is either typed into its form or written straight into its
// record and saved. It then passes approval, and its build opens a note or agreement form. The
// calls that open a form return after it closes, so each test hands over the form's steps with
// WhenModal beforehand. The book, the connection and the list of messages are shared, so messages
// are cleared before the step whose message is checked.
class DeliveryRequestTest : public RequestFixture {
protected:
    // Reads the request from the registers by its id. With no second argument it is read through
    // the fixture's own book; a test passes another user's book to see the same request under that
    // user's rights. Tests call it again after rows have changed instead of relying on the object
    // they already hold.
    std::shared_ptr<TAdvHostToCustRequestElement> Request(const QUuid& id, const Ref<IInterface>& on = nullptr)
    {
        return ReadAs<THostToCustRequestConvert, TAdvHostToCustRequestElement>(id, on ? on : Ref<IInterface>(book));
    }
    // Fills the open request form as a user would: pay style 2, host H-1.
    void FillRequestForm(TFmHostToCustRequest* form)
    {
        // The number comes from its button and is not typed. A request without one is refused by
        // the form's first check.
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->SalePlaceEdit()->SetElement(SalePlace(beijing));
        form->CustEdit()->SetElement(Cust(custA));
        // Page 1 is the enterprise page, and the identity card and phone boxes below are taken
        // with the same index. Filling the boxes of page 0 instead would leave the visible page's
        // required fields empty.
        form->CustPages()->setCurrentIndex(1);
        form->LinkManBox()->setText(QStringLiteral("张总"));
        form->IDCardBox(1)->setText(QStringLiteral("110101"));
        form->PhoneBox(1)->setText(QStringLiteral("010-1234"));
        form->EmployeeBox()->setEditText(QStringLiteral("赵销售"));
        form->TradeBox()->setCurrentIndex(2);
        // The model has to be chosen although the host is named below, because the form requires
        // it in both cases.
        ChooseRowIID(form->ModelBox(), model);
        // Ticked before the serial number is entered: the form shows the host number only while
        // this box is on.
        form->HostKnownBox()->setChecked(true);
        form->SerialBox()->setText(QStringLiteral("H-1"));
        form->PriceBox()->setText(QStringLiteral("20"));
        // The index chosen here is stored as PayStyleEx, and the boxes filled next must belong to
        // the same page.
        form->PayPages()->setCurrentIndex(2);
        const auto& page = form->PayPage(2);
        // Amounts on this form are typed in units of ten thousand, so 5 is stored as an
        // InitialPayment of 50000.
        page.down->setText(QStringLiteral("5"));
        // This pay style has no column of its own for the advanced down payment: 3 is stored as
        // the text 30000.0 in OtherDesc. The years typed below go into LeasingYear, although the
        // style is a loan.
        page.advance->setText(QStringLiteral("3"));
        page.years->setText(QStringLiteral("2"));
        // One click is enough to take the fixture's bank from the register and to fill in its
        // financing channel.
        QTest::mouseClick(page.bankButton, Qt::LeftButton);
    }
    // A request naming the host, saved as the form saves it (pay style 0).
    std::shared_ptr<TAdvHostToCustRequestElement> NewDelivery(const QUuid& host, const QString& serial)
    {
        // No form is involved, so nothing copies the customer's details into the record, and each
        // field is set here by hand. The host may be a null id, which gives a request that names
        // no host yet.
        auto request = NewRequest<TAdvHostToCustRequestElement>(serial);
        auto& r = request->Record();
        r.SalePlace_IID = beijing;
        r.Cust_IID = custA;
        r.Cust_Type = 1;
        r.Cust_Name = QStringLiteral("张三工程公司");
        r.Cust_LinkMan = QStringLiteral("张总");
        r.Cust_Phone = QStringLiteral("010-1234");
        r.IDCard = QStringLiteral("110101");
        r.EmployeeName = QStringLiteral("赵销售");
        r.WhatTrade = THostToCustElement::Trades().at(0);
        r.Host_IID = host;
        r.Host_quantity = 1;
        // The record holds the full amount, unlike the form's boxes, which count in ten thousands.
        r.HostPrice = Currency::FromInt(200000);
        return Saved(request);
    }
    // All documents the search by host finds for the host of that number, as the task panel gathers them.
    QList<Ref<IInterface>> SearchByHost(const QString& serial, Ref<TTavAccountBookElement> on = nullptr)
    {
        // The book decides whose rights apply to the search, so a caller may pass the book of
        // another user. Without one the fixture's book searches.
        if (!on)
            on = book;
        QList<Ref<IInterface>> found;
        // The host is looked up by the fixture's model together with the serial number. If it is
        // not found, the failure is recorded, the loop below does not run and the result is empty,
        // so a caller expecting no hits still fails.
        auto host = on->FindHostByModelAndSerial(model, serial);
        EXPECT_TRUE(host) << U(serial);
        auto modules = on->GetSyntaxList();
        // Each module of the book is asked in turn, and those that do not offer the search by host
        // are passed over. The hits of the different modules end up in one list, so callers pick
        // out the kind they want by a cast.
        for (int i = 0; host && modules && i < modules->Count(); ++i)
            if (auto manager = query<IByHostSearchAble>(modules->Get(i))) {
                Ref<IInterface> list;
                manager->SearchByHost(host, nullptr, list);
                // A result that is no collection leaves items null; n is then 0 and the module
                // adds nothing.
                auto items = query<ICollection>(list) ? query<ICollection>(list)->GetItems() : nullptr;
                for (int k = 0, n = items ? items->Count() : 0; k < n; ++k)
                    found << items->Get(k);
            }
        return found;
    }
    // The build of an approved request through the delivery note's form, confirmed as it comes.
    int BuildNoteThroughForm(THostToCustRequestElement& request, const QString& screenshot = QString())
    {
        WhenModal<TFmHostToCust>([screenshot](TFmHostToCust* form) {
            if (!screenshot.isEmpty())
                SaveScreenshot(*form, screenshot);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            if (form->isVisible()) {
                ADD_FAILURE() << "the delivery note form stayed open: " << U(form->LastCheckTitle());
                form->reject();
            }
        });
        return request.BuildHostToCust();
    }
};

} // namespace

// Follows one request through its whole life: form, refusal before approval, a failing build, a
// good build, a refused second build and a voided note. The steps depend on each other, since each
// one starts from the rows that the step before has left.
TEST_F(DeliveryRequestTest, AnApprovedRequestBuildsItsNoteOnceInOneBatchAndAgainOnceTheNoteIsVoided)
{
    // Received first, because the request form accepts a serial number only if such a host exists,
    // and FillRequestForm types H-1.
    const QUuid host = Receive(QStringLiteral("H-1"));
    auto centre = std::make_shared<TTavReqManager>();
    centre->SetAccountBook(book);
    WhenModal<TFmHostToCustRequest>([this](TFmHostToCustRequest* form) {
        FillRequestForm(form);
        // Emptied after everything else is filled in, so that the down payment is the one check
        // left that can refuse the form. The value is put back below before the form is confirmed.
        form->PayPage(2).down->clear();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible()) << "a down payment of 0";
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("首付金额 不是合法的数值。")));
        form->PayPage(2).down->setText(QStringLiteral("5"));
        SaveScreenshot(*form, QStringLiteral("FmHostToCustRequest.png"));
        Confirm(form);
    });
    ASSERT_EQ(centre->NewHostToCustRequest(), S_OK) << conn->GetLastError().toStdString();
    ASSERT_EQ(Rows(QStringLiteral("Req_HostToCust")), 1);
    // Joining the columns with || checks them in one query. In SQLite a NULL in either of them
    // makes the whole text NULL, so the comparison also fails when a column was left unset.
    EXPECT_EQ(U(Value(QStringLiteral("select IDCard||'|'||Cust_LinkMan from Req_HostToCust")).toString()), U(QStringLiteral("110101|张总")))
        << "the enterprise page's identity card, which it requires, is kept";
    EXPECT_EQ(U(Value(QStringLiteral("select BankName||'|'||Financing_Channel from Req_HostToCust")).toString()),
              U(QStringLiteral("%1|建行按揭").arg(query<IElement>(book->GetBank(bank))->GetCaption())))
        << "the bank picked from the register and its channel";
    // In the order of the columns: status 0, pay style 2, the advanced 3 as 30000.0, the 2 years,
    // the down payment of 5 as 50000.0, and the id of the host found by its number H-1.
    EXPECT_EQ(U(Value(QStringLiteral("select Status||'|'||PayStyleEx||'|'||LeasingYear||'|'||OtherDesc||'|'||InitialPayment||'|'||Host_IID "
                                     "from Req_HostToCust")).toString()),
              U(QStringLiteral("0|2|30000.0|2|50000.0|%1").arg(GUIDToString(host))));
    // Taking the id without a condition works because the table was just shown to hold exactly one
    // request.
    const QUuid id(Value(QStringLiteral("select IID from Req_HostToCust")).toString());
    auto request = Request(id);
    ASSERT_TRUE(request);

    // Read again, the advanced down payment and the loan years are where they were typed.
    {
        // A second form, never opened as a dialog, is filled from the stored request. This checks
        // the way back: OtherDesc must turn into the advance box's amount again, and the stored
        // host id into its serial number.
        TFmHostToCustRequest form(nullptr);
        ASSERT_EQ(form.ReadFromElement(request), S_OK);
        EXPECT_EQ(form.PayPages()->currentIndex(), 2);
        EXPECT_EQ(form.PayPage(2).advance->Value(), Currency::FromInt(30000));
        EXPECT_EQ(form.PayPage(2).years->text(), QStringLiteral("2"));
        EXPECT_TRUE(form.HostKnownBox()->isChecked());
        EXPECT_EQ(form.SerialBox()->text(), QStringLiteral("H-1"));
    }

    // No steps are prepared for a note form here, since the refusal has to come before any form is
    // opened.
    messages.clear();
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该申请尚未通过,无法生成主机交车单")));
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("设立审批流程...")));

    // Approval puts the request into the list of approved requests that still need a document, and
    // its caption now offers the build.
    Approve(*request);
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest")), 1);
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("生成交车单...")));

    // A batch that fails leaves neither the note nor half of the links.
    Exec(QStringLiteral("create trigger NoLinks before insert on RWorkFlowLog begin select raise(abort,'no links'); end;"));
    // The trigger stops the row that links request and note, after the form itself has been
    // accepted. In SQLite an abort undoes only the failing statement, so rows written earlier in
    // the batch vanish only if the build rolls the whole batch back.
    WhenModal<TFmHostToCust>([](TFmHostToCust* form) {
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // The form may stay open after the failed store, which is no error here. It is closed so
        // that the waiting build can return.
        if (form->isVisible())
            form->reject();
    });
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    // The note and the reply belong to the same batch as the refused link row, so neither may be
    // left behind.
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 0);
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0);
    // Without the trigger the same request can be built, which also shows that the failed attempt
    // did not mark it as built.
    Exec(QStringLiteral("drop trigger NoLinks"));

    WhenModal<TFmHostToCust>([](TFmHostToCust* form) {
        SaveScreenshot(*form, QStringLiteral("FmHostToCustFromRequest.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // A form that is still visible after the click has refused its input. The failure is
        // recorded with the check's title, and the form is rejected because the build would
        // otherwise wait for it without end.
        if (form->isVisible()) {
            ADD_FAILURE() << "the delivery note form stayed open: " << U(form->LastCheckTitle());
            form->reject();
        }
    });
    ASSERT_EQ(request->BuildHostToCust(), S_OK) << conn->GetLastError().toStdString();
    // The note carries over the request's number, host and phone, points back to the request
    // through VSourceIID, and has pay style 2 written out as its sale style.
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("VSourceIID=%1 and Host_IID=%2 and SaleStyle='按揭.低首付' and Status=0 and SN=%3 "
                                                                     "and Cust_Phone='010-1234'")
                                                      .arg(G(id), G(host), T(request->GetSN()))),
              1);
    // The inner joins count a row only if all three records exist and fit together: the link row
    // names the request as source, the note as destination and the reply that announces the build.
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID join V_HostToCust n on n.IID=f.VDestIID"),
                   QStringLiteral("f.VSourceIID=%1 and r.Title='生成主机交车单'").arg(G(id))),
              1);
    EXPECT_EQ(Rows(QStringLiteral("Req_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 1);
    EXPECT_TRUE(request->HasBuiltNote());
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("查询交车单")));
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest")), 1) << "the agreement is still to be made";
    QVariant card;
    request->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("主机交车申请 %1").arg(request->GetSN()))) << U(card.toString());

    // The approved request is refused this time because of its existing note, again before a form
    // opens. The count of notes for the host must stay at 1.
    messages.clear();
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该申请已生成了主机交车单")));
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 1);

    // Another program voids the note: the build is offered again.
    Exec(QStringLiteral("update V_HostToCust set Status=-5 where VSourceIID=%1").arg(G(id)));
    // Status -5 marks the note as voided. The request is read again, and a voided note must no
    // longer count as built, so the build link comes back.
    auto again = Request(id);
    EXPECT_FALSE(again->HasBuiltNote());
    EXPECT_TRUE(again->GetApprovalCaption().contains(QStringLiteral("生成交车单..."))) << U(again->GetApprovalCaption());
}

// The two texts are worked out from the record alone, so the requests here have neither a book nor
// a stored row.
TEST_F(DeliveryRequestTest, PayStyleTextsFollowTheStyle)
{
    struct Case {
        // The first number goes into PayStyleEx, the main style. The second goes into PayStyle,
        // which picks a variant within a style: under style 5, for example, 0 gives a free text
        // and 1 a lease.
        int style, payStyle;
        const char* other;
        const char* title;
        const char* plan;
    };
    // In the second row 50000 is shown as 5万 and InstalMentNum gives the 6 periods. In the last
    // row OtherDesc should hold the advanced amount, and since "no number" cannot be read as one,
    // the plan shows 0. In the third row OtherDesc is itself the plan and comes back with its
    // markup unchanged, so escaping is left to whoever displays it.
    const Case cases[] = {
        {0, 0, "", "全款销售", "一次性付款"},
        {3, 1, "", "分期包干转按 6期 ", "首付 5万  分期付款 6 期"},
        {5, 0, "<b>自定</b>", "其他", "<b>自定</b>"},
        {5, 1, "no number", "融资租赁.低首付[渠道]", "低首付 5万,垫首付 0, 转 融资租赁 渠道 3 年 担保方式 抵押担保"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        THostToCustRequestElement request;
        auto& r = request.Record();
        r.PayStyleEx = c.style;
        r.PayStyle = c.payStyle;
        r.OtherDesc = QString::fromUtf8(c.other);
        // These fields are filled for each case, also where the style has no use for them. The
        // full payment of the first row must therefore ignore the down payment and the periods.
        r.InstalMentNum = 6;
        r.InitialPayment = Currency::FromInt(50000);
        r.Financing_Channel = QStringLiteral("渠道");
        r.LeasingYear = Currency::FromInt(3);
        r.WayofSecurity = QStringLiteral("抵押担保");
        EXPECT_EQ(U(request.GetPayStyleText()), U(QString::fromUtf8(c.title)));
        EXPECT_EQ(U(request.GetPayPlanText()), U(QString::fromUtf8(c.plan)));
    }
}

// Takes one request through two approvers and then through both documents that can follow it. The
// views R_ToSetFlow, R_OnHanding and R_AgreeNeed act as its stations, and the counts show when it
// moves from one to the next.
TEST_F(DeliveryRequestTest, ARequestPassesATwoStepFlowOfTwoUsersThenBuildsItsNoteAndItsAgreement)
{
    const QUuid host = Receive(QStringLiteral("H-2"));
    auto centre = std::make_shared<TTavReqManager>();
    centre->SetAccountBook(book);
    WhenModal<TFmHostToCustRequest>([this](TFmHostToCustRequest* form) {
        FillRequestForm(form);
        // Replaces the H-1 that FillRequestForm entered, because this test has received only H-2.
        form->SerialBox()->setText(QStringLiteral("H-2"));
        Confirm(form);
    });
    ASSERT_EQ(centre->NewHostToCustRequest(), S_OK) << conn->GetLastError().toStdString();
    const QUuid id(Value(QStringLiteral("select IID from Req_HostToCust")).toString());
    auto request = Request(id);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("设立审批流程..."))) << U(request->GetApprovalCaption());
    EXPECT_EQ(Rows(QStringLiteral("R_ToSetFlowHostToCustRequest")), 1);

    // A flow of two steps: li first, then the administrator.
    ASSERT_EQ(SubmitThroughDialog(*request, {credit, sales}), S_OK);
    // Submitting moves the request from the list of those without a flow to the list of those
    // being handled, so it must be gone from the first and present in the second.
    EXPECT_EQ(Rows(QStringLiteral("R_ToSetFlowHostToCustRequest")), 0);
    EXPECT_EQ(Rows(QStringLiteral("R_OnHandingHostToCustRequest")), 1);
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("交车")));
    EXPECT_FALSE(request->GetApprovalCaption().contains(QStringLiteral("生成交车单..."))) << "not while the flow runs";
    // The first step is li's, so it is answered through a request read from li's own book. The
    // second step is answered later through the fixture's own request object.
    auto liRequest = ReadAs<THostToCustRequestConvert, TAdvHostToCustRequestElement>(id, liBook);
    ASSERT_TRUE(liRequest);
    ASSERT_EQ(AgreeThroughDialog(*liRequest, QStringLiteral("同意 <i>速办</i>")), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest")), 0) << "one step is still open";
    messages.clear();
    // One of two approvals is not enough: the build gives the same refusal as for a request that
    // was never submitted.
    EXPECT_NE(request->BuildHostToCust(), S_OK) << "the second step has not answered";
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该申请尚未通过,无法生成主机交车单")));
    ASSERT_EQ(AgreeThroughDialog(*request, QStringLiteral("批准")), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("R_OnHandingHostToCustRequest")), 0);
    // Only the last step's approval brings the request here, and from now on both the note and the
    // agreement are offered.
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest")), 1);
    const QString approved = request->GetApprovalCaption();
    EXPECT_TRUE(approved.contains(QStringLiteral("生成交车单...")) && approved.contains(QStringLiteral("生成客户合同...")))
        << U(approved);

    // The delivery note from it, through the card's "生成交车单..." link; the page showing the card is told.
    QMenu pageMenu;
    int told = 0;
    // The callback stands for the page that shows the card. It captures the counter by reference,
    // so the counter has to live until the command below has run.
    request->GetContextMenu(pageMenu, [&told](QAction*) { ++told; });
    WhenModal<TFmHostToCust>([](TFmHostToCust* form) {
        SaveScreenshot(*form, QStringLiteral("FmHostToCustFromApprovedRequest.png"));
        Confirm(form);
    });
    // The link is followed as a page would do it: the child is found by its name and asked for its
    // command. A wrong name would give no command and end the test here.
    auto command = query<IActionEvent>(request->GetChild(QStringLiteral("buildhosttocust")));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->Execute(nullptr), S_OK);
    EXPECT_EQ(told, 1) << "the page is told once the note is built";
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("VSourceIID=%1 and Host_IID=%2 and Status=0").arg(G(id), G(host))), 1);
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("查询交车单")));
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest")), 1) << "the agreement is still to be made";
    QVariant card;
    request->GetViewData(card);
    // The reply was typed with tags around these words. The words must be on the card and the raw
    // tag must not, which shows that the reply was escaped and not dropped.
    EXPECT_TRUE(card.toString().contains(QStringLiteral("速办"))) << "the approvers' replies are on the card";
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<i>"))) << "a reply's markup stays text";

    // The customer agreement from it, through the agreement's form.
    bool shown = false;
    WhenModal<TFmHostCustAgreement>([&](TFmHostCustAgreement* form) {
        shown = true;
        // Before anything is typed, the form must already hold the request's host number, pay
        // style and document number.
        EXPECT_EQ(form->SerialBox()->text(), QStringLiteral("H-2"));
        EXPECT_EQ(form->Pages()->currentIndex(), 2) << "the request's pay style";
        EXPECT_EQ(form->NumberBox()->text(), request->GetSN());
        TypeText(form->HostPriceBox(), QStringLiteral("20"));
        // Index 2 is used for each box below because it is the page of the request's pay style,
        // which was checked above.
        auto* pages = form->Pages();
        pages->Bank(2)->setCurrentIndex(pages->Bank(2)->findData(bank));
        pages->InitialPayment(2)->clear();
        TypeText(pages->InitialPayment(2), QStringLiteral("5"));
        QTest::keyClick(pages->InitialPayment(2), Qt::Key_Tab);
        pages->Months(2)->setValue(24);
        pages->DownPayments()->CountBox()->stepUp();
        SaveScreenshot(*form, QStringLiteral("FmHostCustAgreementFromRequest.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        if (form->isVisible()) {
            ADD_FAILURE() << "the agreement form stayed open: " << U(form->LastCheckTitle() + form->LastCheckText());
            form->reject();
        }
    });
    ASSERT_EQ(request->BuildCustAgreement(), S_OK) << conn->GetLastError().toStdString();
    // The checks inside the callback run only if the form opened, so the flag keeps a form that
    // never appeared from passing unnoticed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(Rows(QStringLiteral("V_HostCustAgreement"),
                   QStringLiteral("Host_IID=%1 and SN=%2 and PayStyleEx=2 and Status=0 and Cust_IID=%3").arg(G(host), T(request->GetSN()), G(custA))),
              1);
    // Same pattern as for the note: link row, reply and agreement must all exist and refer to each
    // other.
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID join V_HostCustAgreement a on a.IID=f.VDestIID"),
                   QStringLiteral("f.VSourceIID=%1 and r.Title='生成主机客户合同'").arg(G(id))),
              1);
    // Now that both documents exist, the agreement can be looked up and the request leaves the
    // list of those still to be carried out. The note alone did not take it off that list.
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("查询客户合同"))) << U(request->GetApprovalCaption());
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest")), 0) << "carried out";

    // The bar above the card leads to the two documents for a user with rights on them; li has none.
    const auto bar = [](THostToCustRequestElement& shown) {
        auto list = std::make_shared<TInterfaceList>();
        shown.GetNavBars(list);
        QStringList captions;
        for (int i = 0; i < list->Count(); ++i)
            captions << query<IElement>(list->Get(i))->GetCaption();
        // The list is returned together with the captions so that the caller can go on to follow
        // one of its links.
        return std::pair{captions, list};
    };
    const auto [captions, links] = bar(*request);
    EXPECT_EQ(U(captions.join('|')), U(QStringLiteral("关系图|申请|交车|客户合同")));
    // Counting from 0, entry 2 of the captions above is 交车, the link to the delivery note. Its
    // target must be the very note that was built from this request.
    auto noteLink = query<IShortCutElement>(links->Get(2));
    ASSERT_TRUE(noteLink);
    auto shownNote = query<IUniqueObject>(noteLink->GetTarget());
    ASSERT_TRUE(shownNote);
    EXPECT_EQ(shownNote->GetIID(), QUuid(Value(QStringLiteral("select IID from V_HostToCust where VSourceIID=%1").arg(G(id))).toString()));
    EXPECT_EQ(U(bar(*Request(id, liBook)).first.join('|')), U(QStringLiteral("关系图|申请")));
    messages.clear();
    EXPECT_NE(request->BuildCustAgreement(), S_OK);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该申请已生成了主机客户合同")));
    EXPECT_EQ(Rows(QStringLiteral("V_HostCustAgreement"), QStringLiteral("Host_IID=%1").arg(G(host))), 1);
}

// Covers changes made while the note's form is open. The build has already passed its opening
// checks by then, so it has to look at the request once more when it stores the note.
TEST_F(DeliveryRequestTest, AWithdrawalAVoidOrAnotherBuildWhileTheNoteIsBuiltLeavesNothingWritten)
{
    struct Case {
        const char* name;
        const char* serial;
        // What happens elsewhere while the note's form is open.
        std::function<void(TAdvHostToCustRequestElement& liRequest)> meanwhile;
        // A part of the message that the clerk must get. It tells the cases apart, since the
        // build's result is the same in each.
        const char* told;
    };
    // A second connection to the same database file plays the other program. It serves all cases
    // and is closed after the last one.
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav"))));
    const Case cases[] = {
        {"li takes his approval back from his own program", "H-3",
         [](TAdvHostToCustRequestElement& liRequest) { EXPECT_EQ(liRequest.WithdrawCommand(), S_OK); }, "已不在审批同意状态"},
        {"another program voids the request", "H-6",
         [&](TAdvHostToCustRequestElement& liRequest) {
             // Changes the row directly, so the request object held by the building program is not
             // told of it.
             EXPECT_EQ(Fixture(other)->ExecuteNoRecords(QStringLiteral("update Req_HostToCust set Status=-5 where IID=%1").arg(G(liRequest.GetIID()))),
                       S_OK);
         },
         "已作废或已删除"},
        {"another user builds a note from it first", "H-11",
         [&](TAdvHostToCustRequestElement& liRequest) {
             // The foreign note names this request as its source but a random id as its host. The
             // refusal can then come only from the link to the request and not from a rule about
             // the host, and the count of notes for the real host stays 0.
             EXPECT_EQ(Fixture(other)->ExecuteNoRecords(QStringLiteral("insert into V_HostToCust(IID,Status,VSourceIID,Host_IID,SN) values (%1,0,%2,%3,'JC-11')")
                                                   .arg(G(NewGUID()), G(liRequest.GetIID()), G(NewGUID()))),
                       S_OK);
         },
         "该申请已生成了主机交车单"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own host and request, so the counts by host cannot be disturbed by the
        // case before.
        const QUuid host = Receive(QLatin1String(c.serial));
        auto request = NewDelivery(host, QStringLiteral("JS-") + QLatin1String(c.serial));
        ASSERT_EQ(SubmitThroughDialog(*request, {credit}), S_OK);
        auto liRequest = ReadAs<THostToCustRequestConvert, TAdvHostToCustRequestElement>(request->GetIID(), liBook);
        ASSERT_TRUE(liRequest);
        ASSERT_EQ(AgreeThroughDialog(*liRequest, QStringLiteral("同意")), S_OK);
        // Makes sure that the request is still approved when the build starts. Otherwise the build
        // could be refused before its form opens, and the case would prove nothing.
        ASSERT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest"), QStringLiteral("IID=%1").arg(G(request->GetIID()))), 1);

        answer = MsgBox::IdYes;
        WhenModal<TFmHostToCust>([&](TFmHostToCust* form) {
            // Runs after the form has opened and before it is confirmed, which is the gap this
            // test is about.
            c.meanwhile(*liRequest);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            // The form must close here even though nothing is stored: no other input could help
            // once the request itself can no longer be built from. Compare the host sold
            // meanwhile, where the form stays open for another choice.
            if (form->isVisible()) {
                ADD_FAILURE() << "the delivery note form stayed open: " << U(form->LastCheckTitle());
                form->reject();
            }
        });
        messages.clear();
        EXPECT_EQ(request->BuildHostToCust(), S_FALSE);
        EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 0);
        // The build also writes the host back into the request, so this row shows that the refused
        // build did not damage the link already there.
        EXPECT_EQ(Rows(QStringLiteral("Req_HostToCust"), QStringLiteral("IID=%1 and Host_IID=%2").arg(G(request->GetIID()), G(host))), 1)
            << "the request keeps its host";
        // Only replies about a build are counted, such as 生成主机交车单. No link row may exist at all,
        // in this case or from an earlier one.
        EXPECT_EQ(Rows(QStringLiteral("LVReplyLog"), QStringLiteral("Title like '生成%'")), 0);
        EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog")), 0);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(c.told))) << U(messages.last().text);
    }
    other->Disconnect();
}

// Goes through the pay styles that have a bank picker and checks that each picker fills the boxes
// of its own page.
TEST_F(DeliveryRequestTest, EachBankPickerTakesABankOfTheRegisterAndItsChannel)
{
    auto request = std::make_shared<TAdvHostToCustRequestElement>();
    request->SetAccountBook(book);
    TFmHostToCustRequest form(nullptr);
    ASSERT_EQ(form.ReadFromElement(request), S_OK);
    const QString caption = query<IElement>(book->GetBank(bank))->GetCaption();
    // The form is shown without being run as a dialog, so the test can work on it directly and
    // needs no prepared steps.
    form.show();
    for (int style : {1, 2, 4, 5}) {
        SCOPED_TRACE(style);
        form.PayPages()->setCurrentIndex(style);
        const auto& page = form.PayPage(style);
        // The members are pointers, and the lines below use them without further checks.
        ASSERT_TRUE(page.bankButton && page.bank && page.channel);
        EXPECT_EQ(U(page.bankButton->text()), U(style <= 2 ? QStringLiteral("按揭银行...") : QStringLiteral("金融机构...")));
        QTest::mouseClick(page.bankButton, Qt::LeftButton);
        // The picked id, the visible name and the channel are checked separately, because a box
        // could show the right text and still hold the wrong bank.
        EXPECT_EQ(page.bank->GetElementIID(), bank);
        EXPECT_EQ(U(page.bank->text()), U(caption));
        EXPECT_EQ(U(page.channel->text()), U(QStringLiteral("建行按揭")));
    }
    // The loop ends on page 5, so page 4 is chosen again for the picture.
    form.PayPages()->setCurrentIndex(4);
    SaveScreenshot(form, QStringLiteral("FmHostToCustRequestLeasePage.png"));
}

// Checks what the search returns, how its row reads, and that the sale place limits who finds it.
TEST_F(DeliveryRequestTest, TheSearchByHostFindsTheRequestsThatNameTheHost)
{
    const QUuid host = Receive(QStringLiteral("H-4"));
    const QUuid other = Receive(QStringLiteral("H-5"));
    auto request = NewDelivery(host, QStringLiteral("JS-4"));
    // A second request for another host. Without it the search could ignore the host and still
    // return one row.
    NewDelivery(other, QStringLiteral("JS-5"));
    QList<std::shared_ptr<TSrchHostToCustRequestElement>> rows;
    for (const auto& found : SearchByHost(QStringLiteral("H-4")))
        if (auto row = std::dynamic_pointer_cast<TSrchHostToCustRequestElement>(found))
            rows << row;
    ASSERT_EQ(rows.size(), 1);
    auto& row = *rows.first();
    EXPECT_EQ(row.GetIID(), request->GetIID());
    // Columns are addressed by position below, 0 to 14, so inserting or moving one means adapting
    // the indexes that follow.
    ASSERT_EQ(row.GetColumnCount(), 15);
    // The first seven columns: number, model, host number, three that are empty for this request,
    // and the customer.
    const QStringList expected{QStringLiteral("JS-4"), QStringLiteral("SD16"), QStringLiteral("H-4"), QString(), QString(), QString(),
                               QStringLiteral("张三工程公司")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(U(row.GetValue(i).toString()), U(expected[i])) << U(row.GetColumnCaption(i));
    EXPECT_EQ(U(row.GetColumnCaption(2)), U(QStringLiteral("机号")));
    EXPECT_EQ(U(row.GetValue(9).toString()), U(QStringLiteral("主机交车申请")));
    EXPECT_EQ(U(row.GetValue(14).toString()), U(QStringLiteral("过账")));
    EXPECT_EQ(U(row.GetValue(13).toString()), U(QStringLiteral("系统管理员"))) << "the maker";
    EXPECT_EQ(row.GetColumnKind(13), -1);
    // A user whose sale places do not hold the request's does not find it.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("zhou"), {{TavKinds::HostToCustRequest, 0xFF}, {TavKinds::HostToCust, 0xFF}}, {shanghai}),
              S_OK);
    // zhou is given entries for both document kinds but only the sale place shanghai, while the
    // request belongs to beijing. Finding nothing is therefore due to the sale place. SearchByHost
    // also checks that his book finds the host itself, so a missing host cannot explain the empty
    // result.
    auto zhouBook = std::make_shared<TTavAccountBookElement>();
    zhouBook->SetDataConn(TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav")))));
    Ref<IAccountElement> zhou;
    ASSERT_EQ(zhouBook->LoginUser(QStringLiteral("zhou"), QStringLiteral("pw"), zhou), S_OK);
    zhouBook->Login(zhou, nullptr);
    int seen = 0;
    for (const auto& found : SearchByHost(QStringLiteral("H-4"), zhouBook))
        seen += std::dynamic_pointer_cast<TSrchHostToCustRequestElement>(found) ? 1 : 0;
    EXPECT_EQ(seen, 0);
    zhouBook->UnLoad();

    // The request names its host as the host documents do (the task panel takes the shown document's host).
    auto named = query<IHostVoucherElement>(request);
    ASSERT_TRUE(named);
    ASSERT_TRUE(named->GetHost());
    EXPECT_EQ(named->GetHost()->GetSerialNumber(), QStringLiteral("H-4"));
}

// Puts a tag into the text fields of three kinds of request and reads their cards. The tag has to
// appear as visible text on each card.
TEST_F(DeliveryRequestTest, MarkupTypedIntoAnyTextStaysTextOnTheCards)
{
    const QString tag = QStringLiteral("<i>x</i>");
    auto delivery = std::make_shared<TAdvHostToCustRequestElement>();
    delivery->SetAccountBook(book);
    delivery->InitNew();
    delivery->SetIID(NewGUID());
    delivery->SetSN(QStringLiteral("S") + tag);
    delivery->SetStatus(0);
    delivery->Prem().Comments = tag;
    auto& r = delivery->Record();
    r.SalePlace_IID = beijing;
    r.Cust_Type = 1;
    // Working through pointers to the fields gives them all the same text. A new text field that
    // reaches the card should be added to this list.
    for (QString* text : {&r.Cust_Name, &r.Cust_Address, &r.Cust_Phone, &r.Cust_LinkMan, &r.IDCard, &r.WhatTrade, &r.EmployeeName,
                          &r.Financing_Channel, &r.WayofSecurity, &r.BankName, &r.OtherDesc})
        *text = tag;
    // Under style 5 the plan text can return OtherDesc exactly as typed, so here the card has to
    // do the escaping itself.
    r.PayStyleEx = 5;
    r.HostPrice = Currency::FromInt(200000);
    auto fees = NewFees(QStringLiteral("B") + tag);
    fees->Prem().Comments = tag;
    fees->Record().Catalog = tag;
    fees->Record().FeeDesc = tag;
    fees->Record().EmployeeName = tag;
    auto comm = NewComm(QStringLiteral("C") + tag);
    comm->Prem().Comments = tag;
    comm->Record().ReqTitle = tag;
    comm->Record().ReqDesc = tag;
    comm->Record().EmployeeName = tag;
    // The common base type lets one loop handle all three kinds. They are all saved while this
    // list is being built, before the first card is checked.
    for (const auto& [name, request] : {std::pair<const char*, std::shared_ptr<TRaveltoRequest>>{"delivery", Saved(delivery)},
                                        {"fee", Saved(fees)},
                                        {"general", Saved(comm)}}) {
        SCOPED_TRACE(name);
        // The converter is chosen by the request's own type id and reads the request back, so the
        // card is made from what was stored and not from the object filled above.
        auto again = std::dynamic_pointer_cast<TRaveltoRequest>(
            TTavVoucherClasses::NewConverter(request->GetTypeIID(), book)->CreateVoucher(request->GetIID()));
        ASSERT_TRUE(again);
        QVariant card;
        again->GetViewData(card);
        // Both checks are needed: the first would also pass if the text had been left out, and the
        // second shows that it is there in escaped form.
        EXPECT_FALSE(card.toString().contains(QStringLiteral("<i>"))) << U(card.toString());
        EXPECT_TRUE(card.toString().contains(QStringLiteral("&lt;i&gt;x"))) << U(card.toString());
    }
}

TEST_F(DeliveryRequestTest, ARequestNamingOnlyAModelTakesTheHostTheNoteNames)
{
    const QUuid host = Receive(QStringLiteral("H-7"));
    // The null id means no host. NewDelivery has already saved the request when the model is set,
    // so a second save is needed to store the model.
    auto request = NewDelivery(QUuid(), QStringLiteral("JS-7"));
    request->Record().Host_model_IID = model;
    ASSERT_EQ(request->GetSQLVoucherOP().Save(), S_OK);
    auto read = Request(request->GetIID());
    ASSERT_TRUE(read);
    // Column 11 is the model and column 12 the host number. The model shows without a host, while
    // the number stays empty.
    EXPECT_EQ(U(read->GetOwnColumnValue(11).toString()), U(QStringLiteral("SD16")));
    EXPECT_EQ(read->GetOwnColumnValue(12).toString(), QString());
    QVariant card;
    read->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("SD16"))) << U(card.toString());
    EXPECT_FALSE(read->HasHostToCust());
    Approve(*read);

    WhenModal<TFmHostToCust>([](TFmHostToCust* form) {
        EXPECT_EQ(form->SerialBox()->text(), QString()) << "the request names no host";
        TypeText(form->SerialBox(), QStringLiteral("H-7"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        if (form->isVisible()) {
            ADD_FAILURE() << "the delivery note form stayed open: " << U(form->LastCheckTitle() + form->LastCheckText());
            form->reject();
        }
    });
    ASSERT_EQ(read->BuildHostToCust(), S_OK) << conn->GetLastError().toStdString();
    // The request had no host before, so the id found here can only have come from the note's form
    // by way of the build.
    EXPECT_EQ(Rows(QStringLiteral("Req_HostToCust"), QStringLiteral("IID=%1 and Host_IID=%2").arg(G(read->GetIID()), G(host))), 1)
        << "the host named in the note is written back";
    // Read again to see the stored state: the number now comes from the host, and column 2 reports
    // the delivery.
    auto after = Request(read->GetIID());
    EXPECT_EQ(U(after->GetOwnColumnValue(12).toString()), U(QStringLiteral("H-7")));
    EXPECT_EQ(U(after->GetOwnColumnValue(11).toString()), U(QStringLiteral("SD16")));
    EXPECT_TRUE(after->GetOwnColumnValue(2).toBool()) << "交车";
}

TEST_F(DeliveryRequestTest, AHostDeliveredByAnotherNoteStopsTheBuildAtTheNotesHostCheck)
{
    const QUuid host = Receive(QStringLiteral("H-8"));
    // This note is for another customer and names no source request, so it blocks the host without
    // counting as built from the request below.
    Insert("V_HostToCust", {{"IID", G(NewGUID())}, {"Status", "0"}, {"Host_IID", G(host)}, {"Cust_IID", G(custB)},
                            {"SalePlace_IID", G(beijing)}, {"SN", T("JC-8")}});
    auto request = NewDelivery(host, QStringLiteral("JS-8"));
    Approve(*request);
    // The caption offers to look up a note although this request has built none, because its host
    // already has one.
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("查询交车单"))) << U(request->GetApprovalCaption());
    QString refusal;
    WhenModal<TFmHostToCust>([&refusal](TFmHostToCust* form) {
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        refusal = form->LastCheckTitle();
        if (form->isVisible())
            form->reject();
    });
    // The build still opens the form, and the refusal comes from the check behind its OK button.
    // The title is copied out before the form closes; if no form had opened, it would be empty and
    // the next check would fail.
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    EXPECT_EQ(U(refusal), U(QStringLiteral("确认主机信息")));
    // The one note is the JC-8 inserted above.
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 1);
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog")), 0);
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0);
}

// Another program sells the host to another customer between the note's
// form and the build's batch: the batch refuses the note with the rule's
// caption and text, the form stays open for the clerk to choose again, and
// when he gives up neither the note nor the request's links are written.
TEST_F(DeliveryRequestTest, AHostSoldMeanwhileToAnotherCustomerStopsTheBuildInItsBatch)
{
    const QUuid host = Receive(QStringLiteral("H-9"));
    auto request = NewDelivery(host, QStringLiteral("JS-9"));
    Approve(*request);
    bool open = false;
    WhenModal<TFmHostToCust>([&](TFmHostToCust* form) {
        // The sale is inserted after the form's own checks and before the note is stored.
        // Inserting it any earlier would let those checks catch it, as in the test before.
        BeforeTheStore(*form, [&] {
            Insert("V_HostCustAgreement", {{"IID", G(NewGUID())}, {"Status", "0"}, {"SN", T("KH-9")}, {"Host_IID", G(host)},
                                           {"SalePlace_IID", G(beijing)}, {"Cust_IID", G(custB)}});
        });
        // Cleared right before the click, since exactly one message is expected afterwards.
        messages.clear();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // An empty check text shows that the form's own checks let the note through, so the
        // refusal below comes from the batch.
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
        // Remembered before the next line closes the form, because visibility cannot be asked for
        // after that.
        open = form->isVisible();
        form->done(QDialog::Rejected);
    });
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    EXPECT_TRUE(open) << "the refusal keeps the form open";
    ASSERT_EQ(messages.size(), 1) << U(Texts().join('\n'));
    EXPECT_EQ(U(messages.last().caption), U(QStringLiteral("确认主机信息")));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("已有客户合同 KH-9"))) << U(messages.last().text);
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 0);
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog")), 0);
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0);
}

// Confirms an empty form again and again. Each time it must name the next missing thing, which is
// then put right before the following click.
TEST_F(DeliveryRequestTest, TheFormsChecksComeInTheirOrderAndKeepTheFormOpen)
{
    const QUuid host = Receive(QStringLiteral("H-10"));
    struct Step {
        // The title is what the form must complain about before fix is run, so a step describes
        // the complaint and its cure, in that order.
        const char* title;  // the balloon "确定" shows
        std::function<void(TFmHostToCustRequest*)> fix;
    };
    // The order of the steps is the order of the form's checks. A new check needs a step at its
    // own place, otherwise the titles after it no longer match.
    const Step steps[] = {
        {"必录项", [](TFmHostToCustRequest* f) { QTest::mouseClick(f->NumberButton(), Qt::LeftButton); }},
        {"销售网点 不能为空,请点击销售网点按钮选择输入。", [this](TFmHostToCustRequest* f) { f->SalePlaceEdit()->SetElement(SalePlace(beijing)); }},
        {"客户 不能为空,请点击客户按钮选择输入。", [this](TFmHostToCustRequest* f) { f->CustEdit()->SetElement(Cust(custB)); }},
        {"身份证号不能为空。", [](TFmHostToCustRequest* f) { TypeText(f->IDCardBox(0), QStringLiteral("110")); }},
        {"联系电话不能为空。", [](TFmHostToCustRequest* f) { TypeText(f->PhoneBox(0), QStringLiteral("139")); }},
        {"行业不能为空。", [](TFmHostToCustRequest* f) { f->TradeBox()->setCurrentIndex(0); }},
        {"经办人不能为空。", [](TFmHostToCustRequest* f) { f->EmployeeBox()->setEditText(QStringLiteral("<b>钱</b>")); }},
        {"必录项",
         [](TFmHostToCustRequest* f) {
             // The same title is expected again after this fix: the host is now named, but the
             // model is still missing. Only once the model is chosen does the unknown number NONE
             // become the reason for the refusal.
             QTest::mouseClick(f->HostKnownBox(), Qt::LeftButton);
             TypeText(f->SerialBox(), QStringLiteral("NONE"));
         }},
        // The model is required also when the request names a host.
        {"必录项", [this](TFmHostToCustRequest* f) { ChooseRowIID(f->ModelBox(), model); }},
        {"无效的主机",
         [](TFmHostToCustRequest* f) {
             f->SerialBox()->clear();
             TypeText(f->SerialBox(), QStringLiteral("H-10"));
         }},
        {"价格 不是合法的数值。",
         [](TFmHostToCustRequest* f) {
             // Sets the price and also switches to pay page 1, so the next complaint is about that
             // page's bank.
             TypeText(f->PriceBox(), QStringLiteral("20"));
             f->PayPages()->setCurrentIndex(1);
         }},
        {"按揭银行不能为空。", [](TFmHostToCustRequest* f) { QTest::mouseClick(f->PayPage(1).bankButton, Qt::LeftButton); }},
        {"首付款 不是合法的数值。", [](TFmHostToCustRequest* f) { TypeText(f->PayPage(1).down, QStringLiteral("5")); }},
    };
    auto centre = std::make_shared<TTavReqManager>();
    centre->SetAccountBook(book);
    WhenModal<TFmHostToCustRequest>([&](TFmHostToCustRequest* form) {
        EXPECT_FALSE(form->SerialLabel()->isVisible()) << "the host number shows only with 可以确定机号";
        for (const Step& step : steps) {
            // Click, compare, repair. The last repair is not followed by a click here, and the
            // complete form is confirmed at the end.
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->isVisible()) << step.title;
            EXPECT_EQ(U(form->LastCheckTitle()), U(QString::fromUtf8(step.title)));
            step.fix(form);
        }
        EXPECT_TRUE(form->SerialLabel()->isVisible());
        messages.clear();
        // Checks the host alone and reports in a message, without closing the form.
        QTest::mouseClick(form->VerifyButton(), Qt::LeftButton);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该主机信息正确")));
        EXPECT_FALSE(form->HoldButton()->isVisible()) << "the hold flags only while continuing";
        // Switched on to see the hold button appear and then off again, so that the request is
        // confirmed without going on to another one.
        QTest::mouseClick(form->ContinueBox(), Qt::LeftButton);
        EXPECT_TRUE(form->HoldButton()->isVisible());
        QTest::mouseClick(form->ContinueBox(), Qt::LeftButton);
        Confirm(form);
    });
    ASSERT_EQ(centre->NewHostToCustRequest(), S_OK) << conn->GetLastError().toStdString();
    // The stored row shows page 0 as customer type 0 and the down payment 5 as 50000.0. The markup
    // in the employee's name is stored as typed, since escaping belongs to the display.
    EXPECT_EQ(U(Value(QStringLiteral("select Cust_Type||'|'||IDCard||'|'||Cust_Phone||'|'||EmployeeName||'|'||PayStyleEx||'|'||InitialPayment||'|'||Host_IID "
                                     "from Req_HostToCust"))
                    .toString()),
              U(QStringLiteral("0|110|139|<b>钱</b>|1|50000.0|%1").arg(GUIDToString(host))));
}

// The plan is saved first, because choosing the customer is what looks it up and fills the three
// boxes.
TEST_F(DeliveryRequestTest, ACustomersRelationshipPlanFillsTheSalePlaceTheRepresentativeAndTheTrade)
{
    SavedRelationship(custB, shanghai);
    auto request = std::make_shared<TAdvHostToCustRequestElement>();
    request->SetAccountBook(book);
    TFmHostToCustRequest form(nullptr);
    ASSERT_EQ(form.ReadFromElement(request), S_OK);
    form.CustEdit()->SetElement(Cust(custB));
    EXPECT_EQ(form.SalePlaceEdit()->GetElementIID(), shanghai);
    EXPECT_EQ(U(form.EmployeeBox()->currentText()), U(QStringLiteral("赵销售")));
    EXPECT_EQ(U(form.TradeBox()->currentText()), U(QStringLiteral("公路")));

    // A sale place already chosen stays.
    form.SalePlaceEdit()->SetElement(SalePlace(beijing));
    // The customer is taken out and chosen again so that the filling runs a second time. The plan
    // still says shanghai, but the place chosen by hand must win.
    form.CustEdit()->SetElement(nullptr);
    form.CustEdit()->SetElement(Cust(custB));
    EXPECT_EQ(form.SalePlaceEdit()->GetElementIID(), beijing);
}

// "营销代表" offers the sale place's representative and its staff from the
// registers (the link men filed under it, the names of its staff list), the
// names used before and the user: on the request and on the delivery note.
TEST_F(DeliveryRequestTest, TheRepresentativeBoxOffersTheSalePlacesRepresentativeAndStaff)
{
    // The staff list is a single text, and 、 separates the names in it: 吴一、郑二 must be offered as
    // two entries.
    Exec(QStringLiteral("update ESalePlace set Spokesman_Name=%1, Employees=%2 where IID=%3")
             .arg(T(QStringLiteral("周经理")), T(QStringLiteral("吴一、郑二")), G(shanghai)));
    Insert("ELinkMan", {{"IID", G(NewGUID())}, {"LinkName", T("钱店员")}, {"Organ_IID", G(shanghai)}, {"SN", T("S-1")}});
    // A link man of the other sale place, to show that the box does not simply offer everybody in
    // the register.
    Insert("ELinkMan", {{"IID", G(NewGUID())}, {"LinkName", T("北京店员")}, {"Organ_IID", G(beijing)}, {"SN", T("B-1")}});
    const auto offered = [](QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    // Expected from three sources: the sale place's representative, the link man filed under it,
    // and the two names of its staff list.
    const QStringList staff{QStringLiteral("周经理"), QStringLiteral("钱店员"), QStringLiteral("吴一"), QStringLiteral("郑二")};

    auto request = std::make_shared<TAdvHostToCustRequestElement>();
    request->SetAccountBook(book);
    TFmHostToCustRequest form(nullptr);
    ASSERT_EQ(form.ReadFromElement(request), S_OK);
    form.show();
    EXPECT_FALSE(offered(form.EmployeeBox()).contains(QStringLiteral("周经理"))) << "no sale place yet";
    // Choosing the sale place is what fills the box; the check before it shows that the
    // representative was not offered earlier.
    form.SalePlaceEdit()->SetElement(SalePlace(shanghai));
    const QStringList onRequest = offered(form.EmployeeBox());
    for (const QString& name : staff)
        EXPECT_TRUE(onRequest.contains(name)) << U(name) << " in " << U(onRequest.join(' '));
    EXPECT_FALSE(onRequest.contains(QStringLiteral("北京店员")));
    SaveScreenshot(form, QStringLiteral("FmHostToCustRequest-representatives.png"));

    // The note has a form of its own, with a list of sale places instead of a picker, so the place
    // is found there by its id. The same names must be offered.
    TFmHostToCust note(nullptr);
    auto blank = std::make_shared<TAdvHostToCustElement>();
    blank->SetAccountBook(book);
    blank->InitNew();
    ASSERT_EQ(note.ReadFromElement(blank), S_OK);
    note.show();
    note.SalePlaceBox()->setCurrentIndex(note.SalePlaceBox()->findData(shanghai));
    const QStringList onNote = offered(note.EmployeeBox());
    for (const QString& name : staff)
        EXPECT_TRUE(onNote.contains(name)) << U(name) << " in " << U(onNote.join(' '));
}

// Who asks ("申请方") reads the same in every list: the user's name as the
// making log gives it, also in the request log written before that log row.
TEST_F(DeliveryRequestTest, TheApplicantReadsAsTheMakingLogNamesHim)
{
    auto request = NewDelivery(stock, QStringLiteral("SQ-9"));
    // The text in the request log was fixed when the request was saved, while the request read
    // back works its text out again. Both must agree and end with the maker's name.
    const QString written = Value(QStringLiteral("select ReqFrom from LReqLog where VIID=") + G(request->GetIID())).toString();
    EXPECT_EQ(U(written), U(Request(request->GetIID())->GetReqFrom()));
    EXPECT_TRUE(written.endsWith(Request(request->GetIID())->GetMakerName())) << U(written);
}

// Fills a request with the previous customer's data and resets it as for the next one, once for
// each combination of the two flags.
TEST_F(DeliveryRequestTest, ANewRequestIsResetWithItsHoldFlags)
{
    struct Case {
        quint32 flags;
        bool numbered, dateKept;
    };
    const QDateTime before(QDate(2020, 5, 6), QTime(0, 0));
    // Flag 1 gives the next request a number and flag 2 keeps the date. So 0 leaves the number
    // empty and changes the date, and 3 does both.
    for (const Case& c : {Case{0u, false, false}, Case{1u, true, false}, Case{2u, false, true}, Case{3u, true, true}}) {
        SCOPED_TRACE(c.flags);
        THostToCustRequestElement request;
        request.SetAccountBook(book);
        request.SetSN(QStringLiteral("OLD"));
        request.Prem().VrDate = before;
        request.Record().Host_IID = NewGUID();
        request.Record().Cust_Name = QStringLiteral("张三");
        request.Record().EmployeeName = QStringLiteral("赵销售");
        request.Record().IDCard = QStringLiteral("110101199001011234");
        request.Record().HostPrice = Currency::FromInt(200000);
        request.Record().InitialPayment = Currency::FromInt(50000);
        request.ApplyHoldFlags(c.flags);
        EXPECT_EQ(request.GetSN().isEmpty(), !c.numbered) << U(request.GetSN());
        // Even with flag 1 the old number must not return: a new one is issued.
        EXPECT_NE(request.GetSN(), QStringLiteral("OLD"));
        EXPECT_EQ(request.GetVrDate() == before, c.dateKept);
        EXPECT_TRUE(request.Record().Host_IID.isNull());
        EXPECT_TRUE(request.Record().Cust_Name.isEmpty());
        EXPECT_TRUE(request.Record().IDCard.isEmpty()) << "the last customer's identity card never carries";
        EXPECT_TRUE(request.Record().HostPrice.IsZero());
        EXPECT_TRUE(request.Record().InitialPayment.IsZero());
        EXPECT_EQ(U(request.Record().EmployeeName), U(QStringLiteral("赵销售"))) << "the clerk's own name stays";
    }
}

// A customer typed in part and taken with Enter shows and is stored by his
// full name, as the agreement's form shows it, never by the typed fragment.
TEST_F(DeliveryRequestTest, ACustomerTypedInPartIsShownAndStoredByHisFullName)
{
    // FillRequestForm enters H-1, and the form could not be confirmed if that host did not exist.
    Receive(QStringLiteral("H-1"));
    auto centre = std::make_shared<TTavReqManager>();
    centre->SetAccountBook(book);
    QString shown;
    WhenModal<TFmHostToCustRequest>([&](TFmHostToCustRequest* form) {
        FillRequestForm(form);
        PickTheRowOfTheWord({{QStringLiteral("张三工程公司"), Cust(custA)}});
        // Qt gives the keyboard focus only within the active window, so without this the focus
        // checks below would not hold reliably.
        QApplication::setActiveWindow(form);
        TElementEdit* cust = form->CustEdit();
        // FillRequestForm has already chosen this customer. He is removed so that his name can
        // only come back through the typed part.
        cust->SetElement(nullptr);
        cust->setFocus();
        TypeText(cust, QStringLiteral("张三工程"));
        QTest::keyClick(cust, Qt::Key_Return);
        // Read before the form is confirmed, to compare what the clerk saw with what is stored
        // afterwards.
        shown = cust->text();
        EXPECT_EQ(form->focusWidget(), cust) << "the pick keeps the box";
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("delivery-request-customer-picked.png")));
        // The next Enter moves on, as in every box.
        QTest::keyClick(cust, Qt::Key_Return);
        EXPECT_NE(form->focusWidget(), cust);
        Confirm(form);
    });
    ASSERT_EQ(centre->NewHostToCustRequest(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(U(shown), U(QStringLiteral("张三工程公司")));
    // Name and id are both checked: the typed part could have been stored as the name even if the
    // right customer was linked.
    EXPECT_EQ(U(Value(QStringLiteral("select Cust_Name from Req_HostToCust")).toString()), U(QStringLiteral("张三工程公司")));
    EXPECT_EQ(QUuid(Value(QStringLiteral("select Cust_IID from Req_HostToCust")).toString()), custA);
}
