// The delivery request on a real book: made through its form (pay style 2
// and the host named), refused before approval, and once approved building
// its delivery note through the note's form with the reply, the link and the
// host written back in one batch; a second build is refused, a failing batch
// leaves nothing half-linked, and voiding the note offers the build again.
#include "crm/RequestFixture.h"

#include <QCheckBox>
#include <QSpinBox>

#include "crm/FmHostToCustRequest.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/FmHostToCust.h"
#include "hosts/HostFormBoxes.h"
#include "product/TavReqManager.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

class DeliveryRequestTest : public RequestFixture {
protected:
    std::shared_ptr<TAdvHostToCustRequestElement> Request(const QUuid& id)
    {
        return ReadAs<THostToCustRequestConvert, TAdvHostToCustRequestElement>(id, book);
    }
    // Fills the open request form as a user would: pay style 2, host H-1.
    void FillRequestForm(TFmHostToCustRequest* form)
    {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->SalePlaceEdit()->SetElement(SalePlace(beijing));
        form->CustEdit()->SetElement(Cust(custA));
        form->CustPages()->setCurrentIndex(1);
        form->LinkManBox()->setText(QStringLiteral("张总"));
        form->IDCardBox(1)->setText(QStringLiteral("110101"));
        form->PhoneBox(1)->setText(QStringLiteral("010-1234"));
        form->EmployeeBox()->setEditText(QStringLiteral("赵销售"));
        form->TradeBox()->setCurrentIndex(2);
        ChooseRowIID(form->ModelBox(), model);
        form->HostKnownBox()->setChecked(true);
        form->SerialBox()->setText(QStringLiteral("H-1"));
        form->PriceBox()->setText(QStringLiteral("20"));
        form->PayPages()->setCurrentIndex(2);
        const auto& page = form->PayPage(2);
        page.down->setText(QStringLiteral("5"));
        page.advance->setText(QStringLiteral("3"));
        page.years->setText(QStringLiteral("2"));
        page.bank->setText(QStringLiteral("建行"));
        page.channel->setText(QStringLiteral("建行按揭"));
    }
};

} // namespace

TEST_F(DeliveryRequestTest, AnApprovedRequestBuildsItsNoteOnceInOneBatchAndAgainOnceTheNoteIsVoided)
{
    const QUuid host = Receive(QStringLiteral("H-1"));
    auto centre = std::make_shared<TTavReqManager>();
    centre->SetAccountBook(book);
    WhenModal<TFmHostToCustRequest>([this](TFmHostToCustRequest* form) {
        FillRequestForm(form);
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
    EXPECT_EQ(U(Value(QStringLiteral("select Status||'|'||PayStyleEx||'|'||LeasingYear||'|'||OtherDesc||'|'||InitialPayment||'|'||Host_IID "
                                     "from Req_HostToCust")).toString()),
              U(QStringLiteral("0|2|30000.0|2|50000.0|%1").arg(GUIDToString(host))));
    const QUuid id(Value(QStringLiteral("select IID from Req_HostToCust")).toString());
    auto request = Request(id);
    ASSERT_TRUE(request);

    // Read again, the advanced down payment and the loan years are where they were typed.
    {
        TFmHostToCustRequest form(nullptr);
        ASSERT_EQ(form.ReadFromElement(request), S_OK);
        EXPECT_EQ(form.PayPages()->currentIndex(), 2);
        EXPECT_EQ(form.PayPage(2).advance->Value(), Currency::FromInt(30000));
        EXPECT_EQ(form.PayPage(2).years->text(), QStringLiteral("2"));
        EXPECT_TRUE(form.HostKnownBox()->isChecked());
        EXPECT_EQ(form.SerialBox()->text(), QStringLiteral("H-1"));
    }

    messages.clear();
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该申请尚未通过,无法生成主机交车单")));
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("设立审批流程...")));

    Approve(*request);
    EXPECT_EQ(Rows(QStringLiteral("R_AgreeNeedHostToCustRequest")), 1);
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("生成交车单...")));

    // A batch that fails leaves neither the note nor half of the links.
    Exec(QStringLiteral("create trigger NoLinks before insert on RWorkFlowLog begin select raise(abort,'no links'); end;"));
    WhenModal<TFmHostToCust>([](TFmHostToCust* form) {
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        if (form->isVisible())
            form->reject();
    });
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 0);
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog")), 0);
    Exec(QStringLiteral("drop trigger NoLinks"));

    WhenModal<TFmHostToCust>([](TFmHostToCust* form) {
        SaveScreenshot(*form, QStringLiteral("FmHostToCustFromRequest.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        if (form->isVisible()) {
            ADD_FAILURE() << "the delivery note form stayed open: " << U(form->LastCheckTitle());
            form->reject();
        }
    });
    ASSERT_EQ(request->BuildHostToCust(), S_OK) << conn->GetLastError().toStdString();
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("VSourceIID=%1 and Host_IID=%2 and SaleStyle='按揭.低首付' and Status=0 and SN=%3 "
                                                                     "and Cust_Phone='010-1234'")
                                                      .arg(G(id), G(host), T(request->GetSN()))),
              1);
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog f join LVReplyLog r on r.IID=f.VReplyLogIID join V_HostToCust n on n.IID=f.VDestIID"),
                   QStringLiteral("f.VSourceIID=%1 and r.Title='生成主机交车单'").arg(G(id))),
              1);
    EXPECT_EQ(Rows(QStringLiteral("Req_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 1);
    EXPECT_TRUE(request->HasBuiltNote());
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("查询交车单")));
    QVariant card;
    request->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("主机交车申请 %1").arg(request->GetSN()))) << U(card.toString());

    messages.clear();
    EXPECT_NE(request->BuildHostToCust(), S_OK);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(U(messages.last().text), U(QStringLiteral("该申请已生成了主机交车单")));
    EXPECT_EQ(Rows(QStringLiteral("V_HostToCust"), QStringLiteral("Host_IID=%1").arg(G(host))), 1);

    // Another program voids the note: the build is offered again.
    Exec(QStringLiteral("update V_HostToCust set Status=-5 where VSourceIID=%1").arg(G(id)));
    auto again = Request(id);
    EXPECT_FALSE(again->HasBuiltNote());
    EXPECT_TRUE(again->GetApprovalCaption().contains(QStringLiteral("生成交车单..."))) << U(again->GetApprovalCaption());
}

TEST_F(DeliveryRequestTest, PayStyleTextsFollowTheStyle)
{
    struct Case {
        int style, payStyle;
        const char* other;
        const char* title;
        const char* plan;
    };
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
        r.InstalMentNum = 6;
        r.InitialPayment = Currency::FromInt(50000);
        r.Financing_Channel = QStringLiteral("渠道");
        r.LeasingYear = Currency::FromInt(3);
        r.WayofSecurity = QStringLiteral("抵押担保");
        EXPECT_EQ(U(request.GetPayStyleText()), U(QString::fromUtf8(c.title)));
        EXPECT_EQ(U(request.GetPayPlanText()), U(QString::fromUtf8(c.plan)));
    }
}
