/*
 * Keeps an expense request's fee lines as XML beside the totals derived from them, draws its card
 * and turns it into a fund voucher. TakeFeeSet is the step that writes the XML and totals
 * together, and LoadFeeSet rebuilds the lines from that XML whenever the card or the totals need
 * them. Once the flow has approved the request, the card's buttons carry command names that
 * GetActionEvent turns into a call of PayOut, which prepares the voucher and hands it to
 * TRequestDerived::EditAndSave. The list-row class adds its columns over the same record, and a
 * static object at the end registers the kind.
 */
#include "crm/FeesRequestElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/FmFeesRequest.h"
#include "crm/RequestDerived.h"
#include "data/LinkManInterfaces.h"
#include "data/SQLVoucherOP.h"
#include "hosts/ColumnValues.h"
#include "hosts/HostCard.h"
#include "product/RequestKindTables.h"
#include "product/TavAccountBookElement.h"
#include "sales/CommJournalAccountElement.h"
#include "sales/HostJournalAccountElement.h"
#include "crm/RequestKinds.h"
#include "hosts/KindRegistration.h"

const QUuid TFeesRequestElement::TypeIID = TavKinds::FeesRequest;
const QUuid TFeesRequestElement::FlowRightIID{QStringLiteral("{273A0B96-E6EB-443B-B1C3-9C5910563B20}")};
const QStringList TFeesRequestElement::Catalogs{QStringLiteral("差旅费"), QStringLiteral("招待费"),
                                                QStringLiteral("办公费"), QStringLiteral("其他费用")};

QString TFeesRequestElement::GetHint()
{
    // The three values go in with one arg call, which replaces the markers in a single pass, so a
    // percent sign inside a name or fee type is not taken for a marker.
    return QStringLiteral("金额:%1\r\n申请人:%2\r\n%3").arg(FormatMoneyShort(record_.FeeAmount), record_.EmployeeName, GetReqTitle());
}

QString TFeesRequestElement::GetReqTitle()
{
    return QStringLiteral("%1 %2").arg(QStringLiteral("费用报销"), record_.Catalog);
}

void TFeesRequestElement::FillFromPlan(const TPlanRequestFields& fields)
{
    // These four fields are all a plan supplies. Fee type, fee lines and totals keep the values
    // they had, and since no totals are touched here they still agree with FeeSetXML.
    record_.SalePlace_IID = fields.SalePlace_IID;
    record_.Employee_IID = fields.Employee_IID;
    record_.EmployeeName = fields.EmployeeName;
    record_.FeeDesc = fields.FeeDesc;
}

void TFeesRequestElement::CopyFrom(TFeesRequestElement& other)
{
    other.Assign(*this);
    // The whole record is copied last, so it ends equal to the source's whatever Assign did
    // before. FeeSetXML travels with its summary, amount and counts, which must not be copied
    // apart from each other.
    record_ = other.record_;
}

Ref<IFeeSet> TFeesRequestElement::LoadFeeSet()
{
    // The account book does the parsing, so a request without one gets null here. Nothing is
    // cached: a change made to the returned set reaches the record only when the set is passed to
    // TakeFeeSet.
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    Ref<IFeeSet> set;
    if (book)
        book->GetFeeSetFromXml(record_.FeeSetXML, set);
    return set;
}

void TFeesRequestElement::TakeFeeSet(const Ref<IFeeSet>& set)
{
    auto& r = record_;
    // Everything is cleared before the first check, so an early return leaves no totals of an
    // older set behind. A null set therefore empties the fee part of the record.
    r.FeeSetXML.clear();
    r.FeeSetSummary.clear();
    r.FeeAmount = Currency();
    r.FeeCount = 0;
    r.FeeLineCnt = 0;
    auto xml = query<IXmlRowSetText>(set);
    if (!xml)
        return;
    r.FeeSetXML = xml->GetXmlText();
    // The totals are taken from the stored text rather than from the caller's set, so they
    // describe exactly the lines that were kept. This needs the account book to be set already:
    // without it the XML is stored but amount and counts stay zero.
    auto stored = LoadFeeSet();
    if (!stored)
        return;
    r.FeeAmount = stored->GetTotalAmount().Rounded(4);
    r.FeeCount = stored->GetTotalNumber();
    r.FeeLineCnt = stored->GetRowCount();
    if (auto text = query<ITextAble>(stored))
        text->GetText(nullptr, r.FeeSetSummary);
}

namespace {

// The counterpart, number, date and expense side of a voucher paid out from `request`.
template <class TVoucher>
void PrepareFeesPayOut(TVoucher& voucher, TFeesRequestElement& request)
{
    voucher.SetSN(request.GetSN());
    voucher.Prem().VrDate = request.GetVrDate();
    auto& v = voucher.Record();
    v.VPreReceiveIID = QUuid();
    // Id, type and name describe one counterpart and have to change together. The type says how
    // the id is to be read: the applicant is entered as a link man.
    v.Organ_IID = request.Record().Employee_IID;
    v.OrganType = OrganTypeCode::LinkMan;
    v.OrganName = request.Record().EmployeeName;
    voucher.SetExpenseHeadingsOnly(true);
}

} // namespace

QString TFeesRequestElement::GetInsertSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    // The request row and its log row are joined into one text so that they are sent together.
    // Joining is done by the connection, which is why no connection means an empty statement.
    return conn->JoinSql({TTableDocument::GetInsertSql(), WriteReqLog()});
}

Ref<IInterface> TFeesRequestElement::GetEditor()
{
    return (new TFmFeesRequest(nullptr))->EditUI();
}

QString TFeesRequestElement::GetApprovalCaption()
{
    return Guarded(lcCrm(), QString(), [&]() -> QString {
        const QString head = ApprovalCaptionHead();
        auto process = GetApprovalProcess();
        // Three outcomes: without a flow the plain word follows the head, with a flow not yet
        // approved the head stands alone, and after approval the two buttons appear.
        if (!process)
            return QStringLiteral("%1 %2 ").arg(head, QStringLiteral("报销支付"));
        if (!process->IsApproved())
            return QStringLiteral("%1  ").arg(head);
        return QStringLiteral("%1 %2 %3")
            .arg(head, CrmSelfButton(QStringLiteral("newCommJournalAccount"), QStringLiteral("报销支付[一般凭证]...")),
                 CrmSelfButton(QStringLiteral("newHostJournalAccount"), QStringLiteral("报销支付[主机凭证]...")));
    });
}

Ref<IInterface> TFeesRequestElement::GetActionEvent(const QString& command)
{
    const bool comm = command.compare(QLatin1String("newCommJournalAccount"), Qt::CaseInsensitive) == 0;
    if (comm || command.compare(QLatin1String("newHostJournalAccount"), Qt::CaseInsensitive) == 0) {
        const QUuid kind = comm ? TavKinds::CommJournalAccount : TavKinds::HostJournalAccount;
        // The command captures just the kind and finds the request through the reference it is
        // handed when it runs, so it holds no bare pointer to this object. PayOut's result goes on
        // to MenuActionDone even when the user declined.
        return NewSelfCommand(SelfRef(), [kind](const Ref<IInterface>& self) {
            // The page that shows the request is told after a payout.
            if (auto* request = dynamic_cast<TFeesRequestElement*>(self.get()))
                request->MenuActionDone(nullptr, request->PayOut(kind));
        });
    }
    return TPlaceRequest::GetActionEvent(command);
}

int TFeesRequestElement::CountPayOuts()
{
    auto conn = GetDataConn();
    if (!conn)
        return -1;
    // Each row naming this request as its source counts as one payout. Unreadable is kept apart
    // from zero because PayOut goes on without a question only at zero.
    const QVariant n = conn->QueryValue(QStringLiteral("select Count(1) From RWorkFlowLog where VSourceIID=%1;")
                                            .arg(conn->GuidToSql(GetIID())));
    return n.isNull() ? -1 : n.toInt();
}

int TFeesRequestElement::PayOut(const QUuid& kind)
{
    return Guarded<int>(lcCrm(), E_FAIL, [&]() -> int {
        const bool comm = kind == TavKinds::CommJournalAccount;
        const QString caption = comm ? QStringLiteral("一般资金凭证") : QStringLiteral("主机资金凭证");
        // A request paid out before makes a further voucher only when the user says so.
        if (const int paid = CountPayOuts(); paid != 0) {
            // With 0 this block is skipped, with 2 the question names the two earlier payouts, and
            // with -1 it says that the record could not be read. An unknown count thus still
            // leaves the decision to the user.
            const QString text = paid > 0 ? QStringLiteral("报销申请 %1 已经支付过 %2 次,是否再生成一张%3?").arg(GetSN()).arg(paid).arg(caption)
                                          : QStringLiteral("无法读取报销申请 %1 的支付记录,是否仍生成%2?").arg(GetSN(), caption);
            if (ProgramMessageBox(text, GetTypeName(), MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
                return S_FALSE;
        }
        auto made = TTavVoucherClasses::NewRowElement(kind);
        auto voucher = std::dynamic_pointer_cast<TRaveltoVoucher>(made);
        // Null when no class is supplied for the kind or the object made is not a fund voucher.
        // The user is told and S_FALSE is returned, which keeps this apart from the E_FAIL of the
        // guard.
        if (!voucher) {
            ProgramMessageBox(QStringLiteral("%1尚未提供,不能从报销申请生成。").arg(caption), GetTypeName(), MsgBox::IconInformation);
            return S_FALSE;
        }
        voucher->SetAccountBook(GetAccountBook());
        // The voucher has its identity before its form opens: a form takes a
        // voucher without one for a blank new one and would draw its own
        // number and date over the fee request's.
        voucher->InitNew();
        voucher->SetIID(::NewGUID());
        Currency amount;
        if (auto* c = dynamic_cast<TCommJournalAccountElement*>(voucher.get()))
            PrepareFeesPayOut(*c, *this);
        else if (auto* h = dynamic_cast<THostJournalAccountElement*>(voucher.get()))
            PrepareFeesPayOut(*h, *this);
        auto newOne = query<INewOneAble>(made);
        if (!newOne)
            return S_FALSE;
        // The callback captures local variables by reference, so it has to run before EditAndSave
        // returns.
        return TRequestDerived::EditAndSave(*this, *voucher, *newOne, [&](TRequestDerivedTexts& texts) {
            // What the form holds: the amount, and the remarks it wrote.
            if (auto* c = dynamic_cast<TCommJournalAccountElement*>(voucher.get()))
                amount = c->Record().Amount;
            else if (auto* h = dynamic_cast<THostJournalAccountElement*>(voucher.get()))
                amount = h->Record().Amount;
            // The origin is appended, not assigned, so remarks entered in the form are kept.
            voucher->Prem().Comments += QStringLiteral("该支付由报销申请 %1 而来").arg(GetSN());
            texts.Caption = caption;
            // Gives "报销支出生成一般资金凭证" for the general voucher and "报销生成主机资金凭证" for the host voucher.
            texts.ReplyTitle = (comm ? QStringLiteral("报销支出生成") : QStringLiteral("报销生成")) + caption;
            texts.InfoFormat = QStringLiteral("报销支出 %3 生成%1  %2  ");
            texts.AmountText = FormatMoneyShort(amount);
            texts.LinkTitle = comm ? QStringLiteral("报销支出") : QStringLiteral("生成单据");
            return S_OK;
        });
    });
}

QStringList TFeesRequestElement::CardValues()
{
    QString status, table;
    GetStatusHtml(status);
    if (auto html = query<IHtmlAble>(LoadFeeSet()))
        html->GetHtml(nullptr, table);
    // The position in this list is the number the card template uses, from 0 for the number to 8
    // for the status. Inserting an entry shifts the numbers in GetViewData as well.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            PlaceAndApplicantHtml(),
            record_.Catalog,
            record_.FeeDesc,
            GetApprovalCaption(),
            table,
            status};
}

void TFeesRequestElement::GetViewData(QVariant& data)
{
    data = Guarded(lcCrm(), QString(), [this] {
        // Positions 3, 6, 7 and 8 are the entries that already hold HTML: place and applicant,
        // approval caption, fee table and status. The inline layout uses the same numbering as
        // CardValues.
        const QString card = FillHostCard(QStringLiteral("FeesRequest.htm"), CardValues(), {3, 6, 7, 8},
                                          QStringLiteral("<h3>费用报销申请 %0:s</h3><p>%1:s %3:s</p><p>报销类型 %4:s</p>"
                                                         "<p>报销事项 %5:s</p><p>%6:s</p>%7:s<p>%2:s</p><p>%8:s</p>"));
        return card + GetAttachmentsHtml() + GetApprovalHtml() + GetVReplyHtml();
    });
}

// ---- List rows ----------------------------------------------------------------------

QString TAdvFeesRequestElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据号",   "申请状态", "部门网点", "报销申请人", "报销类型", "费用描述",
                                           "费用金额", "票据张数", "费用行数", "日期",       "备注"};
    // The captions are UTF-8 bytes and need fromUtf8. The bound 11 must stay equal to the array's
    // length, to GetOwnColumnCount and to the cases of GetOwnColumnValue.
    return column >= 0 && column < 11 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvFeesRequestElement::GetOwnColumnValue(int column)
{
    auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return ApprovalStateText();
    case 2: return SalePlaceCaption();
    case 3: return ApplicantCaption();
    case 4: return r.Catalog;
    case 5: return r.FeeDesc;
    // Currency is not a type QVariant has a constructor for, so it is wrapped with fromValue.
    case 6: return QVariant::fromValue(r.FeeAmount);
    case 7: return r.FeeCount;
    case 8: return r.FeeLineCnt;
    case 9: return GetVrDate();
    case 10: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvFeesRequestElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 6: return CellBit::Money;
    case 7:
    case 8: return CellBit::Number;
    case 9: return CellBit::DateTime;
    // Columns inside 0 to 10 without a case of their own are text, such as 4, while -1 or 11 gives
    // no flags at all.
    default: return column >= 0 && column < 11 ? CellBit::Text : 0u;
    }
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration feesRequestClasses(TKindClassSet::Requests, [] {
    // Nothing calls this by name: the namespace-scope object hands the function over during static
    // initialisation, so removing the object would leave the kind unregistered.
    RegisterKind<TAdvFeesRequestElement, TFeesRequestConvert, TFeesRequestManager>(TavKinds::FeesRequest, 25, "TFeesRequestManager");
});
