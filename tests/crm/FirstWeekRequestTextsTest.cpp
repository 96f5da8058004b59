// A delivery request as the main window showed it in a first week: its card
// was titled with the representative's name ("周九 - 演示", as if an older
// page had stayed), and the approval lists' 申请方 named the representative,
// not the user who made the request.
#include <QApplication>

#include "crm/CrmRegistration.h"
#include "crm/HostToCustRequestElement.h"
#include "crm/RequestRegistration.h"
#include "data/SQLVoucherOP.h"
#include "hosts/HostWindowFixture.h"
#include "hosts/LimitedUser.h"
#include "product/TavVoucherKinds.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

class FirstWeekRequestTextsTest : public HostWindowFixture {
protected:
    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterCrm();
        RegisterRequests();
        OnBookFile([this](ISqlDataConn& own) {
            ASSERT_EQ(AddLimitedUser(own, QStringLiteral("li"), {{TavKinds::HostToCustRequest, 0xFF}}, {salePlace}), S_OK);
        });
    }
};

}  // namespace

TEST_F(FirstWeekRequestTextsTest, ARequestIsTitledByItsNumberAndComesFromTheUserWhoMadeIt)
{
    TFmMain window;
    auto conn = OpenBook(window, QStringLiteral("li"), QStringLiteral("pw"));
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto request = std::make_shared<TAdvHostToCustRequestElement>();
    request->SetAccountBook(window.AccountBook());
    request->InitNew();
    request->SetSN(QStringLiteral("SQ-9"));
    auto& r = request->Record();
    r.SalePlace_IID = salePlace;
    r.Cust_Name = QStringLiteral("海宏达");
    r.EmployeeName = QStringLiteral("周九");
    r.Host_model_IID = model;
    r.Host_quantity = 1;
    r.HostPrice = Currency::FromInt(200000);
    ASSERT_EQ(request->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    // A page shown before, then the request's card: the title follows.
    ASSERT_EQ(window.OpenElement(query<ITavAccountBookElement>(window.AccountBook())->GetSalePlace(salePlace)), S_OK);
    QApplication::processEvents();
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(request)), S_OK);
    QApplication::processEvents();
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("SQ-9 - "))) << U(window.windowTitle());
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral("周九"))) << U(window.windowTitle());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("request-card-title.png")));

    // 申请方 of the request log: the sale place and the user who made it.
    EXPECT_EQ(U(conn->QueryValue(QStringLiteral("select ReqFrom from LReqLog where VIID=%1").arg(conn->GuidToSql(request->GetIID())))
                    .toString()),
              U(QStringLiteral("一号库 li")));
    window.CloseAccountBook();
}
