/*
 * Carries the general request from its data row to its statements, card, command and list cells.
 * The card is built from CardValues, whose approval entry gains a button once the approval process
 * is approved. That button sends "newFeesRequest", which GetActionEvent turns into a command
 * running CreateFeesRequest on the same request. The fee request is filled from record_ and then
 * handed to TRequestDerived::EditAndSave. TAdvCommRequestElement shows the same record as nine
 * columns, and the static object at the end registers the classes.
 */
#include "crm/CommRequestElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/FeesRequestElement.h"
#include "crm/FmCommRequest.h"
#include "crm/RequestDerived.h"
#include "data/SQLVoucherOP.h"
#include "hosts/ColumnValues.h"
#include "hosts/HostCard.h"
#include "product/RequestKindTables.h"
#include "product/TavVoucherKinds.h"
#include "crm/RequestKinds.h"
#include "hosts/KindRegistration.h"

const QUuid TCommRequestElement::TypeIID = TavKinds::CommRequest;
const QUuid TCommRequestElement::FlowRightIID{QStringLiteral("{1245C3A6-E280-48BC-845B-DE5DC2F3F44A}")};
const QStringList TCommRequestElement::Catalogs{QStringLiteral("出差"), QStringLiteral("派车"), QStringLiteral("请假"),
                                                QStringLiteral("加班"), QStringLiteral("拖车"), QStringLiteral("其他")};

QString TCommRequestElement::GetHint()
{
    // The two-argument arg() replaces both places in one pass, so a "%2" typed in the applicant's
    // name is shown as typed and not replaced by the title.
    return QStringLiteral("申请人:%1\r\n%2").arg(record_.EmployeeName, record_.ReqTitle);
}

void TCommRequestElement::FillFromPlan(const TPlanRequestFields& fields)
{
    // These six fields are the ones taken from the plan; the request's number, date and remarks
    // are not touched here.
    record_.SalePlace_IID = fields.SalePlace_IID;
    record_.Employee_IID = fields.Employee_IID;
    record_.EmployeeName = fields.EmployeeName;
    record_.Catalog = fields.Catalog;
    record_.ReqTitle = fields.ReqTitle;
    record_.ReqDesc = fields.ReqDesc;
}

void TCommRequestElement::CopyFrom(TCommRequestElement& other)
{
    other.Assign(*this);
    record_ = other.record_;
}

QString TCommRequestElement::GetInsertSql()
{
    auto conn = GetDataConn();
    // Without a connection the whole statement is empty, so the log row is not built without its
    // request. Otherwise the request's insert comes first and its log row second, joined as one
    // text.
    if (!conn)
        return QString();
    return conn->JoinSql({TTableDocument::GetInsertSql(), WriteReqLog()});
}

Ref<IInterface> TCommRequestElement::GetEditor()
{
    return (new TFmCommRequest(nullptr))->EditUI();
}

QString TCommRequestElement::GetApprovalCaption()
{
    return Guarded(lcCrm(), QString(), [&] {
        // An exception anywhere in here gives an empty caption instead of breaking the card. With
        // no approval process, or one not yet approved, the button is empty and the head stands
        // alone.
        const QString head = ApprovalCaptionHead();
        auto process = GetApprovalProcess();
        const QString button = process && process->IsApproved()
                                   ? CrmSelfButton(QStringLiteral("newFeesRequest"), QStringLiteral("费用报销申请..."))
                                   : QString();
        return QStringLiteral("%1 %2").arg(head, button);
    });
}

Ref<IInterface> TCommRequestElement::GetActionEvent(const QString& command)
{
    // The name must match the one the card's button sends, in any letter case. The handler
    // captures nothing and gets the request back through the reference passed in, so it does not
    // depend on a raw this pointer. MenuActionDone receives whatever CreateFeesRequest returns,
    // S_FALSE and E_FAIL included.
    if (command.compare(QLatin1String("newFeesRequest"), Qt::CaseInsensitive) == 0)
        return NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            // The page that shows the request is told after the fee request is made.
            if (auto* request = dynamic_cast<TCommRequestElement*>(self.get()))
                request->MenuActionDone(nullptr, request->CreateFeesRequest());
        });
    return TPlaceRequest::GetActionEvent(command);
}

int TCommRequestElement::CreateFeesRequest()
{
    return Guarded<int>(lcCrm(), E_FAIL, [&]() -> int {
        // The element comes from the class registered for the kind. The cast gives null when there
        // is none or it is of another class; the user is then told and S_FALSE is returned. An
        // exception in the body gives E_FAIL.
        auto made = std::dynamic_pointer_cast<TFeesRequestElement>(TTavVoucherClasses::NewRowElement(TavKinds::FeesRequest));
        if (!made) {
            ProgramMessageBox(QStringLiteral("费用报销申请尚未提供,不能从一般事项申请生成。"), GetTypeName(), MsgBox::IconInformation);
            return S_FALSE;
        }
        // The number, date, place, applicant and description are set before EditAndSave is called,
        // so they are already in the fee request when it gets there.
        made->SetAccountBook(GetAccountBook());
        made->SetSN(GetSN());
        made->Prem().VrDate = GetVrDate();
        auto& fee = made->Record();
        fee.SalePlace_IID = record_.SalePlace_IID;
        fee.Employee_IID = record_.Employee_IID;
        fee.EmployeeName = record_.EmployeeName;
        fee.FeeDesc = record_.ReqDesc;
        auto newOne = query<INewOneAble>(std::static_pointer_cast<IInterface>(made));
        if (!newOne)
            return S_FALSE;
        return TRequestDerived::EditAndSave(*this, *made, *newOne, [&](TRequestDerivedTexts& texts) {
            // After the remarks the form wrote.
            made->Prem().Comments += QStringLiteral("该报销由申请 %1 而来").arg(GetSN());
            texts.Caption = QStringLiteral("费用报销申请");
            texts.InfoFormat = QStringLiteral("生成%1  %2  ");
            return S_OK;
        });
    });
}

QStringList TCommRequestElement::CardValues()
{
    // The order is fixed by the card: entry 0 fills %0:s and entry 8 fills %8:s. The set {3, 6, 8}
    // in GetViewData picks out the applicant, approval and status entries by position, so
    // inserting or moving a value means changing the template and that set too.
    QString status;
    GetStatusHtml(status);
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            PlaceAndApplicantHtml(),
            record_.Catalog,
            record_.ReqTitle,
            GetApprovalCaption(),
            record_.ReqDesc,
            status};
}

void TCommRequestElement::GetViewData(QVariant& data)
{
    data = Guarded(lcCrm(), QString(), [this] {
        const QString card = FillHostCard(QStringLiteral("CommRequest.htm"), CardValues(), {3, 6, 8},
                                          QStringLiteral("<h3>一般事项申请 %0:s</h3><p>%1:s %3:s</p><p>申请类型 %4:s</p>"
                                                         "<p>申请标题 %5:s</p><p>%6:s</p><p>申请描述 %7:s</p>"
                                                         "<p>%2:s</p><p>%8:s</p>"));
        return card + GetAttachmentsHtml() + GetApprovalHtml();
    });
}

// ---- List rows ----------------------------------------------------------------------

QString TAdvCommRequestElement::GetOwnColumnCaption(int column)
{
    // The index is the column number, so this order must match the cases of GetOwnColumnValue and
    // the count of nine in the header.
    static const char* const captions[] = {"单据号", "申请状态", "申请类型", "部门网点", "申请人",
                                           "申请标题", "申请内容", "日期", "备注"};
    return column >= 0 && column < 9 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvCommRequestElement::GetOwnColumnValue(int column)
{
    auto& r = Record();
    switch (column) {
    case 0: return GetSN();
    case 1: return ApprovalStateText();
    case 2: return r.Catalog;
    case 3: return SalePlaceCaption();
    case 4: return ApplicantCaption();
    case 5: return r.ReqTitle;
    case 6: return r.ReqDesc;
    case 7: return GetVrDate();
    case 8: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvCommRequestElement::GetOwnColumnFlags(int column)
{
    // Column 7 is tested first because its value is a date and not text. So 7 gives DateTime, 0 to
    // 6 and 8 give Text, and 9 or -1 gives no flag.
    return column == 7 ? CellBit::DateTime : column >= 0 && column < 9 ? CellBit::Text : 0u;
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration commRequestClasses(TKindClassSet::Requests, [] {
    RegisterKind<TAdvCommRequestElement, TCommRequestConvert, TCommRequestManager>(TavKinds::CommRequest, 24, "TCommRequestManager");
});
