// The per-host profit of one year ("%d年 主机交车单台分析"): one row for each
// host delivered to a customer in the year, with the sales side (price,
// charges, money received), the purchase side (price, freight, deposit,
// adjustments, money paid), the general expenses on the host, the gross
// profit and margin, what is still receivable and payable, and the host's
// fund status. Every delivered host of the year shows, whatever the user's
// sale places.
#pragma once

#include "core/ViewElement.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewReports.h"
#include "reports/ReportCollection.h"
#include "reports/ReportFolders.h"

class TProfitValueElement : public TReportRow, public virtual IShortCutElement, public virtual IHostRelateElement {
public:
    TTavDataView::HostProfitValue Record;

    void SetValue(int index, const QVariant& value) { Record.SetValue(index, value); }
    QVariant GetValue(int index) override;
    // The host's newest live provider agreement, as a view.
    Ref<IInterface> GetTarget() override;
    QString GetCaption() override { return QString(); }
    QUuid GetIID() override { return QUuid(); }
    Ref<IHostElement> GetHost() override { return Host(Record.Host_IID); }

    bool WithSales() const { return Record.HadCustAgreement; }
    bool WithPurchase() const { return Record.HadProviderAgreement; }
    Currency GrossProfit() const;
    // The gross profit over the cost (price, freight, adjustments): a
    // floating ratio, or the text "Div0" when the cost is 0; empty without
    // both agreements.
    QVariant Margin() const;
    QString FundStatus() const;

protected:
    const QList<TReportColumn>& Columns() const override;

private:
    QString ProviderName();
    QUuid providerId_;
    bool providerAsked_ = false;
    Ref<IInterface> provider_;
};

class TWhatYearHostProfitList : public TKeyedReport<TReportCollection> {
public:
    explicit TWhatYearHostProfitList(int year);
    static QString ColumnList();
    int Year() const { return year_; }
    QString GetCaption() override { return QStringLiteral("%1年 主机交车单台分析").arg(year_); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    TWhatYearHostProfitList(int year, const QUuid& iid);
    QString RowClassName() override { return QStringLiteral("TProfitValueElement"); }

private:
    int year_;
};

// The year of the computer's clock when made, under a fixed IID.
class TThisYearHostProfitList : public TWhatYearHostProfitList {
public:
    static const QUuid ListIID;
    TThisYearHostProfitList();
};

// "Ｘ年度 主机交车单台分析": asks for a year (preset to last year), then
// gives its profit report.
class TQueryYearHostProfitList : public TYearParam {
public:
    static const QUuid ParamIID;
    TQueryYearHostProfitList();
    QString GetCaption() override { return QStringLiteral("Ｘ年度 主机交车单台分析"); }

protected:
    Ref<IInterface> MakeFor(int year) override;
};
