// The company-advance receivables: per financed host, how often and how much
// the company advanced to the bank, what came back and what is still to be
// collected, for the user's sale places (the detail of the advances slice of
// the money-source chart).
#pragma once

#include "core/RowColumns.h"
#include "core/ViewElement.h"
#include "reports/ReportCollection.h"

class TLeasingReceiveAbleValueElement : public TReportRow, public virtual IShortCutElement, public virtual ISumAble {
public:
    QUuid SalePlace_IID, Host_IID, Cust_IID, Bank_IID;
    int LeasingCnt = 0;
    Currency LeasingTotal, ReceivedAmount;

    // The columns of the list's select, in its order.
    static const TRowColumns<TLeasingReceiveAbleValueElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    // ISumAble: what is still to be collected.
    Currency GetSum() override;
    // IShortCutElement: the host's mortgage agreement.
    Ref<IInterface> GetTarget() override;
    QString GetCaption() override { return QString(); }
    QUuid GetIID() override { return QUuid(); }

protected:
    const QList<TReportColumn>& Columns() const override;
    QUuid ShownHost() const override { return Host_IID; }
};

class TLeasingReceiveAbleList : public TReportCollection {
public:
    TLeasingReceiveAbleList();
    QString GetCaption() override { return QStringLiteral("主机垫款账款明细表"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};
