// The statements of every basic-data register as a SQL Server book receives
// them: RecordingConn fails the test for any text literal without N, and in
// the T-SQL test mode each text goes to Microsoft's parser
// (scripts/tsql-check.sh). Texts are given quotes and characters outside GBK.
#include <gtest/gtest.h>

#include "basic/AccountHeadingElement.h"
#include "basic/BankElement.h"
#include "basic/CapitalAccountElement.h"
#include "basic/CustElement.h"
#include "basic/HostChargeElement.h"
#include "basic/LinkManElement.h"
#include "basic/ModelElement.h"
#include "basic/PriceHeadingElement.h"
#include "basic/ProviderElement.h"
#include "basic/RefOrganElement.h"
#include "basic/SalePlaceElement.h"
#include "basic/WorkProcessElement.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"

namespace {

class TServerTextBook : public TTavAccountBookElement {
public:
    void FillRegisterTables() { BeforeLogin(); }
};

class ServerStatementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
        book = std::make_shared<TServerTextBook>();
        book->SetDataConn(conn);
        book->FillRegisterTables();
    }
    void TearDown() override { book->UnLoad(); }

    // The register statements of one record of kind T, with a name, a
    // comment and a folder.
    template <class T>
    std::shared_ptr<T> Statements()
    {
        auto record = std::make_shared<T>();
        record->SetAccountBook(book);
        record->SetIID(QUuid(QStringLiteral("{0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D}")));
        record->SetComments(QStringLiteral("O'Neil 𠀀 é"));
        for (const QString& text : {record->GetInsertSql(), record->GetUpdateSql(), record->GetSelectSql(),
                                    record->GetDeleteSql(), record->GetExistsSql(), record->GetDisableSql(),
                                    record->GetEnableSql(), record->GetFrequencySql(3)}) {
            EXPECT_FALSE(text.isEmpty()) << typeid(T).name();
            KeepTsql(text);
        }
        EXPECT_TRUE(record->GetInsertSql().contains(QStringLiteral("N'O''Neil 𠀀 é'"))) << U(record->GetInsertSql());
        return record;
    }
    static std::string U(const QString& text) { return text.toStdString(); }

    std::shared_ptr<RecordingConn> conn;
    std::shared_ptr<TServerTextBook> book;
};

} // namespace

TEST_F(ServerStatementsTest, EveryRegisterWritesUnicodeTexts)
{
    Statements<TAccountHeadingElement>();
    Statements<TBankElement>();
    Statements<TCapitalAccountElement>();
    Statements<THostChargeElement>();
    Statements<TLinkManElement>();
    Statements<TModelElement>();
    Statements<TPriceHeadingElement>();
    Statements<TProviderElement>();
    Statements<TRefOrganElement>();
    Statements<TWorkProcessElement>();
    auto place = Statements<TSalePlaceElement>();
    for (const QString& text : place->GetInUseSqls())
        KeepTsql(text);
    auto cust = Statements<TCustElement>();
    for (const QString& text : {cust->GetLatestHostSql(), cust->GetAgreementCountSql(), cust->GetHostListSql(),
                                cust->GetCRMRelationshipSql(), cust->GetCRMRelationshipCountSql(),
                                cust->GetAgreementCountByPayStyleSql(2), cust->GetReceiveAbleSql(QStringLiteral("CustOpen")),
                                cust->GetPreReceivedRemainSql()})
        KeepTsql(text);
}
