/*
 * Answers what a request's place, applicant, approval state and flow rights are, and keeps the
 * looked-up objects and the state word in the request itself. A single request fills these on
 * first use; a list calls ReadForRows first, which fills places and state words for many rows
 * together. The stateRead_ flag decides whether the state word is loaded again, and
 * ApprovalCaptionHead clears it.
 */
#include "crm/PlaceRequest.h"

#include "core/Program.h"
#include "core/RowColumns.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "data/ApprovalProcess.h"
#include "data/DBVoucher.h"
#include "hosts/LookedUpElement.h"
#include "product/OrganInterfaces.h"
#include "data/LinkManInterfaces.h"

Ref<IInterface> TPlaceRequest::GetSalePlace()
{
    return CrmLookup(GetAccountBook(), salePlace_, PlaceIID(), 1);
}

Ref<IInterface> TPlaceRequest::GetApplicant()
{
    return CrmLookup(GetAccountBook(), applicant_, ApplicantIID(), 0);
}

QString TPlaceRequest::SalePlaceCaption()
{
    auto place = query<IElement>(GetSalePlace());
    return place ? place->GetCaption() : QString();
}

QString TPlaceRequest::ApplicantCaption()
{
    auto man = query<IElement>(GetApplicant());
    return man ? man->GetCaption() : ApplicantName();
}

// Both values go in by one arg call, so a percent marker inside a name is left as it is. The
// stored name is escaped because it is plain text placed in HTML.
QString TPlaceRequest::PlaceAndApplicantHtml()
{
    auto place = query<ISalePlaceElement>(GetSalePlace());
    auto man = query<ILinkManElement>(GetApplicant());
    return QStringLiteral("%1 %2").arg(place ? place->GetLinkHtml() : QString(),
                                       man ? man->GetLinkHtml() : ApplicantName().toHtmlEscaped());
}

QString TPlaceRequest::ApprovalStateText()
{
    if (!stateRead_) {
        // Set before the load, so a request without a flow is not loaded again at the next call.
        stateRead_ = true;
        LoadApprovalProcess();
        stateText_ = ApprovalStateWord(GetApprovalProcess());
    }
    return stateText_;
}

void TPlaceRequest::ReadForRows(const QList<Ref<IInterface>>& rows)
{
    TTavRequest::ReadForRows(rows);
    QList<std::shared_ptr<TPlaceRequest>> requests;
    QList<QUuid> ids;
    QList<std::pair<Ref<IInterface>*, QUuid>> places;
    for (const auto& row : rows)
        if (auto request = std::dynamic_pointer_cast<TPlaceRequest>(row)) {
            requests << request;
            ids << request->GetIID();
            // The member's address is handed over, so the joint read fills the same field that
            // GetSalePlace looks in.
            places << std::pair{&request->salePlace_, request->PlaceIID()};
        }
    TLookedUpElement::ReadTogether(TLookedUpElement::TKind::SalePlace, places, GetAccountBook());
    const auto words = ApprovalStateWords(GetAccountBook(), ids);
    // Without the words stateRead_ is left as it was, and a row not yet read loads its own state
    // when asked.
    if (!words)
        return;
    for (const auto& request : requests) {
        request->stateRead_ = true;
        request->stateText_ = words->value(request->GetIID());
    }
}

QString TPlaceRequest::GetReqFrom()
{
    const QString place = SalePlaceCaption();
    return place.isEmpty() ? ApplicantName() : QStringLiteral("%1 %2").arg(place, ApplicantName());
}

bool TPlaceRequest::HasFlowRight(int operation)
{
    auto account = GetLoggedAccount();
    return account && account->CheckRight(FlowRight(), operation);
}

QString TPlaceRequest::ApprovalCaptionHead()
{
    stateRead_ = false;
    return TTavRequest::GetApprovalCaption();
}

QString TPlaceRequest::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持开票时间", "保持供货商信息",
                                           "保持开票单位信息", "保持发票类型", "保持用途"};
    return index >= 0 && index < 6 ? QString::fromUtf8(captions[index]) : QString();
}

void TPlaceRequest::ApplyHoldFlags(quint32 flags)
{
    // Date and number are taken out first because InitNew gives the request new values.
    const QDateTime date = GetVrDate();
    const QString given = GetSN();
    TTavRequest::InitNew();
    QString serial;
    // When no new number can be had, the given one is put back, just as without the flag.
    if (HoldFlag::IsSet(flags, AutoNumber) && GetNewSN(serial) == S_OK)
        SetSN(serial);
    else
        SetSN(given);
    if (HoldFlag::IsSet(flags, KeepDate) && date.isValid())
        Prem().VrDate = date;
}
