/*
 * Writes the document made from an approved request together with its trail, a reply row and a
 * link row that lead from the request to the document. EditAndSave runs the form and calls Save
 * from the form's callback; Save in turn hands two callbacks to the document's own save. One
 * checks the request again on the connection of that save, the other writes the rows after the
 * document. Result codes pass up unchanged, so a caller can tell written, refused and failed
 * apart.
 */
#include "crm/RequestDerived.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "core/ViewWindow.h"
#include "crm/CrmLog.h"
#include "data/ApprovalProcess.h"
#include "data/FlowChoices.h"
#include "data/RaveltoRequest.h"
#include "data/SQLVoucherOP.h"
#include "data/StatusWhere.h"
#include "hosts/ColumnValues.h"

namespace {

QString DerivedDocumentPath(TRaveltoVoucher& document)
{
    return QStringLiteral("%1.items[%2]").arg(GUIDToString(document.GetTypeIID()), GUIDToString(document.GetIID()));
}

// A null result gives 0, and so does a failed query; only ok tells them apart, so callers test ok
// before they use the number.
qint64 DerivedCount(ISqlDataConn& conn, const QString& sql, bool& ok)
{
    QVariant value;
    ok = conn.QueryScalar(sql, value) == S_OK;
    return ok && !value.isNull() ? value.toLongLong() : 0;
}

} // namespace

// Loads the flow before asking it; a request without a flow counts as not approved.
bool TRequestDerived::IsApproved(TRaveltoRequest& request)
{
    request.LoadApprovalProcess();
    auto process = request.GetApprovalProcess();
    return process && process->IsApproved();
}

// Returns the statements as text and runs nothing. The id in reply becomes the IID of the first
// row and the VReplyLogIID of the second, which ties the two together. Without a connection the
// text is empty.
QString TRequestDerived::ReplyAndLinkSql(TRaveltoRequest& request, TRaveltoVoucher& document,
                                         const TRequestDerivedTexts& texts, const QUuid& reply)
{
    auto conn = request.GetDataConn();
    if (!conn)
        return QString();
    auto user = request.GetLoggedAccount();
    // Path and number are escaped because one lands in an attribute and the other in the link's
    // text; a less-than sign in a number stays a character.
    const QString link = FormatIndexed(QStringLiteral("<A href=\"zuride:%0:s\">%1:s</A>"),
                                       {DerivedDocumentPath(document).toHtmlEscaped(), document.GetSN().toHtmlEscaped()});
    // The amount goes in only where the format has a place for it.
    const auto info = [&texts](const QString& caption, const QString& number, const QString& amount) {
        // One arg call fills the markers in a single pass, so a percent marker inside a caption or
        // number is not replaced. With the default format, caption X and number 7 give "生成X  7".
        return texts.InfoFormat.contains(QLatin1String("%3")) ? texts.InfoFormat.arg(caption, number, amount)
                                                               : texts.InfoFormat.arg(caption, number);
    };
    const QString title = texts.ReplyTitle.isEmpty() ? QStringLiteral("生成") + texts.Caption : texts.ReplyTitle;
    // InfoTxt takes the plain caption and number. InfoHtml takes the escaped caption and the link,
    // which is HTML already and must not be escaped a second time.
    const TColumnValues replyRow{
        {QStringLiteral("IID"), conn->GuidToSql(reply)},
        {QStringLiteral("VIID"), conn->GuidToSql(request.GetIID())},
        {QStringLiteral("VTypeIID"), conn->GuidToSql(request.GetTypeIID())},
        {QStringLiteral("UserName"), conn->QuotedStr(user ? user->GetDisplayName() : QString())},
        {QStringLiteral("UserIID"), conn->GuidToSql(user ? user->GetIID() : QUuid())},
        {QStringLiteral("HandlingStatus"), conn->IntToSql(FlowReply::Abstain)},
        {QStringLiteral("Title"), conn->QuotedStr(title)},
        {QStringLiteral("InfoTxt"), conn->QuotedStr(info(texts.Caption, document.GetSN(), texts.AmountText))},
        {QStringLiteral("InfoHtml"),
         conn->QuotedStr(info(texts.Caption.toHtmlEscaped(), link, texts.AmountText.toHtmlEscaped()))},
        {QStringLiteral("Comments"), conn->QuotedStr(QString())}};
    // The request is the source and the document the destination. UserName is the account's
    // GetUserName here, while the reply row stores its display name.
    const TColumnValues linkRow{{QStringLiteral("IID"), conn->GuidToSql(NewGUID())},
                                {QStringLiteral("UserName"), conn->QuotedStr(user ? user->GetUserName() : QString())},
                                {QStringLiteral("UserIID"), conn->GuidToSql(user ? user->GetIID() : QUuid())},
                                {QStringLiteral("Title"), conn->QuotedStr(texts.LinkTitle)},
                                {QStringLiteral("VSourceSN"), conn->QuotedStr(request.GetSN())},
                                {QStringLiteral("VSourceIID"), conn->GuidToSql(request.GetIID())},
                                {QStringLiteral("VSourceTypeIID"), conn->GuidToSql(request.GetTypeIID())},
                                {QStringLiteral("VDestSN"), conn->QuotedStr(document.GetSN())},
                                {QStringLiteral("VDestIID"), conn->GuidToSql(document.GetIID())},
                                {QStringLiteral("VDestTypeIID"), conn->GuidToSql(document.GetTypeIID())},
                                {QStringLiteral("VReplyLogIID"), conn->GuidToSql(reply)}};
    return conn->JoinSql({InsertColumns(*conn, QStringLiteral("LVReplyLog"), replyRow),
                          InsertColumns(*conn, QStringLiteral("RWorkFlowLog"), linkRow)});
}

HResult TRequestDerived::Save(TRaveltoRequest& request, TRaveltoVoucher& document, const TRequestDerivedTexts& texts,
                              QString& refusal)
{
    refusal.clear();
    auto conn = request.GetDataConn();
    if (!conn)
        return E_FAIL;
    const QString requestIID = conn->GuidToSql(request.GetIID());
    const auto refuse = [&refusal](const QString& why) {
        refusal = why;
        return S_FALSE;
    };
    // Inside the document's save (its number, its sale place, the request
    // as its source in the user's range): the request read again before the
    // document is written, the reply, the link and the request's own
    // write-back after it.
    const auto before = [&](ISqlDataConn& c) -> HResult {
        bool ok = false;
        const qint64 live =
            DerivedCount(c, QStringLiteral("select Count(1) From %1 where IID=%2 and %3;")
                                    .arg(request.GetViewName(), requestIID, StatusWhere::Live()),
                             ok);
        if (!ok)
            return E_FAIL;
        // A failed query has already left with E_FAIL, so a count of 0 really means that no row
        // with this IID meets the live condition any more.
        if (live != 1)
            return refuse(QStringLiteral("申请 %1 已作废或已删除,%2没有生成。").arg(request.GetSN(), texts.Caption));
        const qint64 approved = DerivedCount(c,
                                             QStringLiteral("select Count(1) From CFlow where VIID=%1 and StepIID=%2;")
                                                 .arg(requestIID, c.GuidToSql(FlowStepStatus::Approved)),
                                             ok);
        if (!ok)
            return E_FAIL;
        // One approved step row is enough, so unlike the live count a higher number passes too: 0
        // refuses, 1 and 2 go on.
        if (approved < 1)
            return refuse(QStringLiteral("申请 %1 已不在审批同意状态,%2没有生成。").arg(request.GetSN(), texts.Caption));
        // Runs last, after both request checks: a count of 0 goes on, 1 refuses. Whoever sets
        // GuardSql must set GuardRefusal too, because EditAndSave shows no message for an empty
        // refusal.
        if (!texts.GuardSql.isEmpty()) {
            const qint64 taken = DerivedCount(c, texts.GuardSql, ok);
            if (!ok)
                return E_FAIL;
            if (taken > 0)
                return refuse(texts.GuardRefusal);
        }
        return S_OK;
    };
    const auto after = [&](ISqlDataConn& c) -> HResult {
        // The text is built only when this callback runs, so it holds the number and IID the
        // document has at that moment. Extra follows in the same batch, after the reply and link
        // rows.
        QStringList batch{ReplyAndLinkSql(request, document, texts, NewGUID())};
        batch += texts.Extra;
        return c.ExecuteNoRecords(c.JoinSql(batch));
    };
    // TDerivation takes the later callback before the earlier one. Both capture locals of this
    // method by reference, so they are valid only while this call runs.
    return document.GetSQLVoucherOP().Save(false, TDerivation{request.SelfRef(), after, before});
}

HResult TRequestDerived::EditAndSave(TRaveltoRequest& request, TRaveltoVoucher& document, INewOneAble& newOne,
                                     const std::function<HResult(TRequestDerivedTexts&)>& prepare)
{
    const int saved = newOne.EditNew([&]() -> HResult {
        TRequestDerivedTexts texts;
        // Any answer of prepare but S_OK ends the attempt before anything is written and goes back
        // to the form as it is.
        if (const HResult ready = prepare(texts); ready != S_OK)
            return ready;
        QString refusal;
        const HResult r = Save(request, document, texts, refusal);
        // A refusal of the save itself (a number, a sale place, a stale
        // request) was told by the save.
        if (r == S_FALSE && !refusal.isEmpty())
            ProgramMessageBox(refusal, QStringLiteral("中断处理"), MsgBox::IconStop);
        return r;
    });
    // S_FALSE stops here as well as E_FAIL, so only a written document is added to the window.
    if (saved != S_OK)
        return saved;
    auto book = query<IOrvikAccountBookElement>(request.GetAccountBook());
    auto window = query<IViewWindow>(book ? book->GetLoginWindow() : nullptr);
    // The document is already saved, so a missing book, login window or current view only skips
    // the display and the result stays S_OK.
    if (auto route = window ? window->GetCurrent() : nullptr)
        route->Add(document.SelfRef());
    return S_OK;
}
