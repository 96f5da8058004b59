/*
 * Gives a business document its SQL texts, its attachment handling, its page fragments and its
 * work-flow links. What differs between the kinds, such as table, field list, right, number rule
 * and change probe, is looked up by type IID in the registry of the account book, and each lookup
 * has a fallback for a document without one. The statement getters only build text; attachment
 * changes are run through GetSQLVoucherOP, which gets log row, counter and time stamp in one call.
 * Reply and attachment lists are fetched on first use, kept in members and synchronized when they
 * report a change.
 */
#include "data/RaveltoVoucher.h"

#include <QMenu>

#include "core/EditFormRun.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "data/AttachmentUploader.h"
#include "data/DataLog.h"
#include "data/RvAccountBookElement.h"
#include "data/SQLVoucherOP.h"
#include "data/StatusActions.h"

namespace {

// The texts are matched to the fields of TVrOpFmt by position. %1 is the table and %2 the IID; %3
// and %4 are the two deletable statuses in the delete, but the new and the required status in the
// updates. With the status in the where clause, a statement hits no row once the document has
// moved on to another status.
const TRaveltoVoucher::TVrOpFmt kSqlServerOpFmt{
    QStringLiteral("delete From %1 where IID=%2 and Status in (%3,%4);"),
    QStringLiteral("update  %1 set Status=%3,ModifiedTime=getdate()  Where IID=%2 and Status=%4;"),
    QStringLiteral("update  %1 set Status=%3,ModifiedTime=getdate()  Where IID=%2 and Status=%4;"),
    QStringLiteral("select Count(1) from %1 where IID=%2;"),
    QStringLiteral("select Count(1) from %1 where IID=%2 and ModifiedTime=%3;"),
};

// Differs from the set above only in now() for getdate(), the Access name of the current time.
// Callers fill both sets with the same arguments, so the markers must keep their numbers in both.
const TRaveltoVoucher::TVrOpFmt kAccessOpFmt{
    QStringLiteral("delete From %1 where IID=%2 and Status in (%3,%4);"),
    QStringLiteral("update  %1 set Status=%3,ModifiedTime=now()  Where IID=%2 and Status=%4;"),
    QStringLiteral("update  %1 set Status=%3,ModifiedTime=now()  Where IID=%2 and Status=%4;"),
    QStringLiteral("select Count(1) from %1 where IID=%2;"),
    QStringLiteral("select Count(1) from %1 where IID=%2 and ModifiedTime=%3;"),
};

QString Num(int value)
{
    return QString::number(value);
}

} // namespace

TRaveltoVoucher::TVrOpFmt TRaveltoVoucher::OpFormats(int dbKind)
{
    // Kind 0 is also what GetOpFormats passes when there is no connection, so the SQL Server texts
    // serve as the fallback. A kind not listed gets empty formats, and filling arguments into
    // those gives empty statements.
    switch (dbKind) {
    case kDbKindAccess: return kAccessOpFmt;
    case 0:
    case kDbKindSqlServer:
    case kDbKindSqlite: return kSqlServerOpFmt;
    default: return TVrOpFmt{};
    }
}

TRaveltoVoucher::TVrOpFmt TRaveltoVoucher::GetOpFormats()
{
    auto conn = GetDataConn();
    return OpFormats(conn ? conn->GetDbKind() : 0);
}

// ---- The kind --------------------------------------------------------------------------

Ref<IDataBaseModel> TRaveltoVoucher::Registry()
{
    // Null when there is no account book or the book does not offer the SQL interface, so callers
    // must test the result before use.
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    return book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
}

Ref<IRvAccountBookElement> TRaveltoVoucher::RvBook()
{
    return query<IRvAccountBookElement>(GetAccountBook());
}

QUuid TRaveltoVoucher::GetAuthorityIID()
{
    // Without a registry the type IID itself stands in as the right's IID.
    auto registry = Registry();
    return registry ? registry->GetRightIID(GetTypeIID()) : GetTypeIID();
}

bool TRaveltoVoucher::MayEnterFor(const QUuid& salePlace, QString& caption)
{
    caption.clear();
    auto book = RvBook();
    // Only a book can refuse: without one the entry is allowed. The caption is cleared first, so
    // no text from an earlier call is left in it.
    return !book || book->MayEnterFor(salePlace, caption);
}

QString TRaveltoVoucher::GetTypeName()
{
    auto registry = Registry();
    return registry ? registry->GetCaption(GetTypeIID()) : QString();
}

QString TRaveltoVoucher::GetViewName()
{
    auto registry = Registry();
    return registry ? registry->GetViewName(GetTypeIID()) : QString();
}

QString TRaveltoVoucher::GetFieldList()
{
    auto registry = Registry();
    return registry ? registry->GetFieldList(GetTypeIID()) : QString();
}

// ---- Actions and rights -----------------------------------------------------------------

int TRaveltoVoucher::GetActionsOfStatus(int status)
{
    return StatusActions::Plain.Of(status);
}

int TRaveltoVoucher::GetRightIndex(int code)
{
    // Codes without a case of their own fall to the default: 2, 4, 8 and 10 give index 2, while 11
    // and above give -1, as 9 does. Code 5 gives 4, and 6 and 7 share 5, so code and index are not
    // interchangeable.
    switch (code) {
    case 0: return 0;
    case 1: return 1;
    case 3: return 3;
    case 5: return 4;
    case 6:
    case 7: return 5;
    case 9: return -1;
    default: return code >= 11 ? -1 : 2;
    }
}

// ---- Statements -----------------------------------------------------------------------------

QString TRaveltoVoucher::GetSelectSql()
{
    auto conn = GetDataConn();
    return conn ? OwnRowSelectSql(*conn, GetViewName(), GetFieldList(), GetIID()) : QString();
}

QString TRaveltoVoucher::GetDeleteSql()
{
    // Only a draft or an invalid draft matches; for a document in any other status the statement
    // runs but deletes nothing.
    return GetOpFormats().Delete.arg(GetViewName(), GuidToSql(GetIID()), Num(VoucherStatus::Draft),
                                     Num(VoucherStatus::InvalidDraft));
}

QString TRaveltoVoucher::GetInValidSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // AddToVoid is the hook through which a derived kind puts its own statements into the void, as
    // TRaveltoRequest does for its log row and flow. An empty text means that the document cannot
    // be voided: no connection, no statements for this status, or a refusal by the hook.
    QStringList statements = DocumentVoidStatements(*conn, GetViewName(), GetIID(), GetStatus(), DeclaredVoid());
    if (statements.isEmpty() || !AddToVoid(*conn, statements))
        return QString();
    return conn->JoinSql(statements);
}

QString TRaveltoVoucher::GetRecheckSql()
{
    // The new status comes before the required one: a posted document becomes rechecked.
    // GetUnCheckSql passes the same two in reverse order.
    return GetOpFormats().Recheck.arg(GetViewName(), GuidToSql(GetIID()), Num(VoucherStatus::Rechecked),
                                      Num(VoucherStatus::Posted));
}

QString TRaveltoVoucher::GetUnCheckSql()
{
    return GetOpFormats().UnCheck.arg(GetViewName(), GuidToSql(GetIID()), Num(VoucherStatus::Posted),
                                      Num(VoucherStatus::Rechecked));
}

QString TRaveltoVoucher::GetIsSavedSql()
{
    return GetOpFormats().Exists.arg(GetViewName(), GuidToSql(GetIID()));
}

QString TRaveltoVoucher::GetUnchangedSql()
{
    // The Unchanged format serves only as a switch here: a database kind without it gets no check.
    // The statement itself comes from the probe, which may look at another table or key than the
    // document's own row.
    auto conn = GetDataConn();
    return conn && !GetOpFormats().Unchanged.isEmpty() ? GetChangeProbe().Sql(*conn) : QString();
}

TCopyProbe TRaveltoVoucher::GetChangeProbe()
{
    TCopyProbe probe;
    auto registry = Registry();
    if (!registry)
        return probe;
    // The probe joins what the kind declares with this copy's IID and the modification time it was
    // read with, so a later change by somebody else can be noticed.
    probe.Declared = registry->GetChangeProbe(GetTypeIID());
    probe.Key = GetIID();
    probe.Time = Prem().ModifiedTime;
    // True only when the declared probe looks at the document's own row, that is, its key column
    // is IID and its table is the kind's view. Both names are compared without regard to case.
    probe.RowIsProbed = probe.Declared.KeyColumn.compare(QLatin1String("IID"), Qt::CaseInsensitive) == 0
                        && probe.Declared.Table.compare(registry->GetViewName(GetTypeIID()), Qt::CaseInsensitive) == 0;
    return probe;
}

TNumberRule TRaveltoVoucher::NumberRule()
{
    auto registry = Registry();
    return registry ? registry->GetNumberRule(GetTypeIID()) : TNumberRule();
}

QString TRaveltoVoucher::GetSNInUseSql(const QString& serial)
{
    auto conn = GetDataConn();
    const TNumberRule rule = NumberRule();
    if (!conn || rule.IsEmpty())
        return QString();
    // The document's own IID is left out, so saving it again under its number is no clash, and
    // only the statuses named by the rule count. All values go in by one arg call, so a "%3" typed
    // into the serial stays plain text.
    return QStringLiteral("select Count(1) from %1 where SN=%2 and IID<>%3 and Status in (%4);")
        .arg(GetViewName(), conn->QuotedStr(serial), GuidToSql(GetIID()), rule.StatusList());
}

QString TRaveltoVoucher::GetAttachmentCntSql(int count)
{
    // No statement for a zero change or for a kind without the counter column, where the update
    // would fail on an unknown column.
    if (count == 0 || !CountsAttachments())
        return QString();
    // The change is applied to the stored value, not to this copy's count, so sendings from two
    // users add up: 2 stored, then 3 and 1 sent, gives 6. A count of -3 yields "AttachmentCnt-3".
    const QString format = count > 0 ? QStringLiteral("update %1 set AttachmentCnt=AttachmentCnt+%2 where IID=%3;")
                                     : QStringLiteral("update %1 set AttachmentCnt=AttachmentCnt-%2 where IID=%3;");
    // Widened before qAbs, since the absolute value of the smallest int does not fit into an int.
    return format.arg(GetViewName(), QString::number(qAbs(qint64(count))), GuidToSql(GetIID()));
}

QString TRaveltoVoucher::GetClearAttachmentsSql()
{
    const QString iid = GuidToSql(GetIID());
    return JoinSql({CountsAttachments() ? QStringLiteral("update %1 set AttachmentCnt=0 where IID=%2;").arg(GetViewName(), iid)
                                        : QString(),
                    QStringLiteral("delete From LAttachmentLog where VIID=%1;").arg(iid)});
}

bool TRaveltoVoucher::CountsAttachments()
{
    // Whole trimmed names are compared, so a longer name that merely contains AttachmentCnt does
    // not count. An empty field list, as without a registry, gives false.
    const QStringList fields = GetFieldList().split(QLatin1Char(','));
    for (const QString& field : fields)
        if (field.trimmed().compare(QLatin1String("AttachmentCnt"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TRaveltoVoucher::AttachmentLogSql(ISqlDataConn& conn, const TAttachmentSending& sending)
{
    auto account = GetLoggedAccount();
    // Columns and values are matched by position, ten of each, so an addition must go to the same
    // place in both lists. Title and Comments are stored empty; without a logged account the user
    // is a null GUID with an empty name.
    return conn.InsertSql(
        QStringLiteral("LAttachmentLog"),
        {QStringLiteral("IID"), QStringLiteral("VIID"), QStringLiteral("VtypeIID"), QStringLiteral("UserIID"),
         QStringLiteral("UserName"), QStringLiteral("Title"), QStringLiteral("Comments"), QStringLiteral("AttachmentXML"),
         QStringLiteral("AttachmentCnt"), QStringLiteral("PrivacyLevel")},
        {conn.GuidToSql(sending.LogIID), conn.GuidToSql(GetIID()), conn.GuidToSql(GetTypeIID()),
         conn.GuidToSql(account ? account->GetIID() : QUuid()),
         conn.QuotedStr(account ? account->GetDisplayName() : QString()), conn.QuotedStr(QString()),
         conn.QuotedStr(QString()), conn.QuotedStr(sending.AttachmentXml), conn.IntToSql(sending.Files),
         conn.IntToSql(sending.PrivacyLevel)});
}

QString TRaveltoVoucher::AttachmentStampSql()
{
    return QStringLiteral("update %1 set ModifiedTime=getdate() where IID=%2;").arg(GetViewName(), GuidToSql(GetIID()));
}

// ---- Pages, links and logs ------------------------------------------------------------------

QString TRaveltoVoucher::GetHref()
{
    return FormatItemPath(GetTypeIID(), GetIID());
}

QString TRaveltoVoucher::GetVReplyHtml()
{
    return Guarded(lcData(), QString(), [&]() -> QString {
        // The list stays null while there is no book, so a later call tries again. Once fetched it
        // is reused and only synchronized when it reports a change.
        if (!replies_)
            if (auto book = RvBook())
                replies_ = book->GetVReplyLogs(GetIID());
        if (!replies_)
            return QString();
        if (auto sync = replies_->GetSynchronizationAble(); sync && sync->IsChanged())
            sync->Synchronize(0, nullptr);
        QString text;
        replies_->GetHtml(text);
        return text;
    });
}

QString TRaveltoVoucher::GetAttachmentsHtml()
{
    return Guarded(lcData(), QString(), [&]() -> QString {
        // Asks the database on each call, before the kept list is used, so the block disappears
        // once the log rows are gone even though attachments_ still holds a list.
        if (!HasAttachments())
            return QString();
        if (!attachments_)
            if (auto book = RvBook())
                attachments_ = book->GetAttachments(GetIID());
        if (!attachments_)
            return QString();
        if (auto sync = attachments_->GetSynchronizationAble(); sync && sync->IsChanged())
            sync->Synchronize(0, nullptr);
        QString text;
        attachments_->GetHtml(text);
        return text;
    });
}

HResult TRaveltoVoucher::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    const HResult inherited = TDBVoucher::AddMenuItems(menu, view, a, b);
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        const int status = GetStatus();
        // The attachment commands appear only on a page view of a posted or rechecked document.
        // Otherwise the base result is passed on, with everything but E_FAIL turned into S_OK.
        if (!view.Is<IHtmlAble>() || (status != VoucherStatus::Posted && status != VoucherStatus::Rechecked))
            return inherited == E_FAIL ? E_FAIL : S_OK;
        menu.addSeparator();
        AddMenuAction(menu, QStringLiteral("上传附件(&A)"), static_cast<bool>(AttachmentUploader()),
                      [this] { return UploadAttachments(); });
        menu.addSeparator();
        AddMenuAction(menu, QStringLiteral("清除附件(&C)"), true, [this] { return ClearAttachments(); });
        return S_OK;
    });
}

// ---- Attachments ------------------------------------------------------------------------------

bool TRaveltoVoucher::HasAttachments()
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    // Counts the log rows rather than reading the AttachmentCnt column, so it also works for kinds
    // without that column.
    const QVariant n = conn->QueryValue(QStringLiteral("Select Count(1) From LAttachmentLog where VIID=%1;")
                                            .arg(conn->GuidToSql(GetIID())));
    return !n.isNull() && n.toLongLong() > 0;
}

bool TRaveltoVoucher::MayChangeAttachments(const QString& operation)
{
    auto account = GetLoggedAccount();
    // Either right is enough. Without a logged account the change is refused as well, and the user
    // is told here, so callers just return S_FALSE.
    if (account
        && (account->CheckRight(GetAuthorityIID(), VoucherOperation::New)
            || account->CheckRight(GetTypeIID(), VoucherOperation::Edit)))
        return true;
    ShowNoRightMessage(static_cast<ISQLVoucherElement*>(this), operation);
    return false;
}

int TRaveltoVoucher::TellNotDone(const QString& text)
{
    // The leading :: below is needed because this method hides the free function of the same name.
    // The fixed E_FAIL lets a caller tell the user and return in one statement.
    auto program = GetProgram();
    auto conn = GetDataConn();
    ::TellNotDone(text, program ? program->GetCaption() : QString(), conn ? conn->GetLastError() : QString());
    return E_FAIL;
}

int TRaveltoVoucher::UploadAttachments()
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        if (!MayChangeAttachments(QStringLiteral("上传附件")))
            return S_FALSE;
        const TAttachmentUploader& upload = AttachmentUploader();
        if (!upload) {
            qCWarning(lcData()) << "attachments cannot be uploaded yet: no upload form is there";
            return E_NOTIMPL;
        }
        // The form tells a failed or refused store itself.
        const auto owner = SelfRef();
        int files = 0;
        // The lambda holds a reference to the document besides the plain this, so the document
        // stays alive for as long as the form keeps the callback.
        const TAttachmentStore store = [this, owner](const TAttachmentSending& sending) { return StoreAttachments(sending); };
        return upload(GetAccountBook(), GetIID(), GetTypeIID(), store, files) ? S_OK : S_FALSE;
    });
}

HResult TRaveltoVoucher::StoreAttachments(const TAttachmentSending& sending)
{
    return Guarded(lcData(), HResult(E_FAIL), [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn || GetViewName().isEmpty())
            return E_FAIL;
        // The count and the change time come back with the row the command reads.
        return GetSQLVoucherOP().RunCommand(
            {AttachmentLogSql(*conn, sending), GetAttachmentCntSql(sending.Files), AttachmentStampSql()}, false);
    });
}

int TRaveltoVoucher::ClearAttachments()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        const QString operation = QStringLiteral("清除附件");
        if (!MayChangeAttachments(operation))
            return S_FALSE;
        // The question comes after the rights check, so a user without the right is never asked to
        // confirm. Any answer but yes leaves everything as it was.
        if (ProgramMessageBox(QStringLiteral("确认%1操作?").arg(operation), QStringLiteral("确认%1操作").arg(operation),
                              MsgBox::YesNo | MsgBox::IconWarning)
            != MsgBox::IdYes)
            return S_FALSE;
        auto conn = GetDataConn();
        if (!conn || GetViewName().isEmpty())
            return TellNotDone(QStringLiteral("附件没有清除。"));
        // Who cleared them stays on the document's comment log.
        const HResult result = GetSQLVoucherOP().RunCommand(
            {GetClearAttachmentsSql(), AttachmentStampSql(),
             TSQLVoucherOP::CommentLogSql(*conn, GetLoggedAccount(), GetIID(), GetTypeIID(), operation)},
            false);
        if (result == E_FAIL)
            return TellNotDone(QStringLiteral("附件没有清除。"));
        // Results other than S_OK and E_FAIL are handed on without a message from here; only a
        // failure is told above.
        if (result != S_OK)
            return result;
        // Reset only after the command succeeded, so after a failure the copy keeps its former
        // count.
        attachmentCnt_ = 0;
        return S_OK;
    });
}

// ---- Work-flow links ------------------------------------------------------------------------------

QString TRaveltoVoucher::SourceLinkSql()
{
    // This document is the destination of the link sought; Query_DestLineList goes the other way,
    // through VSourceIID. The variants differ only in how they limit the result to one row, and no
    // order is given, so with several links the database decides which one is returned.
    const QString iid = GuidToSql(GetIID());
    return PickSqlDialect(QString(), QStringLiteral("select top 1 IID From RWorkFlowLog where VDestIID=%1;").arg(iid),
                          QStringLiteral("select IID From RWorkFlowLog where VDestIID=%1 LIMIT 1;").arg(iid));
}

Ref<IWorkFlowLog> TRaveltoVoucher::GetSourceWorkFlowLog()
{
    return Guarded<Ref<IWorkFlowLog>>(lcData(), nullptr, [&]() -> Ref<IWorkFlowLog> {
        auto conn = GetDataConn();
        auto book = RvBook();
        if (!conn || !book)
            return nullptr;
        const QVariant value = conn->QueryValue(SourceLinkSql());
        if (value.isNull())
            return nullptr;
        // The query yields only the log's IID; the object itself comes from the book, which is why
        // both connection and book are required.
        return book->GetWorkFlowLog(FieldValue::ToGuid(value));
    });
}

Ref<IClueLine> TRaveltoVoucher::GetSourceLine()
{
    return query<IClueLine>(GetSourceWorkFlowLog());
}

HResult TRaveltoVoucher::GetFriendElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // A null list together with S_OK means "none", so callers must test the list and not only the
    // result. The next two methods answer in the same way.
    list.reset();
    return S_OK;
}

HResult TRaveltoVoucher::GetOtherLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    list.reset();
    return S_OK;
}

HResult TRaveltoVoucher::GetExtraDestLines(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    list.reset();
    return S_OK;
}

HResult TRaveltoVoucher::Query_DestLineList(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list)
{
    // Created before anything can fail, so the caller gets a list, possibly empty, even when the
    // result is E_FAIL.
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        auto book = RvBook();
        if (!conn || !book)
            return E_FAIL;
        TSqlAdoTaskRec task;
        task.Sql = QStringLiteral("select IID From RWorkFlowLog where VSourceIID=%1;").arg(conn->GuidToSql(GetIID()));
        task.Target = list;
        // The reader turns each row's IID into the book's log object, and a row with a null IID
        // into null. It captures its own reference to the book, so it does not depend on the local
        // variable.
        task.Reader = [book](const ISqlFields& fields) -> Ref<IInterface> {
            if (fields.IsNull(0))
                return nullptr;
            return query<IClueLine>(book->GetWorkFlowLog(fields.AsGuid(0)));
        };
        return conn->Read(task, progress.get());
    });
}
