// The book's typed look-ups of documents with the hosts in the program: a
// receipt is found by IID (kept for the login and read again), every kind
// names its element class, and kinds not in the program answer none.
#include "data/SQLVoucherOP.h"
#include "hosts/DateRangeHostInStorage.h"
#include "product/TavVoucherKinds.h"
#include "support/TestText.h"
#include "hosts/HostBookFixture.h"

namespace {

class HostLookupsTest : public HostBookFixture {};

TEST_F(HostLookupsTest, AReceiptIsFoundKeptAndReadAgain)
{
    auto receipt = NewReceipt(QStringLiteral("L1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    auto found = book->GetVoucher(TavKinds::HostInStorage, receipt->GetIID());
    ASSERT_TRUE(query<IHostInStorageElement>(found));
    EXPECT_EQ(found, book->GetHostInStorage(receipt->GetIID())) << "receipts are kept for the login";
    ASSERT_EQ(conn->ExecuteNoRecords(QStringLiteral("update V_HostInStorage set SN='L1-b';")), S_OK);
    EXPECT_EQ(query<IHostInStorageElement>(book->GetHostInStorage(receipt->GetIID()))->GetSN(), QStringLiteral("L1-b"));
    EXPECT_FALSE(book->GetHostInStorage(QUuid()));
    EXPECT_FALSE(book->GetHostInStorage(NewGUID()));
}

TEST_F(HostLookupsTest, KindsNotInTheProgramAnswerNone)
{
    const QUuid id = NewGUID();
    AddDocument(QStringLiteral("V_HostToCust"), NewGUID(), 0);
    struct Case {
        const char* name;
        Ref<IInterface> (ITavAccountBookElement::*lookup)(const QUuid&);
        QUuid kind;
    };
    const Case cases[] = {
        {"charge agreement", &ITavAccountBookElement::GetHostChargeAgreement, TavKinds::HostChargeAgreement},
        {"mortgage agreement", &ITavAccountBookElement::GetHostMortgageAgreement, TavKinds::HostMortgageAgreement},
        {"customer agreement", &ITavAccountBookElement::GetHostCustAgreement, TavKinds::HostCustAgreement},
        {"provider agreement", &ITavAccountBookElement::GetHostProviderAgreement, TavKinds::HostProviderAgreement},
        {"delivery", &ITavAccountBookElement::GetHostToCust, TavKinds::HostToCust},
        {"invoice received", &ITavAccountBookElement::GetHostInVocieReceived, TavKinds::HostInVocieReceived},
        {"invoice issued", &ITavAccountBookElement::GetHostInVocieOut, TavKinds::HostInVocieOut},
        {"freight invoice", &ITavAccountBookElement::GetFreightInVocieReceived, TavKinds::FreightInVocieReceived},
        {"money received", &ITavAccountBookElement::GetHostReceiveMoney, TavKinds::HostReceiveMoney},
        {"money paid", &ITavAccountBookElement::GetHostPayMoney, TavKinds::HostPayMoney},
        {"relationship plan", &ITavAccountBookElement::GetCRMRelationship, TavKinds::CRMRelationship},
    };
    ITavAccountBookElement& lookups = *book;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(TTavVoucherClasses::IsBuilt(c.kind));
        EXPECT_FALSE(TTavVoucherClasses::ElementClassName(c.kind).isEmpty());
        EXPECT_FALSE((lookups.*c.lookup)(id));
        EXPECT_FALSE(book->GetVoucher(c.kind, id));
    }
    EXPECT_TRUE(TTavVoucherClasses::IsBuilt(TavKinds::HostInStorage));
    EXPECT_EQ(TTavVoucherClasses::ElementClassName(TavKinds::HostInStorage), QStringLiteral("THostInStorageElement"));
    EXPECT_FALSE(book->GetHostLoanStep(id));
    EXPECT_FALSE(book->GetHostMortgageBack(id));
}

TEST_F(HostLookupsTest, TheDateRangeListHoldsTheReceiptsOfItsRange)
{
    struct Case {
        const char* serial;
        QDate date;
    };
    const Case cases[] = {{"M-1", QDate(2024, 3, 1)}, {"M-2", QDate(2024, 3, 31)}, {"A-1", QDate(2024, 4, 1)}};
    for (const Case& c : cases) {
        auto receipt = NewReceipt(QLatin1String(c.serial));
        receipt->Prem().VrDate = QDateTime(c.date, QTime(9, 30));
        ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    }
    auto list = std::make_shared<TDateRangeHostInStorage>(MonthRange(2024, 3), QStringLiteral("三月"));
    list->SetAccountBook(book);
    EXPECT_EQ(list->GetCaption(), QStringLiteral("三月主机入库单"));
    EXPECT_TRUE(list->GetHint().startsWith(QStringLiteral("From "))) << U(list->GetHint());
    EXPECT_EQ(list->GetKindIID(), TavKinds::HostInStorage);
    ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK) << U(list->GetSelectSql());
    auto items = query<ICollection>(list)->GetItems();
    ASSERT_EQ(items->Count(), 2);
    auto newest = query<IHostInStorageElement>(items->Get(0));
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->GetSN(), QStringLiteral("R-M-2"));
    EXPECT_EQ(conn->QueryValue(list->GetCountSql()).toInt(), 2);
}

} // namespace
