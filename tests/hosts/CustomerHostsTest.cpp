// A customer's hosts with the hosts in the program: the latest host of its
// posted or rechecked agreements (kept once for the list column "最近主机"
// and the host information), and the hosts it bought or received, each once.
#include "basic/CustomerTestSteps.h"
#include "core/InterfaceList.h"
#include "hosts/HostBookFixture.h"
#include "product/OrganInterfaces.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// Stores customers, hosts and documents straight in the book's tables and checks which hosts a
// customer then answers with. The first test follows the latest host through the direct query, the
// customer list's column and the host information, and shows where a kept answer and a new query
// part ways. The second checks that the host list merges agreements and deliveries without
// repeats. Both rely on AddCustDocument, whose status argument decides whether a document should
// count.
class CustomerHostsTest : public HostBookFixture {
protected:
    std::shared_ptr<TCustElement> StoreCust(const QString& name, const QString& code)
    {
        return StoreCustomer(*book, name, code);
    }
    QUuid AddHost(const QString& serial) { return InsertHostRow(*conn, provider, model, serial); }
    // Serves both document tables, V_HostCustAgreement and V_HostToCust, because it fills only
    // columns the two share. A failed insert is reported with the table's name but does not stop
    // the test.
    void AddCustDocument(const QString& table, const QUuid& cust, const QUuid& host, int status, const QString& date)
    {
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      table,
                      {QStringLiteral("Status"), QStringLiteral("VrDate"), QStringLiteral("Cust_IID"), QStringLiteral("Host_IID")},
                      {conn->IntToSql(status), conn->QuotedStr(date), conn->GuidToSql(cust), conn->GuidToSql(host)})),
                  S_OK)
            << U(table);
    }
    // The serials are sorted, so the comparison does not depend on the order the query returns. An
    // element that is no host shows as "?" and fails the comparison instead of being skipped, and
    // a null list gives an empty result.
    static QStringList Serials(const Ref<IInterfaceList>& list)
    {
        QStringList serials;
        for (int i = 0; list && i < list->Count(); ++i) {
            auto host = query<IHostElement>(list->Get(i));
            serials << (host ? host->GetSerialNumber() : QStringLiteral("?"));
        }
        serials.sort();
        return serials;
    }
};

}  // namespace

TEST_F(CustomerHostsTest, TheLatestHostIsTheNewestPostedOrRecheckedAgreementsAndIsKept)
{
    // The apostrophe in the name makes storing and listing this customer depend on correct SQL
    // quoting.
    auto cust = StoreCust(QStringLiteral("张'三"), QStringLiteral("0001"));
    auto draftOnly = StoreCust(QStringLiteral("李四"), QStringLiteral("0002"));
    ASSERT_TRUE(cust && draftOnly);
    const QUuid older = AddHost(QStringLiteral("S-01")), newer = AddHost(QStringLiteral("S-02")),
                draft = AddHost(QStringLiteral("S-03"));
    // Statuses 0 and 1 both count here, so the date decides between them: S-02 of February wins
    // over S-01 of January.
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), older, 0, QStringLiteral("2024-01-05 00:00:00.000"));
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), newer, 1, QStringLiteral("2024-02-05 00:00:00.000"));
    // A draft (and a red reversal) newer still do not count.
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), draft, -1, QStringLiteral("2024-03-05 00:00:00.000"));
    // These two rows carry the newest dates of all, so S-03 would be the answer if the status were
    // not considered.
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), draft, -3, QStringLiteral("2024-03-06 00:00:00.000"));
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), draftOnly->GetIID(), draft, -1, QStringLiteral("2024-03-05 00:00:00.000"));

    Ref<IHostElement> host;
    ASSERT_EQ(cust->GetLatestHost(host), S_OK);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->GetIID(), newer);
    // Having no host is no failure: the call returns S_OK and must clear the variable, which still
    // holds S-02 from the call before.
    ASSERT_EQ(draftOnly->GetLatestHost(host), S_OK);
    EXPECT_FALSE(host);

    // The list column and the host information read the host once.
    auto customers = Top<TCustManager>(TavRegisters::Customers);
    ASSERT_EQ(customers->RefreshAndNotify(), S_OK);
    auto rows = customers->GetCellSet()->GetRows();
    ASSERT_EQ(rows->Count(), 2);
    // Keyed by the name in column 1, so the checks do not depend on the order of the rows.
    QMap<QString, QString> latest;
    for (int i = 0; i < rows->Count(); ++i) {
        auto row = query<IPriorityListItem>(rows->Get(i));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->GetColumnCaption(9), QStringLiteral("最近主机"));
        latest[row->GetValue(1).toString()] = row->GetValue(9).toString();
    }
    EXPECT_EQ(latest.value(QStringLiteral("张'三")), QStringLiteral("SD16(S-02)"));
    EXPECT_EQ(latest.value(QStringLiteral("李四")), QString());

    auto info = query<IHostInfoELement>(cust);
    ASSERT_TRUE(info);
    // Preset so that a call which leaves the argument alone can be told from one which fills it.
    QString serial = QStringLiteral("given");
    Ref<IModelElement> shownModel;
    info->GetSerialNumber(serial);
    info->GetModel(shownModel);
    EXPECT_EQ(serial, QStringLiteral("S-02"));
    ASSERT_TRUE(shownModel);
    EXPECT_EQ(shownModel->GetModelName(), QStringLiteral("SD16"));
    // A newer agreement later (of another host: a host has one live
    // agreement): the kept host stays, the query answers anew.
    const QUuid later = AddHost(QStringLiteral("S-04"));
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), later, 0, QStringLiteral("2024-06-05 00:00:00.000"));
    info->GetSerialNumber(serial);
    EXPECT_EQ(serial, QStringLiteral("S-02"));
    // The caption follows the kept host, like the serial number, while GetLatestHost just below
    // queries the book and finds S-04.
    EXPECT_EQ(cust->GetLatestHostCaption(), QStringLiteral("SD16(S-02)"));
    ASSERT_EQ(cust->GetLatestHost(host), S_OK);
    EXPECT_EQ(host->GetIID(), later);
    // Without a host the given values stay; nil is kept too.
    serial = QStringLiteral("given");
    auto none = query<IHostInfoELement>(draftOnly);
    none->GetSerialNumber(serial);
    EXPECT_EQ(serial, QStringLiteral("given"));
    // This agreement would count, but it is stored after the customer was already asked, so the
    // answer "no host" found then still holds for the host information.
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), draftOnly->GetIID(), AddHost(QStringLiteral("S-05")), 0,
                    QStringLiteral("2024-06-05 00:00:00.000"));
    none->GetSerialNumber(serial);
    EXPECT_EQ(serial, QStringLiteral("given"));
}

TEST_F(CustomerHostsTest, TheHostListHoldsEachBoughtOrReceivedHostOnce)
{
    auto cust = StoreCust(QStringLiteral("王五"), QStringLiteral("0001"));
    auto nobody = StoreCust(QStringLiteral("赵六"), QStringLiteral("0002"));
    ASSERT_TRUE(cust && nobody);
    // Four hosts for four cases: one in both tables, one only with an agreement, one only
    // delivered, and one whose documents all have negative statuses.
    const QUuid both = AddHost(QStringLiteral("H-1")), bought = AddHost(QStringLiteral("H-2")),
                received = AddHost(QStringLiteral("H-3")), voided = AddHost(QStringLiteral("H-4"));
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), both, 0, QStringLiteral("2024-01-05 00:00:00.000"));
    // The same host as in the agreement above, now with a delivery; the list must still name H-1
    // once.
    AddCustDocument(QStringLiteral("V_HostToCust"), cust->GetIID(), both, 1, QStringLiteral("2024-01-06 00:00:00.000"));
    // Status 2 counts as well, next to the 0 and 1 used for the other hosts.
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), bought, 2, QStringLiteral("2024-01-07 00:00:00.000"));
    AddCustDocument(QStringLiteral("V_HostToCust"), cust->GetIID(), received, 0, QStringLiteral("2024-01-08 00:00:00.000"));
    // H-4 has a row in each table, so leaving it out shows that the status is considered on both
    // sides.
    AddCustDocument(QStringLiteral("V_HostToCust"), cust->GetIID(), voided, -1, QStringLiteral("2024-01-09 00:00:00.000"));
    AddCustDocument(QStringLiteral("V_HostCustAgreement"), cust->GetIID(), voided, -3, QStringLiteral("2024-01-09 00:00:00.000"));

    RecordingProgress progress;
    Ref<IInterfaceList> hosts;
    ASSERT_EQ(cust->Query_HostElementList(&progress, hosts), S_OK);
    EXPECT_EQ(Serials(hosts), (QStringList{QStringLiteral("H-1"), QStringLiteral("H-2"), QStringLiteral("H-3")}));
    EXPECT_EQ(progress.begun, QStringList{QStringLiteral("查询主机列表")});
    // Depth 0 after the call means the progress was closed again as often as it was opened.
    EXPECT_EQ(progress.depth, 0);
    // The progress may be null. A customer without documents gets an empty list, not a null one,
    // and the three hosts left in the variable must be gone.
    ASSERT_EQ(nobody->Query_HostElementList(nullptr, hosts), S_OK);
    ASSERT_TRUE(hosts);
    EXPECT_EQ(hosts->Count(), 0);
}
