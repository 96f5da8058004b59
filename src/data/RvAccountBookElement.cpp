/*
 * Checks a user's name and password, records the session in LLoginLog, and hands out the
 * documents, logs, approval flows and lists of one account book. The login row is keyed by the
 * book's login IID, which WriteLoginLog writes and IsLoginAlive and WriteLogoutLog look up again,
 * so that IID must stay the same from login to logout. Elements from the registered factory are
 * bound to this book before they are read or returned. Work that may fail mostly runs inside
 * Guarded with a fallback result, so callers meet null or an error code and must test for it.
 */
#include "data/RvAccountBookElement.h"

#include <QDebug>
#include <QSysInfo>

#include "core/BaseElement.h"
#include "core/Guid.h"
#include "core/MD5.h"
#include "core/MachineIdentity.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/KeyedRead.h"
#include "data/NowPowserViewElement.h"
#include "data/RaveltoClueViewElement.h"
#include "data/ReplyLogCollection.h"
#include "data/SqlDialect.h"
#include "data/WorkFlowLog.h"
#include "data/WriteGate.h"

namespace {

// The registered factory of the document framework and the approval flow;
// says in the log what is missing while there is none.
Ref<IRvElementFactory> FactoryFor(const char* what)
{
    // The factory is asked for anew at each call, so one registered later is found without making
    // the book again. Callers must test for null and give their own empty answer; the warning
    // names what could not be made.
    auto factory = RvElementFactory();
    if (!factory)
        qCWarning(lcData()) << what << "cannot be made yet: the document framework is not there";
    return factory;
}

} // namespace

// Without a connection there is no info element, which CheckBookType then answers as an
// unsupported book.
Ref<IAccountBookInfoElement> TRvAccountBookElement::CreateInfoElement()
{
    auto conn = GetDataConn();
    return conn ? std::make_shared<TDbValueAccountBookInfo>(conn) : nullptr;
}

// The order of the tests matters: the program is asked about the info element last, once it is
// known to exist and to carry a type that is not null.
bool TRvAccountBookElement::CheckBookType()
{
    auto program = GetProgram();
    auto info = GetInfoElement();
    return program && info && !info->GetTypeIID().isNull() && program->IsAccountBookSupported(info);
}

bool TRvAccountBookElement::IsLoginAlive()
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    // The test is whether the login row exists, whatever its Online column holds. A null answer
    // counts as not alive, the same as a count of 0.
    const QVariant n = conn->QueryValue(QStringLiteral("select Count(1) From LLoginLog where IID=%1")
                                            .arg(conn->GuidToSql(GetLoginIID())));
    return !n.isNull() && n.toLongLong() > 0;
}

QUuid TRvAccountBookElement::CheckUser(const QString& userName, const QString& password)
{
    auto conn = GetDataConn();
    if (!conn)
        return QUuid();
    // An account with no status counts as one in use, and LoginRowSql applies the same rule again
    // when the row is written. The password is compared by its MD5 text, so it must be hashed here
    // the same way as it was when stored.
    const QString sql =
        QStringLiteral("Select IID From Audit Where  UserName=%1 and  (MD5PassWrd=%2) and ((status in (%3)) or (Status is Null))")
            .arg(conn->QuotedStr(userName), conn->QuotedStr(MD5OfText(password)), QString::number(BaseStatus::InUse));
    const QVariant v = conn->QueryValue(sql);
    return v.isNull() ? QUuid() : QUuid(v.toString());
}

// S_OK comes with an account, S_FALSE when no user matches or no account could be made for the IID
// found, E_FAIL when the work failed. The account is emptied first and again on failure, so a
// caller never keeps the one it passed in.
HResult TRvAccountBookElement::LoginUser(const QString& userName, const QString& password, Ref<IAccountElement>& account)
{
    account.reset();
    auto failed = [&account] {
        account.reset();
        return E_FAIL;
    };
    return GuardedElse(lcData(), failed, [&] {
        const QUuid iid = CheckUser(userName, password);
        if (!iid.isNull())
            account = CreateAccount(iid);
        return account ? S_OK : S_FALSE;
    });
}

// Worked out once per process and then kept, the null id of a failed reading included.
QUuid TRvAccountBookElement::ComputerIID()
{
    static const QUuid id = [] {
        return Guarded(lcData(), QUuid(), [&] {
            TComputer computer;
            const TCpuSignature s = computer.GetCpuID();
            // The four registers fill the 16 bytes of the id: Eax is the first field, Ebx gives
            // the two 16-bit fields with its low half first, Ecx and Edx give the last eight
            // bytes, lowest byte first. An Ebx of 0x11223344 becomes 3344 and 1122, an Ecx of
            // 0x55667788 becomes 88 77 66 55. Another order would give the same machine another id
            // than its earlier log rows hold.
            return QUuid(s.Eax, static_cast<ushort>(s.Ebx & 0xFFFF), static_cast<ushort>(s.Ebx >> 16),
                         static_cast<uchar>(s.Ecx), static_cast<uchar>(s.Ecx >> 8), static_cast<uchar>(s.Ecx >> 16),
                         static_cast<uchar>(s.Ecx >> 24), static_cast<uchar>(s.Edx), static_cast<uchar>(s.Edx >> 8),
                         static_cast<uchar>(s.Edx >> 16), static_cast<uchar>(s.Edx >> 24));
        });
    }();
    return id;
}

QString TRvAccountBookElement::ComputerCode()
{
    // The host name known to Qt stands in when the computer's name cannot be read, so a log row
    // can still be written.
    return GuardedElse(lcData(), &QSysInfo::machineHostName,
                       [] { return TComputer().GetComputerName(); });
}

// The eight values stand in the order of the column lists in LoginRowSql and LogoutRowSql; a
// change here must be made in both. The account and the connection must be there, which the two
// writing methods test before they build any row. A missing program leaves the client version
// empty.
QStringList TRvAccountBookElement::LogRowValues(const QUuid& rowIID, const Ref<IAccountElement>& account,
                                                const QString& action)
{
    auto conn = GetDataConn();
    auto program = GetProgram();
    return {conn->GuidToSql(rowIID),
            conn->GuidToSql(ComputerIID()),
            conn->QuotedStr(ComputerCode()),
            conn->GuidToSql(account->GetIID()),
            conn->QuotedStr(account->GetUserName()),
            QStringLiteral("0"),
            conn->QuotedStr(action),
            conn->QuotedStr(program ? program->GetVersion() : QString())};
}

// Inserts through a select with an exists test, so the account's status is checked by the
// statement that writes the row. An account that was closed or deleted after CheckUser yields no
// row instead of an error, and WriteLoginLog reads that from the row count.
QString TRvAccountBookElement::LoginRowSql(ISqlDataConn& conn, const Ref<IAccountElement>& account)
{
    QStringList values = LogRowValues(GetLoginIID(), account, QStringLiteral("登陆成功"));
    // The ninth value, for the Online column that ends the column list below.
    values << conn.BoolToSql(true);
    // On SQL Server the account's row stays locked until the transaction ends, so its status
    // cannot change between this test and the commit. The hint is that server's own syntax, so
    // other kinds of data base get none.
    const QString held = conn.GetDbKind() == kDbKindSqlServer ? QStringLiteral(" with (UPDLOCK, HOLDLOCK)") : QString();
    // All four texts go in with one call of arg, which replaces the places in a single pass: a
    // user name holding "%2" stays as it is. Chained calls would fill it in.
    return QStringLiteral("insert into LLoginLog (IID,Computer_IID,ComputerCode,UserIID,UserName,HResult,[Action],[Client],"
                          "[Online]) select %1 where exists (select 1 from Audit%2 where IID=%3 and (Status=%4 or Status "
                          "is Null));")
        .arg(values.join(QLatin1Char(',')), held, conn.GuidToSql(account->GetIID()), conn.IntToSql(BaseStatus::InUse));
}

// Writes the login row and then the account's last time on line, in one transaction. S_FALSE means
// there was no account or connection and nothing was written.
HResult TRvAccountBookElement::WriteLoginLog(const Ref<IAccountElement>& account)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!account || !conn)
            return S_FALSE;
        const QString audit = QStringLiteral("Update Audit set LastOnLineTime=getdate() where IID=%1;")
                                  .arg(conn->GuidToSql(account->GetIID()));
        TBookkeepingScope bookkeeping(*conn, TBookkeeping::LoginRow);
        return conn->RunWriteTransaction([&]() -> HResult {
            int rows = 0;
            if (const HResult r = conn->ExecuteNoRecords(LoginRowSql(*conn, account), &rows); r != S_OK)
                return r;
            // No row: the account is gone or may no longer log in.
            return rows == 0 ? E_ACCESSDENIED : conn->ExecuteNoRecords(audit);
        });
    });
}

// The logout is a row of its own with a fresh IID, since the login IID is already the key of the
// row written at login. Online is not among its columns; CloseLoginRowSql clears that on the login
// row.
QString TRvAccountBookElement::LogoutRowSql(ISqlDataConn& conn, const Ref<IAccountElement>& account)
{
    return conn.InsertSql(
        QStringLiteral("LLoginLog"),
        {QStringLiteral("IID"), QStringLiteral("Computer_IID"), QStringLiteral("ComputerCode"), QStringLiteral("UserIID"),
         QStringLiteral("UserName"), QStringLiteral("HResult"), QStringLiteral("[Action]"), QStringLiteral("Client")},
        LogRowValues(QUuid::createUuid(), account, QStringLiteral("注销登录")));
}

QString TRvAccountBookElement::CloseLoginRowSql(ISqlDataConn& conn)
{
    return QStringLiteral("update LLoginLog Set Online=0,LastOnlineTime=getdate() Where IID=%1;").arg(conn.GuidToSql(GetLoginIID()));
}

// Adds the logout row, closes the login row and stamps the account, sent as one batch. It needs
// the account and the login IID of the session, so it has to run before either is cleared. Unlike
// the login, it does not depend on the account's status: a user whose account was closed meanwhile
// can still log out.
HResult TRvAccountBookElement::WriteLogoutLog()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        auto account = GetAccount();
        if (!account || !conn)
            return S_FALSE;
        const QString audit = QStringLiteral("Update Audit set LastOnLineTime=getdate() where IID=%1;")
                                  .arg(conn->GuidToSql(account->GetIID()));
        TBookkeepingScope bookkeeping(*conn, TBookkeeping::LoginRow);
        return conn->ExecuteBatch(conn->JoinSql({LogoutRowSql(*conn, account), CloseLoginRowSql(*conn), audit}));
    });
}

// ---- Documents, logs, links and lists ------------------------------------------

Ref<IInterface> TRvAccountBookElement::Bound(const Ref<IInterface>& element)
{
    // An element that takes no account book passes through unchanged. The same reference comes
    // back, so a call can be wrapped round a factory's result.
    if (auto syntax = query<IAccountBookSyntax>(element))
        syntax->SetAccountBook(SelfRef());
    return element;
}

// Binds the list to the book, then reads it. Null means the read failed, while a document without
// entries gives an empty list, so callers can tell the two apart.
Ref<IReplyLogItems> TRvAccountBookElement::ReadLog(const Ref<IReplyLogItems>& list)
{
    const bool read = Guarded(lcData(), false, [&] {
        Bound(list);
        auto sync = list->GetSynchronizationAble();
        if (sync && sync->Synchronize(0, nullptr) == S_OK)
            return true;
        qCWarning(lcData()) << "a document log could not be read";
        return false;
    });
    if (read)
        return list;
    // Stands outside the guarded part, so the book is taken out of the list again however the read
    // failed.
    if (auto syntax = query<IAccountBookSyntax>(list))
        syntax->SetAccountBook(nullptr);
    return nullptr;
}

Ref<IReplyLogItems> TRvAccountBookElement::GetReqReplyLogs(const QUuid& request)
{
    return ReadLog(std::make_shared<TReqReplyCollection>(request));
}

Ref<IReplyLogItems> TRvAccountBookElement::GetAttachments(const QUuid& document)
{
    return ReadLog(std::make_shared<TAttachmentCollection>(document));
}

Ref<IReplyLogItems> TRvAccountBookElement::GetVReplyLogs(const QUuid& document)
{
    return ReadLog(std::make_shared<TVReplyCollection>(document));
}

// Null stands for a missing factory as well as for any reading that does not answer S_OK, so it
// does not prove that the request has no flow.
Ref<IApprovalProcess> TRvAccountBookElement::GetApprovalProcess(const QUuid& request)
{
    return Guarded<Ref<IApprovalProcess>>(lcData(), nullptr, [&]() -> Ref<IApprovalProcess> {
        auto factory = FactoryFor("the approval state of a request");
        auto process = factory ? factory->NewApprovalProcess(request) : nullptr;
        if (!process)
            return nullptr;
        Bound(process);
        auto sync = query<ISynchronizationAble>(process);
        return sync && sync->Synchronize(0, nullptr) == S_OK ? process : nullptr;
    });
}

// Reads the flows of many requests by key instead of one query per request. No value at all means
// the factory is missing, which differs from an empty hash. The select stops at "Where VIID"
// because the keyed read adds the condition on the keys; IID in the order settles two flows
// established at the same time.
std::optional<QHash<QUuid, Ref<IInterface>>> TRvAccountBookElement::GetApprovalProcesses(const QList<QUuid>& requests)
{
    auto factory = FactoryFor("the approval state of a request");
    if (!factory)
        return std::nullopt;
    // The first flow stored of each request, as GetApprovalProcess reads it
    // (one flow per request is the rule).
    return TKeyedRead::Elements(GetDataConn(), QStringLiteral("审批"),
                                QStringLiteral("Select VIID,EstablishTime,ModifiedTime,StepIID,FLowXML From CFlow Where VIID"),
                                requests, QStringLiteral(" Order by VIID,EstablishTime,IID;"),
                                [&](const QUuid& request, const ISqlFields& f) -> Ref<IInterface> {
                                    auto process = factory->NewApprovalProcess(request);
                                    Bound(process);
                                    return TKeyedRead::Fill(process, f) ? process : nullptr;
                                });
}

// Finds the request whose flow of this kind, place and type was established last, then reads that
// flow by the request's IID. S_FALSE means none was found or the one found could not be read; a
// failed query returns its own code.
HResult TRvAccountBookElement::FindLatestFlow(const QUuid& kind, const QUuid& place, Ref<IApprovalProcess>& process,
                                              int flowType)
{
    process.reset();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        const QString condition = QStringLiteral("From CFlow where MainPlace_IID=%1 and VTypeIID=%2 and FlowType=%3 "
                                                 "Order by EstablishTime Desc")
                                      .arg(conn->GuidToSql(place), conn->GuidToSql(kind), conn->IntToSql(flowType));
        const QString server = QStringLiteral("Select Top 1 VIID ") + condition + QLatin1Char(';');
        // The two ways of asking for one row differ in place: "Top 1" follows Select, "LIMIT 1"
        // ends the statement. The condition between them is shared, so both pick the same flow.
        const QString sql = PickSqlDialect(conn.get(), server, server,
                                           QStringLiteral("Select VIID ") + condition + QStringLiteral(" LIMIT 1;"));
        QVariant value;
        const HResult r = conn->QueryScalar(sql, value);
        if (r != S_OK)
            return r;
        if (value.isNull())
            return S_FALSE;
        process = GetApprovalProcess(FieldValue::ToGuid(value));
        return process ? S_OK : S_FALSE;
    });
}

// Turns kind and IID into an item path and lets GetSyntax resolve it. Its result code is not
// looked at: a path that leads nowhere shows as null. No right is tested here; GetVoucherChecked
// does that first.
Ref<IInterface> TRvAccountBookElement::GetVoucher(const QUuid& kind, const QUuid& iid)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
        Ref<IInterface> found;
        GetSyntax(FormatItemPath(kind, iid), found);
        return found;
    });
}

QString TRvAccountBookElement::GetKindCaption(const QUuid& kind)
{
    auto model = query<IDataBaseModel>(GetDataBaseModel());
    return model ? model->GetCaption(kind) : QString();
}

QStringList TRvAccountBookElement::GetKindSalePlaceColumns(const QUuid& kind)
{
    auto model = query<IDataBaseModel>(GetDataBaseModel());
    return model ? model->GetSalePlaceColumns(kind) : QStringList();
}

// Without a logged-in account there is nothing to show and the answer is null. An account without
// any right to the kind gets an element carrying a message in place of the document, so a caller
// must not take a non-null result for the document itself.
Ref<IInterface> TRvAccountBookElement::GetVoucherChecked(const QUuid& kind, const QUuid& iid)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto account = GetAccount();
        if (!account)
            return nullptr;
        if (account->HasAnyRight(kind))
            return GetVoucher(kind, iid);
        const QString caption = GetKindCaption(kind);
        return std::make_shared<TNowPowserViewElement>(caption, QStringLiteral("无权查看 %1 类型单据").arg(caption));
    });
}

// The link and the book are set before the log is read, as the reading needs to know whose entries
// to fetch and from where.
Ref<IWorkFlowLog> TRvAccountBookElement::GetWorkFlowLog(const QUuid& link)
{
    if (link.isNull())
        return nullptr;
    return Guarded<Ref<IWorkFlowLog>>(lcData(), nullptr, [&] {
        auto log = std::make_shared<TWorkFlowLog>();
        log->SetElementIID(link);
        log->SetAccountBook(SelfRef());
        auto sync = query<ISynchronizationAble>(log);
        return sync && sync->Synchronize(0, nullptr) == S_OK ? log : nullptr;
    });
}

Ref<IInterface> TRvAccountBookElement::GetClueView(const Ref<IInterface>& element)
{
    auto clue = query<IClueElement>(element);
    return clue ? std::make_shared<TRaveltoClueViewElement>(clue) : nullptr;
}

Ref<IInterface> TRvAccountBookElement::CreateQueryVoucherView(const Ref<IVoucherConvert>& converter)
{
    // The null list IID is replaced by a new one in CreateVoucherCollection, as it is for every
    // query view.
    return CreateVoucherCollection(VoucherListQueryView, converter, QUuid());
}

Ref<IInterface> TRvAccountBookElement::CreateVoucherCollection(int kind, const Ref<IVoucherConvert>& converter,
                                                               const QUuid& listIID)
{
    // The number is checked before the cast, both ends included. A new kind must lie between these
    // two, or it is refused with null.
    if (kind < VoucherListDraft || kind > VoucherListAll)
        return nullptr;
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto factory = FactoryFor("a document list");
        if (!factory)
            return nullptr;
        const auto range = static_cast<TRvVoucherListKind>(kind);
        // A query view gets a new IID at each call and ignores the caller's, so two of them open
        // together do not share one.
        return Bound(factory->NewVoucherList(range, converter, range == VoucherListQueryView ? ::NewGUID() : listIID, SelfRef()));
    });
}

Ref<IInterface> TRvAccountBookElement::CreateRequestList(TRvRequestListKind kind, const Ref<IVoucherConvert>& converter,
                                                         const QString& viewName, const QUuid& listIID)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
        auto factory = FactoryFor("a request list");
        return factory ? Bound(factory->NewRequestList(kind, converter, viewName, listIID)) : nullptr;
    });
}

Ref<IInterface> TRvAccountBookElement::CreateBySNVouchers(const Ref<IVoucherConvert>& converter, const QString& serial,
                                                          bool contains)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
        auto factory = FactoryFor("a document search list");
        return factory ? Bound(factory->NewBySNList(converter, serial, contains)) : nullptr;
    });
}

Ref<IInterface> TRvAccountBookElement::CreateElementCollection(int kind, const Ref<IElementConvert>& converter,
                                                               const QUuid& listIID)
{
    if (kind < ElementListToday || kind > ElementListAll)
        return nullptr;
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto factory = FactoryFor("an element list");
        if (!factory)
            return nullptr;
        const auto range = static_cast<TRvElementListKind>(kind);
        // Here a query view gets the null IID, not a new one as in CreateVoucherCollection; the
        // other kinds keep the caller's.
        return Bound(factory->NewElementList(range, converter, range == ElementListQueryView ? QUuid() : listIID));
    });
}
