// The payables of the whole company, one line per host under a provider
// agreement: the plan (what falls due this month under the agreement's
// settlement terms, what is overdue and for how long) and the detail (the
// amounts alone, totalled).
#pragma once

#include "core/ViewElement.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewReports.h"
#include "reports/ReportAgeing.h"
#include "reports/ReportCollection.h"

// What both payables rows share: the provider, the host, the customer of its
// delivery note and the shortcut to its provider agreement.
class TPayAbleRow : public TReportRow, public virtual IShortCutElement, public virtual IHostRelateElement {
public:
    Ref<IInterface> GetTarget() override;
    QString GetCaption() override { return QString(); }
    QUuid GetIID() override { return QUuid(); }
    Ref<IHostElement> GetHost() override { return Host(HostIID()); }

protected:
    virtual QUuid HostIID() const = 0;
    virtual QUuid ProviderIID() const = 0;
    QString ProviderName();
    // The customer name on the host's newest live delivery note.
    QString DeliveryCustName();
    // Columns 0 to 5 of both lists (provider … serial number), from the record.
    QVariant HeadValue(int index, const TTavDataView::HostPayAble& record);
    // What is still payable of the host price, the freight and the deposit.
    static Currency HostPriceOpen(const TTavDataView::HostPayAble& r);
    static Currency FreightOpen(const TTavDataView::HostPayAble& r);
    static Currency DepositOpen(const TTavDataView::HostPayAble& r);

private:
    QUuid providerId_;
    bool providerAsked_ = false, deliveryRead_ = false;
    Ref<IInterface> provider_;
    QString deliveryCust_;
};

class TCreditPayAbleValueElement : public TPayAbleRow {
public:
    TTavDataView::CreditPayAble Record;

    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }
    QVariant GetValue(int index) override;

    // The plan of the row, worked out once: the amounts due by the first of
    // this month (D0) and of the next (D1) under the host's provider
    // agreement, and the due date of what the payments do not cover (E).
    struct TPlan {
        Currency D0, D1;
        QDateTime E;
    };
    const TPlan& Plan();
    TReportAgeing Ageing();

protected:
    const QList<TReportColumn>& Columns() const override;
    QUuid HostIID() const override { return Record.Host_IID; }
    QUuid ProviderIID() const override { return Record.Provider_IID; }

private:
    bool planMade_ = false;
    TPlan plan_;
};

class THostPayAbleValueElement : public TPayAbleRow, public virtual ISumAble {
public:
    TTavDataView::HostPayAble Record;

    void SetValue(int index, const QVariant& value) { Record.SetRowColumn(index, value); }
    QVariant GetValue(int index) override;
    Currency GetSum() override { return Record.PayAble; }

protected:
    const QList<TReportColumn>& Columns() const override;
    int OutsidePriority() const override { return 0; }
    QUuid HostIID() const override { return Record.Host_IID; }
    QUuid ProviderIID() const override { return Record.Provider_IID; }
};

// The base of the payables plan: its rows and its column key.
class TCreditPayAbleCollection : public TKeyedReport<TReportCollection> {
public:
    using TKeyedReport<TReportCollection>::TKeyedReport;
    static QString ColumnList();
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    QString RowClassName() override { return QStringLiteral("TCreditPayAbleValueElement"); }
};

class TCompanyCreditPayAbleList : public TCreditPayAbleCollection {
public:
    TCompanyCreditPayAbleList();
    QString GetCaption() override { return QStringLiteral("本公司主机应付账款计划表"); }
    QString GetSelectSql() override;
};

class TCompanyHostPayAbleList : public TKeyedReport<TReportCollection> {
public:
    TCompanyHostPayAbleList();
    static QString ColumnList();
    QString GetCaption() override { return QStringLiteral("本公司主机应付账款明细表"); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    QString RowClassName() override { return QStringLiteral("THostPayAbleValueElement"); }
};
