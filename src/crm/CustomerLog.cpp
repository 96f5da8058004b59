/*
 * Edits and deletes a customer's log rows without overwriting a change made elsewhere. Both writes
 * run as a step inside the customer's entry, and their where clause holds the IID and ModifiedTime
 * this copy read, so the count of affected rows shows whether the stored row is still the same. An
 * edit reads the row back within its step, and the menu command ends with the list's completion
 * callback. The list class narrows its rows to customers the user may see.
 */
#include "crm/CustomerLog.h"

#include <QMenu>

#include "core/AccountBookElement.h"
#include "crm/CrmLog.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "grid/EntryDialog.h"
#include "data/VoucherScope.h"
#include "platform/CaughtException.h"
#include "product/OrganInterfaces.h"
#include "product/TavVoucherKinds.h"

HResult TCustLogRow::AddMenuItems(QMenu& menu, const InterfaceId&, int, int)
{
    // Both lambdas capture this reference, which holds the row while a command runs, even if the
    // callback makes the list drop it.
    auto self = SelfRef();
    QObject::connect(menu.addAction(QStringLiteral("编辑(&E)")), &QAction::triggered, &menu, [this, self] { Done(Edit()); });
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("删除(&D)")), &QAction::triggered, &menu, [this, self] { Done(Remove()); });
    return S_OK;
}

// The command has already run when its result arrives here, so the callback follows it whatever
// the outcome, a refusal or cancelled form included.
HResult TCustLogRow::Done(HResult result)
{
    if (completion_)
        completion_(nullptr);
    return result;
}

QString TCustLogRow::AsReadWhere(ISqlDataConn& conn)
{
    const QDateTime edited = RowModifiedTime();
    // A row never edited needs "is null", because in SQL "ModifiedTime=null" matches nothing.
    return QStringLiteral("IID=%1 and %2")
        .arg(conn.GuidToSql(RowIID()), edited.isValid() ? QStringLiteral("ModifiedTime=%1").arg(conn.DateTimeToSql(edited))
                                                        : QStringLiteral("ModifiedTime is null"));
}

HResult TCustLogRow::Write(const TCustRowStep& step)
{
    return entry_.write ? entry_.write(step) : E_FAIL;
}

// A row without an entry passes here but gets E_FAIL from Write, so it can ask yet never store.
HResult TCustLogRow::Ask(const QString& what)
{
    return entry_.ask ? entry_.ask(what) : S_OK;
}

HResult TCustLogRow::Remove()
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        if (const HResult may = Ask(QStringLiteral("删除记录")); may != S_OK)
            return may;
        return Write([&](ISqlDataConn& conn) -> HResult {
            int deleted = 0;
            if (conn.ExecuteNoRecords(QStringLiteral("delete From %1 where %2;").arg(table_, AsReadWhere(conn)), &deleted) != S_OK)
                return E_FAIL;
            // Zero rows means the row was deleted or its ModifiedTime changed since it was read;
            // S_FALSE hands that to the entry.
            return deleted == 1 ? S_OK : S_FALSE;
        });
    });
}

HResult TCustLogRow::EditThrough(TEntryDialog& form, const std::function<int()>& show,
                                 const std::function<HResult()>& store, const QString& what)
{
    // The lambda fetches the connection's last error only when called, so it reports the write
    // just tried.
    return RunStoringForm(form, show, store, what, [this] {
        auto sql = query<ISqlAccountBookElement>(Book());
        auto conn = sql ? sql->GetDataConn() : nullptr;
        return conn ? conn->GetLastError() : QString();
    });
}

HResult TCustLogRow::WriteEdit(const std::function<TColumnValues(ISqlDataConn&)>& columns,
                               const std::function<TColumnValues(ISqlDataConn&)>& unchanged,
                               const std::function<void(const TRowValues&)>& read)
{
    auto book = query<IOrvikAccountBookElement>(Book());
    auto user = book ? book->GetAccount() : nullptr;
    auto sql = query<ISqlAccountBookElement>(Book());
    // Compares the SQL literals of both column sets before the editor's columns are added, which
    // would otherwise differ on an untouched row.
    if (auto conn = sql ? sql->GetDataConn() : nullptr; conn && columns(*conn) == unchanged(*conn))
        return S_OK;
    TRowValues stored;
    const HResult r = Write([&](ISqlDataConn& conn) -> HResult {
        TColumnValues pairs = columns(conn);
        pairs += TColumnValues{{QStringLiteral("UserName"), conn.QuotedStr(user ? user->GetUserName() : QString())},
                               {QStringLiteral("UserIID"), conn.GuidToSql(user ? user->GetIID() : QUuid())},
                               {QStringLiteral("ModifiedTime"), QStringLiteral("getdate()")}};
        int updated = 0;
        if (conn.ExecuteNoRecords(UpdateColumns(conn, table_, pairs, AsReadWhere(conn)), &updated) != S_OK)
            return E_FAIL;
        if (updated != 1)
            return S_FALSE;
        // Selects by IID alone, since the update has just replaced the ModifiedTime that
        // AsReadWhere would look for.
        return conn.ReadOneRow(QStringLiteral("select %1 From %2 where IID=%3;").arg(RowFields(), table_, conn.GuidToSql(RowIID())),
                               [&stored](const ISqlFields& f) {
                                   stored = ReadRowValues(f);
                                   return true;
                               })
                       == S_OK
                   ? S_OK
                   : E_FAIL;
    });
    // Waits for the whole entry to succeed, not just the step, before the record in memory is
    // replaced.
    if (r == S_OK)
        read(stored);
    return r;
}

// ---- The list --------------------------------------------------------------------------

TCustLogList::TCustLogList(const QUuid& iid, const QString& table, const QString& column, const QString& fields,
                           const Ref<ICustElement>& cust, TCustRowEntry entry)
    : TCrmLogList(iid, table, column, fields, QStringLiteral("EstablishTime desc")), cust_(cust), entry_(std::move(entry))
{
}

QUuid TCustLogList::OwnerIID()
{
    auto unique = query<IUniqueObject>(cust_);
    return unique ? unique->GetIID() : QUuid();
}

QString TCustLogList::OwnerWhere()
{
    const QString own = TCrmLogList::OwnerWhere();
    const QString places = TVoucherScope::Condition(GetAccountBook(), TavKinds::CRMRelationship);
    // This condition means no limit on sale places, so the subquery could exclude nothing and is
    // left out.
    if (places == QStringLiteral("(1=1)"))
        return own;
    // None while a live plan of the customer stands outside the user's places.
    return QStringLiteral("%1 and not exists (select 1 From V_CRMRelationship where Cust_IID=%2 and %3 and not (%4))")
        .arg(own, OwnerLiteral(), StatusWhere::Live(), places);
}
