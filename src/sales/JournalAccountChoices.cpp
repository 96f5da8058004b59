#include "sales/JournalAccountChoices.h"

#include "core/InterfaceList.h"
#include "data/DataConn.h"
#include "sales/PreReceivedLog.h"

HResult TJournalAccountChoices::ReadHeadings(const Ref<ISqlDataConn>& conn, bool expenseOnly, const QUuid& held,
                                             QList<QPair<QUuid, QString>>& rows)
{
    rows.clear();
    try {
        if (!conn)
            return E_FAIL;
        TSqlAdoTaskRec task;
        task.Sql = QStringLiteral("select IID,HeadingName From EAccountHeading where (Status=0%1) or IID=%2 order by HeadingName;")
                       .arg(expenseOnly ? QStringLiteral(" and Direction=0") : QString(), conn->GuidToSql(held));
        task.Target = std::make_shared<TInterfaceList>();
        task.Reader = [&rows](const ISqlFields& f) -> Ref<IInterface> {
            rows.append({f.AsGuid(0), f.AsString(1)});
            return nullptr;
        };
        return conn->Read(task, nullptr);
    } catch (...) {
        LogCaughtException(lcPreReceived(), "TJournalAccountChoices::ReadHeadings");
        return E_FAIL;
    }
}

QUuid TJournalAccountChoices::AgreementCust(const Ref<ISqlDataConn>& conn, const QUuid& host)
{
    try {
        if (!conn || host.isNull())
            return QUuid();
        QUuid cust;
        conn->ReadOneRow(QStringLiteral("select Cust_IID From V_HostCustAgreement Where Status in (0,1) and Host_IID=%1 "
                                        "order by VrDate Desc")
                             .arg(conn->GuidToSql(host)),
                         [&](const ISqlFields& f) {
                             cust = f.IsNull(0) ? QUuid() : f.AsGuid(0);
                             return true;
                         });
        return cust;
    } catch (...) {
        LogCaughtException(lcPreReceived(), "TJournalAccountChoices::AgreementCust");
        return QUuid();
    }
}
