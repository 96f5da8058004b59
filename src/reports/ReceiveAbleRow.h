// What the rows of the credit and the host receivables lists share besides
// their money: the host and the customer they stand for, the financing
// progress of the host's loan, the credit manager and the salesman of the
// customer's relationship plan and the business person of the host's
// delivery note, each found once per row and kept; a double click opens the
// host's customer agreement.
#pragma once

#include "core/ListItemInterfaces.h"
#include "product/HostInterfaces.h"
#include "reports/ReportCollection.h"

class TReceiveAbleRow : public TReportRow, public virtual IShortCutElement, public virtual IHostRelateElement {
public:
    // IShortCutElement: the host's customer agreement; no caption, hint or identity.
    Ref<IInterface> GetTarget() override;
    QString GetCaption() override { return QString(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QString(); }
    QUuid GetIID() override { return QUuid(); }
    // IHostRelateElement
    Ref<IHostElement> GetHost() override { return Host(HostIID()); }

protected:
    virtual QUuid HostIID() const = 0;
    virtual QUuid CustIID() const = 0;

    // The current step of the host's loan ("" without host or loan record).
    QString ProgressText();
    // The link men of the customer's live relationship plan: its credit
    // manager and its salesman ("" without customer, plan or link man).
    QString CreditManagerName();
    QString SalesmanName();
    // The employee of the host's newest live delivery note.
    QString DeliveryEmployee();

private:
    void ReadPlan();

    bool progressRead_ = false, planRead_ = false, deliveryRead_ = false;
    QString progress_, creditManager_, salesman_, deliveryEmployee_;
};

// All that is still open of a receivables row: price, charges and advances
// less what came in for each of them.
template <class TRecord>
Currency OpenOfReceivable(const TRecord& r)
{
    return r.HostPrice + r.ChargePrice + r.LeasingTotal - r.HostReceivedAmount - r.ChargeReceivedAmount
        - r.LeasingReceivedAmount;
}
