/*
 * Gives a document of an account book its behaviour around the stored status: which actions it
 * offers, whether the logged-in account may do them, the question or refusal shown for each, its
 * logs, list columns and menus. Requests for actions enter through QueryInterface and go to
 * GetCapability, which answers with the SQL operation object, the no-power object or null. The
 * operation objects are made on first use and work on the document through a pointer. The book has
 * to be set first, because the connection, the account and the logs are reached through it.
 */
#include "data/DBVoucher.h"

#include <QAction>
#include <QMenu>

#include "core/AggregatedUniqueElement.h"
#include "core/Guid.h"
#include "core/HoldMenuOp.h"
#include "core/InnerElementOp.h"
#include "core/Program.h"
#include "core/UIConnectionPoint.h"
#include "data/DBCollection.h"
#include "data/DataLog.h"
#include "data/SQLVoucherOP.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlBookOp.h"
#include "data/SqlDialect.h"
#include "data/StatusActions.h"
#include "data/VoucherLog.h"

// Every document answers the same type GUID and its status as its state.
class TVoucherTypedOp : public TAggregatedUniqueElement, public virtual ITypedElement {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;
    // The status behind GetState is read through the controller at the time of the call, so
    // nothing has to tell this object of a change. A controller that answers no document interface
    // gives 0.
    QUuid GetTypeIID() override { return DocumentTypeIID; }
    int GetState() override
    {
        auto document = query<ISQLVoucherElement>(Controller());
        return document ? document->GetStatus() : 0;
    }
};

namespace {

// A text with the document's number in place of "%1".
QString WithSN(const QString& format, const QString& serial)
{
    // Each "%1" in the format is replaced, and the inserted serial is not scanned again. With
    // serial "AB-7" the format "不能复核%1" becomes "不能复核AB-7"; an empty serial just leaves the gap
    // closed.
    return QString(format).replace(QStringLiteral("%1"), serial);
}

} // namespace

TDBVoucher::TDBVoucher() = default;

TDBVoucher::~TDBVoucher()
{
    // The operation objects were built with a pointer to this document, so they are released here,
    // in a fixed order, while its other members still exist. The SQL object goes last.
    holdOp_.reset();
    typedOp_.reset();
    innerOp_.reset();
    noPowerOp_.reset();
    sqlOp_.reset();
}

// ---- Operation objects -----------------------------------------------------------

TSQLVoucherOP& TDBVoucher::GetSQLVoucherOP()
{
    // SetAccountBook drops this object when the book is taken away, and the next call makes a new
    // one. A reference obtained here must therefore not be kept across a change of book.
    if (!sqlOp_)
        sqlOp_ = std::make_unique<TSQLVoucherOP>(static_cast<ISQLVoucherElement*>(this));
    return *sqlOp_;
}

TNoPowerVoucherOP& TDBVoucher::GetNoPowerVoucherOP()
{
    if (!noPowerOp_)
        noPowerOp_ = std::make_unique<TNoPowerVoucherOP>(static_cast<ISQLVoucherElement*>(this));
    return *noPowerOp_;
}

THoldMenuOP& TDBVoucher::GetHoldMenuOP()
{
    if (!holdOp_)
        holdOp_ = std::make_unique<THoldMenuOP>(static_cast<ISQLVoucherElement*>(this));
    return *holdOp_;
}

Ref<IContextMenuAble> TDBVoucher::GetHoldContextMenu()
{
    // Only a kind that answers IHoldMenuAble has this menu. For the others the answer is null and
    // no operation object is made.
    if (!query<IHoldMenuAble>(static_cast<ISQLVoucherElement*>(this)))
        return nullptr;
    return AggregateAs(static_cast<IContextMenuAble*>(&GetHoldMenuOP()));
}

Ref<IInterface> TDBVoucher::QueryInterface(const InterfaceId& id)
{
    // The answer for these interfaces is final: null means the action is not offered, and the base
    // class is not asked. IDelAble is not listed, so a request for it goes on to the base, while
    // Delete and AddRowMenu ask GetCapability for it directly.
    if (id.Is<IEditable>() || id.Is<IPostAble>() || id.Is<IRecheckAble>() || id.Is<IUnCheckAble>()
        || id.Is<IInValidAble>() || id.Is<IRedable>() || id.Is<INewOneAble>())
        return GetCapability(id);
    // Synchronizing, the inner element and the type are answered whatever the status or the
    // rights, unlike the actions above.
    if (id.Is<ISynchronizationAble>())
        return Aggregate(static_cast<ISynchronizationAble*>(&GetSQLVoucherOP()));
    if (id.Is<IInnerELement>()) {
        if (!innerOp_)
            innerOp_ = std::make_unique<TInnerElementOp>(static_cast<ISQLVoucherElement*>(this));
        return Aggregate(static_cast<IInnerELement*>(innerOp_.get()));
    }
    if (id.Is<ITypedElement>()) {
        if (!typedOp_)
            typedOp_ = std::make_unique<TVoucherTypedOp>(static_cast<ISQLVoucherElement*>(this));
        return Aggregate(static_cast<ITypedElement*>(typedOp_.get()));
    }
    return TVoucher::QueryInterface(id);
}

// ---- Capabilities and rights -------------------------------------------------------

Ref<IAccountElement> TDBVoucher::GetLoggedAccount()
{
    auto book = GetOrvikBook();
    return book ? book->GetAccount() : nullptr;
}

Ref<IOrvikAccountBookElement> TDBVoucher::GetOrvikBook()
{
    return query<IOrvikAccountBookElement>(book_);
}

bool TDBVoucher::Permits(int code)
{
    // A kind without IAuthorityAble has no rights to check, so each code is permitted. For the
    // others a missing account, which includes a missing book, refuses any code that maps to an
    // index of 0 or more.
    auto rights = query<IAuthorityAble>(static_cast<ISQLVoucherElement*>(this));
    if (!rights)
        return true;
    const int index = rights->MapOperation(code);
    // An operation the kind's right does not name is not guarded.
    if (index < 0)
        return true;
    auto account = GetLoggedAccount();
    return account && account->CheckRight(rights->GetRights(), index);
}

Ref<IInterface> TDBVoucher::GetCapability(const InterfaceId& id)
{
    // Three answers are possible. Null says the status does not offer the action, which the menus
    // show as a disabled item. The SQL object says it is offered and permitted; the no-power
    // object says it is offered, but the account lacks the right. A caller that must tell the last
    // two apart uses IsNoPowerOp, as AddPageMenu does.
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        // One action: the test that recognises its interface, its bit in GetAllowedActions, its
        // code for Permits, and the casts that pick the interface from either operation object. A
        // new action with a single right needs only a new row here and its interface in the list
        // in QueryInterface.
        struct Row {
            bool (*is)(const InterfaceId&);
            int bit, code;
            IInterface* (*sql)(TSQLVoucherOP&);
            IInterface* (*refusal)(TNoPowerVoucherOP&);
        };
        // The lambdas capture nothing, so they convert to plain function pointers and one table,
        // built once, serves all documents. The operation objects are passed in as arguments for
        // that reason.
        static const Row rows[] = {
            {[](const InterfaceId& i) { return i.Is<IEditable>(); }, VoucherAction::Edit, VoucherOperation::Edit,
             [](TSQLVoucherOP& o) -> IInterface* { return static_cast<IEditable*>(&o); },
             [](TNoPowerVoucherOP& o) -> IInterface* { return static_cast<IEditable*>(&o); }},
            {[](const InterfaceId& i) { return i.Is<IInValidAble>(); }, VoucherAction::InValid, VoucherOperation::InValid,
             [](TSQLVoucherOP& o) -> IInterface* { return static_cast<IInValidAble*>(&o); },
             [](TNoPowerVoucherOP& o) -> IInterface* { return static_cast<IInValidAble*>(&o); }},
            {[](const InterfaceId& i) { return i.Is<IPostAble>(); }, VoucherAction::Post, VoucherOperation::Post,
             [](TSQLVoucherOP& o) -> IInterface* { return static_cast<IPostAble*>(&o); },
             [](TNoPowerVoucherOP& o) -> IInterface* { return static_cast<IPostAble*>(&o); }},
            {[](const InterfaceId& i) { return i.Is<IRecheckAble>(); }, VoucherAction::Recheck, VoucherOperation::Recheck,
             [](TSQLVoucherOP& o) -> IInterface* { return static_cast<IRecheckAble*>(&o); },
             [](TNoPowerVoucherOP& o) -> IInterface* { return static_cast<IRecheckAble*>(&o); }},
            {[](const InterfaceId& i) { return i.Is<IRedable>(); }, VoucherAction::Red, VoucherOperation::Red,
             [](TSQLVoucherOP& o) -> IInterface* { return static_cast<IRedable*>(&o); },
             [](TNoPowerVoucherOP& o) -> IInterface* { return static_cast<IRedable*>(&o); }},
            {[](const InterfaceId& i) { return i.Is<IDelAble>(); }, VoucherAction::Delete, VoucherOperation::Delete,
             [](TSQLVoucherOP& o) -> IInterface* { return static_cast<IDelAble*>(&o); },
             [](TNoPowerVoucherOP& o) -> IInterface* { return static_cast<IDelAble*>(&o); }},
        };
        // These two stay out of the table because one bit and one code do not decide them: undoing
        // a recheck depends on who rechecked, and starting a new document does not depend on this
        // one's status.
        if (id.Is<IUnCheckAble>())
            return UnCheckCapability();
        if (id.Is<INewOneAble>())
            return GetNewOneAble();
        for (const Row& row : rows) {
            if (!row.is(id))
                continue;
            // The status is tested before the right, so an action it rules out gives null even to
            // an account that holds the right. If the allowed actions were 6, a row with bit 2
            // would pass and a row with bit 1 would end here.
            if (!(GetAllowedActions() & row.bit))
                return nullptr;
            if (Permits(row.code))
                return Aggregate(row.sql(GetSQLVoucherOP()));
            return Aggregate(row.refusal(GetNoPowerVoucherOP()));
        }
        return nullptr;
    });
}

Ref<IInterface> TDBVoucher::UnCheckCapability()
{
    // As in GetCapability, the status comes first. What differs is the right: undoing one's own
    // recheck and undoing another user's are separate operations.
    if (!(GetAllowedActions() & VoucherAction::UnCheck))
        return nullptr;
    auto sql = Aggregate(static_cast<IUnCheckAble*>(&GetSQLVoucherOP()));
    auto rights = query<IAuthorityAble>(static_cast<ISQLVoucherElement*>(this));
    if (!rights)
        return sql;
    // The log is kept between calls, as menus ask for this capability repeatedly. It is read again
    // when the object has come to stand for another document, which the IID shows, and after
    // SetStatus has dropped it.
    if (!recheckLogForRights_ || recheckLogForRights_->GetIID() != GetIID())
        recheckLogForRights_ = ReadLog(RecheckLogKind);
    auto account = GetLoggedAccount();
    // Without a log or an account the recheck counts as another user's, so the right for
    // UnCheckOther decides.
    const bool own = recheckLogForRights_ && account && recheckLogForRights_->GetUserIID() == account->GetIID();
    if (Permits(own ? VoucherOperation::UnCheckOwn : VoucherOperation::UnCheckOther))
        return sql;
    return Aggregate(static_cast<IUnCheckAble*>(&GetNoPowerVoucherOP()));
}

Ref<IInterface> TDBVoucher::GetNewOneAble()
{
    // No status bit is tested, so a new document can be started from one in any state. Where the
    // kind has rights, the account needs either the right at the index of New or a positive
    // HasRight for the kind; otherwise the no-power object answers.
    auto sql = Aggregate(static_cast<INewOneAble*>(&GetSQLVoucherOP()));
    auto rights = query<IAuthorityAble>(static_cast<ISQLVoucherElement*>(this));
    if (!rights)
        return sql;
    auto account = GetLoggedAccount();
    if (account
        && (account->CheckRight(rights->GetRights(), rights->MapOperation(VoucherOperation::New))
            || account->HasRight(rights->GetRights())))
        return sql;
    return Aggregate(static_cast<INewOneAble*>(&GetNoPowerVoucherOP()));
}

int TDBVoucher::GetAllowedActions()
{
    // A null IID marks a document that is not saved yet, as EditAndSave also assumes. Such a
    // document offers none of the actions that are tested by bit, whatever its status says.
    return IsNullIID() ? 0 : GetActionsOfStatus(GetStatus());
}

int TDBVoucher::GetActionsOfStatus(int status)
{
    return StatusActions::Unnarrowed.Of(status);
}

int TDBVoucher::GetOperationIndex(int code)
{
    // Several codes can share one index: 2, 3, 4, 8 and 10 all give 2, so a single right covers
    // them, while 6 gives 4. A code not listed, such as 9, gives -1, the value Permits takes from
    // MapOperation as not guarded.
    switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 2:
    case 3:
    case 4:
    case 8:
    case 10: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return -1;
    }
}

// ---- Checks ---------------------------------------------------------------------------

bool TDBVoucher::CanDoAction(int code, QString& text)
{
    // Cleared first, so that a code without a check of its own returns true with no text left from
    // an earlier call. NoCheck and Unused return false, also without a text, so a caller cannot
    // count on a reason being there.
    text.clear();
    switch (code) {
    case VoucherCheck::InValid: return CanInValid(text);
    case VoucherCheck::Post: return CanPost(text);
    case VoucherCheck::Recheck: return CanRecheck(text);
    case VoucherCheck::UnCheck: return CanUnCheck(text);
    case VoucherCheck::Delete: return CanDelete(text);
    case VoucherCheck::NoCheck:
    case VoucherCheck::Unused: return false;
    default: return true;
    }
}

bool TDBVoucher::CanRecheck(QString& text)
{
    // The text is filled either way: the question to confirm when allowed, the reason when
    // refused. The action bits alone decide; the status only picks the words. A Posted document
    // whose bits lack Recheck therefore gets the general refusal at the end, since no branch names
    // that state.
    const int status = GetStatus();
    const bool allowed = (GetAllowedActions() & VoucherAction::Recheck) != 0;
    QString format;
    if (allowed)
        format = QStringLiteral("确实要复核%1吗!");
    else if (status == VoucherStatus::RedSource || status == VoucherStatus::RedCopy)
        format = QStringLiteral("%1已经冲红,不能复核!");
    else if (status == VoucherStatus::Draft)
        format = QStringLiteral("%1尚未过账,不能复核!");
    else if (status == VoucherStatus::Rechecked)
        format = QStringLiteral("%1已经复核了,不能二次复核!");
    else
        format = QStringLiteral("不能复核%1");
    text = WithSN(format, GetSN());
    return allowed;
}

bool TDBVoucher::CanUnCheck(QString& text)
{
    // Same scheme as CanRecheck. A document that is Rechecked but lacks the UnCheck bit, and an
    // invalid one, both end in the general refusal.
    const int status = GetStatus();
    const bool allowed = (GetAllowedActions() & VoucherAction::UnCheck) != 0;
    QString format;
    if (allowed)
        format = QStringLiteral("确实要反核%1吗!");
    else if (status == VoucherStatus::RedSource || status == VoucherStatus::RedCopy)
        format = QStringLiteral("%1已经冲红,不能反核!");
    else if (status == VoucherStatus::Draft)
        format = QStringLiteral("%1尚未过账,不能反核!");
    else if (status == VoucherStatus::Posted)
        format = QStringLiteral("%1尚未复核,不能反核!");
    else
        format = QStringLiteral("不能反核%1");
    text = WithSN(format, GetSN());
    return allowed;
}

bool TDBVoucher::CanInValid(QString& text)
{
    // The question has its own wording for Draft and for Posted; the third wording serves any
    // other status whose bits allow the action. The three invalid states share one refusal,
    // whatever the document was before.
    const int status = GetStatus();
    const bool allowed = (GetAllowedActions() & VoucherAction::InValid) != 0;
    QString format;
    if (allowed)
        format = status == VoucherStatus::Draft    ? QStringLiteral("确实要作废草稿%1吗!")
                 : status == VoucherStatus::Posted ? QStringLiteral("确实要作废%1吗!")
                                                   : QStringLiteral("确实要作废%1吗");
    else if (status == VoucherStatus::RedSource || status == VoucherStatus::RedCopy)
        format = QStringLiteral("%1已经冲红,不能作废!");
    else if (status == VoucherStatus::Rechecked)
        format = QStringLiteral("%1已经复核了,不能作废!");
    else if (status == VoucherStatus::InvalidDraft || status == VoucherStatus::InvalidPosted
             || status == VoucherStatus::InvalidRechecked)
        format = QStringLiteral("%1已经作废了,不能二次作废!");
    else
        format = QStringLiteral("不能作废%1");
    text = WithSN(format, GetSN());
    return allowed;
}

bool TDBVoucher::CanPost(QString& text)
{
    // An unsaved draft has no allowed actions, and no refusal here names Draft, so it gets the
    // general "不能过账" text. The draft question appears only once the document has an IID.
    const int status = GetStatus();
    const bool allowed = (GetAllowedActions() & VoucherAction::Post) != 0;
    QString format;
    if (allowed)
        format = status == VoucherStatus::Draft ? QStringLiteral("确实要过账草稿%1吗!") : QStringLiteral("确实要过账%1吗");
    else if (status == VoucherStatus::Posted)
        format = QStringLiteral("%1已经过账了,不能过账!");
    else if (status == VoucherStatus::Rechecked)
        format = QStringLiteral("%1已经复核了,不能过账!");
    else if (status == VoucherStatus::RedSource || status == VoucherStatus::RedCopy)
        format = QStringLiteral("%1已经冲红,不能过账!");
    else if (status == VoucherStatus::InvalidDraft || status == VoucherStatus::InvalidPosted
             || status == VoucherStatus::InvalidRechecked)
        format = QStringLiteral("%1已经作废了,不能过账!");
    else
        format = QStringLiteral("不能过账%1");
    text = WithSN(format, GetSN());
    return allowed;
}

bool TDBVoucher::CanDelete(QString& text)
{
    // The invalid states keep apart what the document was before, so the refusal can name an
    // earlier posting or recheck as the reason. InvalidDraft has no refusal of its own: it gets
    // the question if its bits allow deleting, else the general text.
    const int status = GetStatus();
    const bool allowed = (GetAllowedActions() & VoucherAction::Delete) != 0;
    QString format;
    if (allowed)
        format = status == VoucherStatus::Draft ? QStringLiteral("确实要删除草稿%1吗!") : QStringLiteral("确实要彻底删除%1吗!");
    else if (status == VoucherStatus::Posted)
        format = QStringLiteral("%1已经过账,不能删除!");
    else if (status == VoucherStatus::Rechecked)
        format = QStringLiteral("%1已经复核了,不能删除!");
    else if (status == VoucherStatus::InvalidPosted)
        format = QStringLiteral("不能删除%1,因为该单据作废之前已经过账!");
    else if (status == VoucherStatus::InvalidRechecked)
        format = QStringLiteral("不能删除%1,因为该单据作废之前已经复核!");
    else if (status == VoucherStatus::RedSource || status == VoucherStatus::RedCopy)
        format = QStringLiteral("%1已经冲红,不能删除!");
    else
        format = QStringLiteral("不能删除%1");
    text = WithSN(format, GetSN());
    return allowed;
}

HResult TDBVoucher::IsSNInUse(const QString& serial, bool& used)
{
    // The flag means something only together with S_OK: a failed query also leaves it false, so a
    // caller must look at the result first.
    used = false;
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // An empty statement means there is nothing to look up, and the number counts as free
        // without a connection being needed.
        const QString sql = GetSNInUseSql(serial);
        if (sql.isEmpty())
            return S_OK;
        auto conn = GetDataConn();
        QVariant count;
        if (!conn || conn->QueryScalar(sql, count) != S_OK)
            return E_FAIL;
        // A count of 2 gives true; 0 or a Null value gives false.
        used = !count.isNull() && count.toLongLong() > 0;
        return S_OK;
    });
}

QString TDBVoucher::StatusText(int status)
{
    switch (status) {
    case VoucherStatus::Draft: return QStringLiteral("草稿");
    case VoucherStatus::Posted: return QStringLiteral("过账");
    case VoucherStatus::Rechecked: return QStringLiteral("复核");
    case VoucherStatus::RedSource: return QStringLiteral("红票(Src)");
    case VoucherStatus::RedCopy: return QStringLiteral("红票(Des)");
    case VoucherStatus::InvalidDraft:
    case VoucherStatus::InvalidPosted:
    case VoucherStatus::InvalidRechecked: return QStringLiteral("作废");
    default: return QString();
    }
}

// ---- Statements, numbering and logs -------------------------------------------------------

QString TDBVoucher::GetIsSavedSql()
{
    // A document counts as saved when the log of new documents has a row for its IID. The GUID is
    // written by the book's connection, so the statement is complete only while a book with a
    // connection is set.
    return QStringLiteral("select Count(1) from LNewLog where VIID=") + GuidToSql(GetIID()) + QLatin1Char(' ');
}

void TDBVoucher::SetStatus(int status)
{
    // Both kept copies of the recheck log may be out of date once the status changes, so they are
    // dropped. The maker's log stays, because a change of status does not change who made the
    // document.
    TVoucher::SetStatus(status);
    recheckLogForRights_.reset();
    recheckerLog_.reset();
    // Dropping the pointer is not enough: the load has to count as not done, or RunOnce would skip
    // it and the recheck column would stay empty.
    GetSmartBuff().Invalidate<&TDBVoucher::LoadRecheckerLog>(this);
}

void TDBVoucher::SetSN(const QString& serial)
{
    Prem().SN = serial;
}

HResult TDBVoucher::GetNewSN(const QString& table, QString& serial)
{
    // The number is drawn into a local and handed out only on success, so after a failure the
    // caller holds an empty text and the earlier proposal is still remembered.
    serial.clear();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        auto book = GetOrvikBook();
        if (!conn || !book)
            return E_FAIL;
        QString drawn;
        if (TSqlBookOp::NewDocumentSerial(*conn, table, book->GetOpNow(), drawn) != S_OK)
            return E_FAIL;
        serial = drawn;
        // Remembered so that TakesNewSerial can tell a number that was drawn from one the user
        // typed.
        proposedSN_ = drawn;
        return S_OK;
    });
}

HResult TDBVoucher::CountSNOfDay(const QString& prefix, const QString& view, qint64& count)
{
    count = 0;
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        // An empty prefix or view is refused rather than searched with, and the count stays 0.
        if (!conn || prefix.isEmpty() || view.isEmpty())
            return E_FAIL;
        // The dash is joined to the prefix before the suffix is looked for: prefix "AB" is handed
        // on as "AB-", so that in a serial "AB-12" the part behind it is 12.
        return TSqlBookOp::LargestSuffix(*conn, TSqlBookOp::SerialsOfDaySql(*conn, prefix, view),
                                         prefix + QLatin1Char('-'), count);
    });
}

bool TDBVoucher::TakesNewSerial(QString& table)
{
    // The table is filled whatever the answer; an empty one means the kind draws no numbers. A
    // drawn number may be replaced, a typed one is kept: after "AB-5" was proposed, a document
    // still holding "AB-5" takes a new number, but one changed to "AB-9" does not.
    table = GetSerialTable();
    if (table.isEmpty())
        return false;
    return GetSN().isEmpty() || GetSN() == proposedSN_;
}

QString TDBVoucher::LogSql(const QString& table)
{
    auto conn = GetDataConn();
    auto account = GetLoggedAccount();
    if (!conn)
        return QString();
    // The arguments go in with one call of arg, so a user name containing "%4" is not taken for a
    // place to fill. The table name is inserted as it is and must be a constant of the code.
    // Without an account the row gets an empty name and a null GUID; without a connection the
    // statement is empty.
    return QStringLiteral("insert into %1(VIID,UserName,UserIID) values (%2,%3,%4);")
        .arg(table, conn->GuidToSql(GetIID()), conn->QuotedStr(account ? account->GetUserName() : QString()),
             conn->GuidToSql(account ? account->GetIID() : QUuid()));
}

QString TDBVoucher::GetInValidLogSql()
{
    return LogSql(QStringLiteral("LInValidLog"));
}

QString TDBVoucher::GetRecheckLogSql()
{
    return LogSql(QStringLiteral("LRecheckLog"));
}

Ref<ILogItem> TDBVoucher::ReadLog(const QUuid& kind)
{
    auto book = GetOrvikBook();
    // Null without a book, and also when the book's answer is not an ILogItem.
    return book ? std::dynamic_pointer_cast<ILogItem>(book->GetVoucherLog(GetIID(), kind)) : nullptr;
}

void TDBVoucher::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    // The rows share one page object, so the first document asked for a log can read the logs of
    // the whole page. Rows that are no TDBVoucher stay in the page but are not given it. A later
    // call replaces a document's former page.
    auto page = std::make_shared<TRowPage>(rows);
    for (const auto& row : rows)
        if (auto* document = dynamic_cast<TDBVoucher*>(row.get()))
            document->page_ = page;
}

// Reads one kind of log for the documents of a page with a single request. Load serves as the key
// under which the read is remembered, and kept is the field it fills; the two must belong
// together, as LoadMakerLog and makerLog_ do, or a row would be marked as read with the wrong
// field filled.
template <auto Load>
void TDBVoucher::ReadLogsWithPage(const QUuid& kind, Ref<ILogItem> TDBVoucher::* kept)
{
    ReadWithPage<TDBVoucher>(MethodTag<Load>(), [&](const QList<std::shared_ptr<TDBVoucher>>& rows) {
        auto conn = GetDataConn();
        QList<QUuid> ids;
        for (const auto& row : rows)
            ids << row->GetIID();
        // No connection or a failed read marks no row, so the RunOnce that follows in the caller
        // still reads the log of its own document.
        const auto logs = conn ? TVoucherLog::ReadMany(*conn, kind, ids) : std::nullopt;
        if (!logs)
            return;
        // Going through RunOnce leaves a row that has its log already as it is. A document missing
        // from the answer is stored with an empty log and still counts as read, so it is not asked
        // for again one by one.
        for (const auto& row : rows)
            row->GetSmartBuff().RunOnce(SmartKeyOf<Load>(row.get()), [&] { (*row).*kept = logs->value(row->GetIID()); });
    });
}

void TDBVoucher::LoadMakerLog()
{
    makerLog_ = ReadLog(NewLogKind);
}

void TDBVoucher::LoadRecheckerLog()
{
    recheckerLog_ = ReadLog(RecheckLogKind);
}

void TDBVoucher::ReadMakerLog()
{
    // The page is tried first and the single read follows. When the page has filled the log, the
    // second step finds it done; when it has not, this document is read alone.
    ReadLogsWithPage<&TDBVoucher::LoadMakerLog>(NewLogKind, &TDBVoucher::makerLog_);
    GetSmartBuff().RunOnce<&TDBVoucher::LoadMakerLog>(this);
}

QString TDBVoucher::GetMakerName()
{
    ReadMakerLog();
    return makerLog_ ? makerLog_->GetUserName() : QString();
}

QDateTime TDBVoucher::GetEstablishTime()
{
    ReadMakerLog();
    // The time in the maker's log goes before the one in the document's own data, which serves
    // only when no log is found.
    return makerLog_ ? makerLog_->GetEstablishTime() : Prem().EstablishTime;
}

QUuid TDBVoucher::GetMakerIID()
{
    ReadMakerLog();
    return makerLog_ ? makerLog_->GetUserIID() : QUuid();
}

void TDBVoucher::GetStatusHtml(QString& text)
{
    const int status = GetStatus();
    // A status outside the known range leaves the caller's text untouched. The test takes
    // InvalidRechecked as the lowest status and Rechecked as the highest, so a new status beyond
    // either end needs this line changed.
    if (status < VoucherStatus::InvalidRechecked || status > VoucherStatus::Rechecked)
        return;
    text.clear();
    // A red copy is described only by the log of its making as a red document, so the ordinary log
    // is not read for it.
    if (status != VoucherStatus::RedCopy)
        if (auto made = ReadLog(NewLogKind))
            text = made->GetHtml();
    QUuid stateKind;
    if (status == VoucherStatus::Rechecked)
        stateKind = RecheckLogKind;
    else if (status == VoucherStatus::RedSource)
        stateKind = RedLogKind;
    else if (status == VoucherStatus::RedCopy)
        stateKind = RedNewLogKind;
    else if (status == VoucherStatus::InvalidDraft || status == VoucherStatus::InvalidPosted
             || status == VoucherStatus::InvalidRechecked)
        stateKind = InValidLogKind;
    // Draft and Posted have no log of their own state here, so the maker's text stands alone. The
    // same text remains when the state's log cannot be read, which for a red copy means an empty
    // one.
    if (stateKind.isNull())
        return;
    auto state = ReadLog(stateKind);
    if (!state)
        return;
    // The latest state comes first and the maker last, with four hard spaces between them.
    if (status == VoucherStatus::RedCopy)
        text = state->GetHtml();
    else
        text = state->GetHtml() + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + text;
}

// ---- List columns ---------------------------------------------------------------------------

unsigned TDBVoucher::GetOwnColumnFlags(int)
{
    return CellBit::Text;
}

QString TDBVoucher::GetFieldCaption(int index)
{
    // The kind's own columns come first and five common ones follow. With 3 own columns, index 3
    // is "修改日期", 7 is "单据状态" and 8 gives an empty text. The order of these captions must match the
    // cases in GetFieldValue and the limit in GetFieldKind.
    const int own = GetOwnColumnCount();
    if (index < own)
        return GetOwnColumnCaption(index);
    static const QStringList common{QStringLiteral("修改日期"), QStringLiteral("制单日期"), QStringLiteral("制单人"),
                                    QStringLiteral("复核人"), QStringLiteral("单据状态")};
    const int i = index - own;
    return i < common.size() ? common[i] : QString();
}

QVariant TDBVoucher::GetFieldValue(int index)
{
    const int own = GetOwnColumnCount();
    if (index < own)
        return GetOwnColumnValue(index);
    switch (index - own) {
    case 0: return Prem().ModifiedTime;
    case 1: return GetEstablishTime();
    case 2: return GetMakerName();
    case 3:
        // The first row that shows this column reads the recheck logs of the whole page, and the
        // single read covers a document the page did not. SetStatus makes both run again for a
        // changed document.
        ReadLogsWithPage<&TDBVoucher::LoadRecheckerLog>(RecheckLogKind, &TDBVoucher::recheckerLog_);
        GetSmartBuff().RunOnce<&TDBVoucher::LoadRecheckerLog>(this);
        return recheckerLog_ ? recheckerLog_->GetUserName() : QString();
    case 4: return StatusText(GetStatus());
    default: return QVariant();
    }
}

int TDBVoucher::GetFieldWidth(int index)
{
    return index < GetOwnColumnCount() ? GetOwnColumnKind(index) : -1;
}

unsigned TDBVoucher::GetFieldKind(int index)
{
    const int own = GetOwnColumnCount();
    if (index < own)
        return GetOwnColumnFlags(index);
    // The first two common columns are the dates. With 3 own columns, indexes 3 and 4 are
    // DateTime, and 5 to 7 are Text.
    return index - own < 2 ? CellBit::DateTime : CellBit::Text;
}

QVariant TDBVoucher::GetFieldDisplayValue(int index)
{
    // A common column answers a valid value holding an empty text, not an invalid QVariant.
    return index < GetOwnColumnCount() ? GetOwnColumnDisplayValue(index) : QVariant(QString());
}

QString TDBVoucher::GetListFieldCaption(int index)
{
    // A second, fixed layout that does not depend on the kind's own columns. GetListFieldValue and
    // GetListFieldKind go by the same positions, so a column inserted here shifts the numbers in
    // both.
    static const QStringList captions{QStringLiteral("单据号"),   QStringLiteral("公司名称"), QStringLiteral("经办人"),
                                      QStringLiteral("内容"),     QStringLiteral("金额"),     QStringLiteral("单据日期"),
                                      QStringLiteral("单据类型"), QStringLiteral("修改日期"), QStringLiteral("制单日期"),
                                      QStringLiteral("制单人"),   QStringLiteral("单据状态")};
    return index >= 0 && index < captions.size() ? captions[index] : QString();
}

QVariant TDBVoucher::GetListFieldValue(int index)
{
    switch (index) {
    case 0: return GetSN();
    case 1:
    case 2:
    case 3:
    case 4: return GetListFieldCaption(index);
    case 5: return GetVrDate();
    case 6: return GetTypeName();
    case 7: return Prem().ModifiedTime;
    case 8: return Prem().EstablishTime;
    case 9: return GetMakerName();
    case 10: return StatusText(GetStatus());
    default: return QVariant();
    }
}

unsigned TDBVoucher::GetListFieldKind(int index)
{
    // Position 4 is the amount; 5, 7 and 8 are the document, modification and creation dates.
    if (index == 4)
        return CellBit::Money;
    if (index == 5 || index == 7 || index == 8)
        return CellBit::DateTime;
    return CellBit::Text;
}

// ---- Book, new documents, assignment ---------------------------------------------------------

Ref<IAccountBookSyntax> TDBVoucher::GetAccountBookSyntax()
{
    return AggregateAs(static_cast<IAccountBookSyntax*>(this));
}

void TDBVoucher::SetAccountBook(const Ref<IInterface>& book)
{
    // Setting the same book again would only move the link to where it already is and has no
    // further effect.
    if (book == book_)
        return;
    book_ = book;
    link_.MoveTo(book_, RefOf(static_cast<IAccountBookSyntax*>(this)));
    // The operation object worked for the book that is gone, so it is dropped with its state. A
    // change straight from one book to another keeps it.
    if (!book_)
        sqlOp_.reset();
}

void TDBVoucher::InitNew()
{
    TVoucher::InitNew();
    // The remarks are the last document's own; a kind whose next document
    // keeps them puts them back.
    Prem().Comments.clear();
    // The date comes from the book's operating time, cut to midnight, so a document started in the
    // afternoon still carries the plain day. Without a book the date set by the base class stays.
    if (auto book = GetOrvikBook())
        Prem().VrDate = book->GetOpNow().startOfDay();
    // The object now stands for another document, so what was read for the last one must not count
    // as current. No operation object is made just to reset it.
    if (sqlOp_)
        sqlOp_->SetSyncState(SyncStateNone);
}

void TDBVoucher::IIDChanged()
{
    TVoucher::IIDChanged();
    // A new IID means another stored row, so the state of the former row no longer applies.
    if (sqlOp_)
        sqlOp_->SetSyncState(SyncStateNone);
}

void TDBVoucher::Assign(TDBVoucher& destination)
{
    // The copy goes from this object into the destination, and copying onto itself is skipped. The
    // book is passed on last, so the destination is linked to the same book as the source.
    if (&destination == this)
        return;
    TVoucher::Assign(destination);
    destination.SetAccountBook(book_);
}

// ---- Connection helpers -------------------------------------------------------------------------

Ref<ISqlDataConn> TDBVoucher::GetDataConn()
{
    // The connection is taken from the book on each call and not kept, so a change of book takes
    // effect at once. The helpers below turn a missing connection into an empty text, which a
    // caller building a statement has to expect.
    auto book = query<ISqlAccountBookElement>(book_);
    return book ? book->GetDataConn() : nullptr;
}

QString TDBVoucher::GuidToSql(const QUuid& id)
{
    auto conn = GetDataConn();
    return conn ? conn->GuidToSql(id) : QString();
}

QString TDBVoucher::DateTimeToSql(const QDateTime& value)
{
    auto conn = GetDataConn();
    return conn ? conn->DateTimeToSql(value) : QString();
}

QString TDBVoucher::BoolToSql(bool value)
{
    auto conn = GetDataConn();
    return conn ? conn->BoolToSql(value) : QString();
}

QString TDBVoucher::JoinSql(const QStringList& texts)
{
    auto conn = GetDataConn();
    return conn ? conn->JoinSql(texts) : QString();
}

QString TDBVoucher::PickSqlDialect(const QString& accessText, const QString& sqlServerText, const QString& sqliteText)
{
    auto book = query<ISqlAccountBookElement>(book_);
    return book ? book->SelectBySqlKind(accessText, sqlServerText, sqliteText) : QString();
}

// ---- Delete, edit and save -----------------------------------------------------------------------

int TDBVoucher::Delete(bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        // The capability carries the decision on status and rights, so a refusal by right comes
        // from the no-power object through the same call. S_FALSE means the status does not offer
        // deleting.
        auto deleter = std::dynamic_pointer_cast<IDelAble>(GetCapability(InterfaceId::Of<IDelAble>()));
        if (!deleter)
            return S_FALSE;
        const int result = deleter->Delete(quiet);
        // Anything but S_OK leaves the lists as they are, since the document may still exist.
        if (result != S_OK)
            return result;
        // Without an inner element the document was never asked to be a child of a list, so there
        // is no table to take it out of.
        if (!innerOp_)
            return S_OK;
        const QUuid iid = GetIID();
        auto parents = innerOp_->GetParentList();
        for (int i = 0, n = parents ? parents->Count() : 0; i < n; ++i) {
            auto parent = parents->Get(i);
            if (auto cellSet = query<ICellSet>(parent)) {
                auto rows = cellSet->GetRows();
                // Walked from the end, because deleting a row moves the later ones up. After row 3
                // of 0 to 4 is deleted, the former row 4 is at 3, which has been looked at, and
                // the walk goes on with 2 without skipping any.
                for (int r = rows ? rows->Count() - 1 : -1; r >= 0; --r) {
                    auto unique = query<IUniqueObject>(rows->Get(r));
                    if (unique && unique->GetIID() == iid)
                        rows->Delete(r);
                }
            }
            if (auto point = query<IUIConnectionPoint>(parent)) {
                auto sinks = point->GetSinks();
                // The views are told only after the parent's rows are gone, so each one redraws
                // from the shortened table.
                for (int s = 0, m = sinks ? sinks->Count() : 0; s < m; ++s)
                    if (auto view = query<ICellView>(sinks->Get(s)))
                        view->SyncWithCellSet();
            }
        }
        return S_OK;
    });
}

HResult TDBVoucher::EditAndSave(bool& another, const Ref<IInterface>& editor)
{
    another = false;
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // The next document of the "continue" loop starts clean, keeping
        // only what the kind's hold flags keep (ResetLoad).
        if (continues_ && IsNullIID())
            ResetLoad();
        // Cleared before the form can fail, so an attempt that ends early does not cause a reset
        // on a later call.
        continues_ = false;
        auto form = query<IEditUI>(editor);
        if (!form || form->ReadFrom(SelfRef()) != S_OK)
            return E_FAIL;
        // The save tells the user why it refused (a number taken, a stale
        // copy …) and why it failed, the form staying open then.
        const bool asNew = IsNullIID();
        int flags = 0;
        // The form is shown as new or as an edit by what held on entry, so an IID given to the
        // document during the save does not change the way it is shown.
        const HResult result =
            GetSQLVoucherOP().RunForm(*form, [&] { return asNew ? form->ShowNew(0) : form->ShowEdit(0); }, flags);
        another = EditAnswer::AddsAnother(flags);
        // The next call starts clean only after a save that succeeded. The caller's flag reports
        // just the wish for another document and can be set without a save, so it must be read
        // together with the result.
        continues_ = another && result == S_OK;
        return result;
    });
}

// ---- Menus ----------------------------------------------------------------------------------------

void TDBVoucher::MenuActionDone(QAction* item, int result)
{
    // The handler hears only of commands that were carried out; a cancelled or failed one passes
    // silently.
    if (result == S_OK && clickHandler_)
        clickHandler_(item);
}

QAction* TDBVoucher::AddMenuAction(QMenu& menu, const QString& caption, bool enabled, std::function<int()> action)
{
    QAction* item = menu.addAction(caption);
    item->setEnabled(enabled);
    // The closure holds a reference to the document, which keeps the bare this pointer valid while
    // the menu is open. The menu is the context of the connection, so both end with it.
    auto owner = SelfRef();
    QObject::connect(item, &QAction::triggered, &menu, [this, owner, item, action] {
        GuardedRun(lcData(), [&] {
            MenuActionDone(item, action());
        });
    });
    return item;
}

void TDBVoucher::AddRowMenu(QMenu& menu)
{
    // The result of Synchronize is not passed on: the action reports S_OK, so the click handler
    // follows a refresh whatever came of it.
    auto refresh = [this] {
        GetSQLVoucherOP().Synchronize(0, nullptr);
        return int(S_OK);
    };
    AddMenuAction(menu, QStringLiteral("刷新该行(&R)"), true, refresh);
    menu.addSeparator();
    // The object that decides whether the item is enabled is the one the action calls later. The
    // no-power object is not null either, so the item stays enabled for an account without the
    // right, and the refusal comes on the click.
    auto edit = query<IEditable>(static_cast<ISQLVoucherElement*>(this));
    AddMenuAction(menu, QStringLiteral("编辑(&E)"), edit != nullptr, [edit] { return edit ? edit->Edit() : int(S_FALSE); });
    auto post = query<IPostAble>(static_cast<ISQLVoucherElement*>(this));
    AddMenuAction(menu, QStringLiteral("过账(&P)"), post != nullptr, [post] { return post ? post->Post(false) : int(S_FALSE); });
    menu.addSeparator();
    // The capability only decides whether the item is enabled. The command runs the document's own
    // Delete, which also takes the row out of the lists, and it is connected by hand, so the click
    // handler does not follow it.
    const bool canDelete = GetCapability(InterfaceId::Of<IDelAble>()) != nullptr;
    QAction* item = menu.addAction(QStringLiteral("删除(&D)"));
    item->setEnabled(canDelete);
    auto owner = SelfRef();
    QObject::connect(item, &QAction::triggered, &menu, [this, owner] {
        GuardedRun(lcData(), [&] {
            Delete(false);
        });
    });
}

void TDBVoucher::AddPageMenu(QMenu& menu)
{
    auto self = static_cast<ISQLVoucherElement*>(this);
    auto refresh = [this] {
        GetSQLVoucherOP().Synchronize(0, nullptr);
        return int(S_OK);
    };
    AddMenuAction(menu, QStringLiteral("刷新(&R)"), true, refresh);
    menu.addSeparator();
    auto edit = query<IEditable>(self);
    AddMenuAction(menu, QStringLiteral("编辑(&E)"), edit != nullptr, [edit] { return edit ? edit->Edit() : int(S_FALSE); });
    auto post = query<IPostAble>(self);
    AddMenuAction(menu, QStringLiteral("过账(&P)"), post != nullptr, [post] { return post ? post->Post(false) : int(S_FALSE); });
    auto recheck = query<IRecheckAble>(self);
    // Unlike the other items, this one is also disabled when the account lacks the right, which is
    // why the no-power object is tested for here.
    AddMenuAction(menu, QStringLiteral("复核(&K)"), recheck && !IsNoPowerOp(recheck.get()),
                  [recheck] { return recheck ? recheck->Recheck(false) : int(S_FALSE); });
    menu.addSeparator();
    auto uncheck = query<IUnCheckAble>(self);
    AddMenuAction(menu, QStringLiteral("反核(&Q)"), uncheck != nullptr,
                  [uncheck] { return uncheck ? uncheck->UnCheck(false) : int(S_FALSE); });
    auto red = query<IRedable>(self);
    AddMenuAction(menu, QStringLiteral("冲红(&V)"), red != nullptr, [red] { return red ? red->Red(false) : int(S_FALSE); });
    auto invalid = query<IInValidAble>(self);
    AddMenuAction(menu, QStringLiteral("作废(&D)"), invalid != nullptr,
                  [invalid] { return invalid ? invalid->InValid(false) : int(S_FALSE); });
}

HResult TDBVoucher::AddMenuItems(QMenu& menu, const InterfaceId& view, int, int)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // The asking view picks the menu: a list row gets the short one with delete, the
        // document's page the full one with the status actions. For any other view nothing is
        // added, and S_FALSE says so.
        if (view.Is<IPriorityListItem>()) {
            AddRowMenu(menu);
            return S_OK;
        }
        if (view.Is<IHtmlAble>()) {
            AddPageMenu(menu);
            return S_OK;
        }
        return S_FALSE;
    });
}
