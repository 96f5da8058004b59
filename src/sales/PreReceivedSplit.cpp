/*
 * Turns part of a pre-received document into a new document of one of four kinds. Run has Prepare
 * make and fill the document, opens its form, and calls Save from there. Save stores the document
 * and, through a callback in the same transaction, lowers what is left of the source and writes
 * the workflow link. A refused amount comes back as S_FALSE with a text, which Run shows.
 */
#include "sales/PreReceivedSplit.h"

#include "core/Guid.h"
#include "core/History.h"
#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/RaveltoVoucher.h"
#include "data/SQLVoucherOP.h"
#include "hosts/ColumnValues.h"
#include "product/MoneyInInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/JournalAccountVoucher.h"
#include "sales/PreReceivedElement.h"
#include "sales/PreReceivedLog.h"
#include "sales/PreReceivedRemainSql.h"

namespace {

bool IsFundVoucherKind(const QUuid& kind)
{
    return kind == TavKinds::HostJournalAccount || kind == TavKinds::CommJournalAccount;
}

// The expense-heading flag of a fund voucher.
void OfferExpenseHeadingsOnly(const Ref<IInterface>& document)
{
    auto* raw = document.get();
    // The flag is set on the concrete classes, two separate template instances, so each cast is
    // tried in turn; a document of another class is left as it is.
    if (auto* host = dynamic_cast<TJournalAccountVoucher<TTavHostVoucher, TTavDataView::HostJournalAccount, &JournalKindTables::HostJournalAccount>*>(raw))
        host->SetExpenseHeadingsOnly(true);
    else if (auto* comm = dynamic_cast<TJournalAccountVoucher<TTavVoucher, TTavDataView::CommJournalAccount, &JournalKindTables::CommJournalAccount>*>(raw))
        comm->SetExpenseHeadingsOnly(true);
}

void RefuseSplit(const QString& text, const QString& caption)
{
    ProgramMessageBox(text, caption, MsgBox::IconStop);
}

} // namespace

// An empty name marks a kind that cannot be split into; Prepare and Save both use it as their gate
// before doing anything else.
QString TPreReceivedSplit::TargetView(const QUuid& kind)
{
    if (kind == TavKinds::HostReceiveMoney)
        return QStringLiteral("V_HostReceiveMoney");
    if (kind == TavKinds::HostLeasingReceived)
        return QStringLiteral("V_HostLeasingReceived");
    if (kind == TavKinds::HostJournalAccount)
        return QStringLiteral("V_HostJournalAccount");
    if (kind == TavKinds::CommJournalAccount)
        return QStringLiteral("V_CommJournalAccount");
    return QString();
}

QString TPreReceivedSplit::TargetCaption(const QUuid& kind)
{
    if (kind == TavKinds::HostReceiveMoney)
        return QStringLiteral("主机收款单");
    if (kind == TavKinds::HostLeasingReceived)
        return QStringLiteral("代垫还款单");
    if (kind == TavKinds::HostJournalAccount)
        return QStringLiteral("主机资金凭证");
    if (kind == TavKinds::CommJournalAccount)
        return QStringLiteral("一般资金凭证");
    return QString();
}

// Finds the column by name in the document's own field list and sets it by position. With a list
// "IID,SN,VrDate", the name "sn" matches at index 1. The result is false when the kind has no such
// column, which lets Prepare offer one set of values to kinds with different columns.
bool TPreReceivedSplit::SetField(TRaveltoVoucher& document, const QString& name, const QVariant& value)
{
    const QStringList fields = document.GetFieldList().split(QLatin1Char(','));
    // The search starts at 1, so the first column of the list can never be overwritten by a copied
    // value.
    for (int i = 1; i < fields.size(); ++i)
        if (fields[i].trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            document.SetFieldFromRow(i, value);
            return true;
        }
    return false;
}

// Makes the new document in memory only; nothing is stored until Save. Returns null for a kind
// without a target view, or when the class created for it is not a TRaveltoVoucher.
Ref<IInterface> TPreReceivedSplit::Prepare(TPreReceivedElement& source, const QUuid& kind)
{
    if (TargetView(kind).isEmpty())
        return nullptr;
    auto document = TTavVoucherClasses::NewRowElement(kind);
    auto voucher = std::dynamic_pointer_cast<TRaveltoVoucher>(document);
    if (!voucher)
        return nullptr;
    voucher->SetAccountBook(source.GetAccountBook());
    // The defaults must be set before the copying below, otherwise they would replace the values
    // taken from the source.
    voucher->InitNew();
    const auto& r = source.Record();
    const QList<QPair<QString, QVariant>> common{{QStringLiteral("SN"), source.GetSN()},
                                                 {QStringLiteral("VrDate"), source.GetVrDate()},
                                                 {QStringLiteral("VPreReceiveIID"), source.GetIID()},
                                                 {QStringLiteral("BankdraftSN"), r.BankdraftSN},
                                                 {QStringLiteral("PayStyle"), r.PayStyle},
                                                 {QStringLiteral("PayStyleEx"), r.PayStyleEx},
                                                 {QStringLiteral("AcceptDateFrom"), r.AcceptDateFrom},
                                                 {QStringLiteral("AcceptDateToo"), r.AcceptDateToo},
                                                 {QStringLiteral("CapitalAccount_IID"), r.CapitalAccount_IID}};
    for (const auto& [name, value] : common)
        SetField(*voucher, name, value);
    // Fund vouchers are finished here: they take the common fields but neither customer nor sale
    // place.
    if (IsFundVoucherKind(kind)) {
        OfferExpenseHeadingsOnly(document);
        return document;
    }
    // A document that can prepare itself gets the source's values as one draft, including customer
    // and sale place, and applies them its own way. The SetField calls after this block serve
    // documents without that interface.
    if (auto preparable = query<IPreparableMoneyIn>(document)) {
        TMoneyInDraft draft;
        draft.SN = source.GetSN();
        draft.VrDate = source.GetVrDate();
        draft.VPreReceiveIID = source.GetIID();
        draft.Cust_IID = r.Cust_IID;
        draft.SalePlace_IID = r.SalePlace_IID;
        draft.BankdraftSN = r.BankdraftSN;
        draft.PayStyle = r.PayStyle;
        draft.PayStyleEx = r.PayStyleEx;
        draft.AcceptDateFrom = r.AcceptDateFrom;
        draft.AcceptDateToo = r.AcceptDateToo;
        draft.CapitalAccount_IID = r.CapitalAccount_IID;
        // The money source and its bank are passed on only to host receipts, here and in the
        // fallback below.
        if (kind == TavKinds::HostReceiveMoney) {
            draft.MoneySource = r.MoneySource;
            draft.BankName = r.BankName;
        }
        preparable->PrepareFrom(draft);
        return document;
    }
    SetField(*voucher, QStringLiteral("Cust_IID"), r.Cust_IID);
    SetField(*voucher, QStringLiteral("SalePlace_IID"), r.SalePlace_IID);
    if (kind == TavKinds::HostReceiveMoney) {
        SetField(*voucher, QStringLiteral("MoneySource"), r.MoneySource);
        SetField(*voucher, QStringLiteral("BankName"), r.BankName);
    }
    return document;
}

// Returns S_OK once document, lowered remainder and link are stored. S_FALSE with a text in
// refusal means the amount was not accepted; other results come from the save itself and leave
// refusal empty.
HResult TPreReceivedSplit::Save(TPreReceivedElement& source, TRaveltoVoucher& document, QString& refusal)
{
    refusal.clear();
    auto conn = source.GetDataConn();
    const QString view = TargetView(document.GetTypeIID());
    if (!conn || view.isEmpty())
        return E_FAIL;
    // The link stays whatever the form did with the copied fields.
    SetField(document, QStringLiteral("VPreReceiveIID"), source.GetIID());
    // Kept so that a failed save can put the comments back. The form stays open for another try,
    // and each try would otherwise add the sentence about the source once more.
    const QString comments = document.Prem().Comments;
    document.Prem().Comments += QStringLiteral("该收款单由预收单 %1 生成").arg(source.GetSN());
    Currency amount, remain;
    bool refused = false;
    // The document is saved through its own checked path (its number, its
    // sale place) with the pre-received money as its source (still live, in
    // the user's range); what is left is lowered and the link written in the
    // same transaction.
    const auto after = [&](ISqlDataConn& c) -> HResult {
        // The amount is read back from the row just stored, so what is taken from the source is
        // what the document really holds, not what memory says.
        QVariant stored;
        if (c.QueryScalar(QStringLiteral("select Amount From %1 where IID=%2;").arg(view, c.GuidToSql(document.GetIID())), stored)
                != S_OK
            || stored.isNull())
            return E_FAIL;
        amount = FieldValue::ToCurrency(stored);
        // A negative amount has to be stopped before the decrement: with 100 left, -50 would pass
        // the test for cover and raise the remainder to 150.
        if (amount <= Currency()) {
            refused = true;
            return S_FALSE;
        }
        int rows = 0;
        if (c.ExecuteNoRecords(TPreReceivedRemainSql::DecrementSql(c, source.GetIID(), amount), &rows) != S_OK)
            return E_FAIL;
        // No row changed means the source no longer covers the amount or is neither posted nor
        // rechecked. The flag tells this refusal apart from an S_FALSE of the save itself.
        if (rows != 1) {
            refused = true;
            return S_FALSE;
        }
        auto account = source.GetLoggedAccount();
        // The link names both ends by number, id and kind. Without a logged-in account it is still
        // written, with an empty user name and a null user id.
        const TColumnValues link{{QStringLiteral("IID"), c.GuidToSql(NewGUID())},
                                 {QStringLiteral("UserName"), c.QuotedStr(account ? account->GetUserName() : QString())},
                                 {QStringLiteral("UserIID"), c.GuidToSql(account ? account->GetIID() : QUuid())},
                                 {QStringLiteral("Title"), c.QuotedStr(QStringLiteral("生成单据"))},
                                 {QStringLiteral("VSourceSN"), c.QuotedStr(source.GetSN())},
                                 {QStringLiteral("VSourceIID"), c.GuidToSql(source.GetIID())},
                                 {QStringLiteral("VSourceTypeIID"), c.GuidToSql(TPreReceivedElement::TypeIID)},
                                 {QStringLiteral("VDestSN"), c.QuotedStr(document.GetSN())},
                                 {QStringLiteral("VDestIID"), c.GuidToSql(document.GetIID())},
                                 {QStringLiteral("VDestTypeIID"), c.GuidToSql(document.GetTypeIID())},
                                 {QStringLiteral("VReplyLogIID"), c.GuidToSql(QUuid())}};
        return c.ExecuteNoRecords(InsertColumns(c, QStringLiteral("RWorkFlowLog"), link));
    };
    const HResult r = document.GetSQLVoucherOP().Save(false, TDerivation{.source = source.SelfRef(), .after = after});
    if (r == S_OK) {
        // The decrement changed only the stored row, so the source in memory is asked to catch up
        // with it.
        if (auto sync = query<ISynchronizationAble>(source.SelfRef()))
            sync->Synchronize(0, nullptr);
        return S_OK;
    }
    document.Prem().Comments = comments;
    // Refused by the save itself (a stale source, a sale place, a number): the user was told.
    if (!refused)
        return r;
    // Picks the text by cause: an amount not above zero, then too little left, for example 200
    // left against 300 asked, and last a source whose remainder can no longer be read.
    if (amount <= Currency())
        refusal = QStringLiteral("从预收款生成的%1金额必须大于零。").arg(document.GetTypeName());
    else if (source.ReadRemain(remain) == S_OK)
        refusal = QStringLiteral("预收款%1的现余金额%2不足以支付%3,%4没有保存。")
                      .arg(source.GetSN(), FormatMoneyShort(remain), FormatMoneyShort(amount), document.GetTypeName());
    else
        refusal = QStringLiteral("预收款%1已不能分解,%2没有保存。").arg(source.GetSN(), document.GetTypeName());
    return S_FALSE;
}

HResult TPreReceivedSplit::Run(TPreReceivedElement& source, const QUuid& kind)
{
    return Guarded<HResult>(lcPreReceived(), E_FAIL, [&]() -> HResult {
        auto document = Prepare(source, kind);
        auto voucher = std::dynamic_pointer_cast<TRaveltoVoucher>(document);
        // Prepare gave nothing usable, so the user is told which kind cannot be made before a form
        // opens.
        if (!voucher) {
            RefuseSplit(QStringLiteral("%1还不在本程序中,不能从预收款生成。").arg(TargetCaption(kind)),
                   source.GetTypeName());
            return S_FALSE;
        }
        auto newOne = query<INewOneAble>(document);
        if (!newOne)
            return S_FALSE;
        // Saved from its form, which a failed save keeps open with the reason.
        const HResult saved = newOne->EditNew([&]() -> HResult {
            QString refusal;
            // Save is called again for each try from the form. Only a refusal with a text is shown
            // here, because the save has already reported its own refusals.
            const HResult r = Save(source, *voucher, refusal);
            if (r == S_FALSE && !refusal.isEmpty())
                RefuseSplit(refusal, source.GetTypeName());
            return r;
        });
        if (saved != S_OK)
            return saved;
        // With the split stored, the new document is added to the route of the current window. A
        // missing book, window or route skips this step without changing the result.
        auto book = query<IOrvikAccountBookElement>(source.GetAccountBook());
        auto window = query<IViewWindow>(book ? book->GetLoginWindow() : nullptr);
        if (auto route = window ? window->GetCurrent() : nullptr)
            route->Add(document);
        return S_OK;
    });
}
