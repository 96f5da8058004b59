// The home page's folder "待查事宜": hosts whose documents contradict each
// other, in three read-only lists over report views of the book: a financed
// amount the loan does not match, documents naming another sale place or
// customer than the customer agreement, and agreements on which more came in
// than was due. The cells that disagree are red and open the document
// concerned; the lists are not limited by the user's sale places.
#pragma once

#include <QHash>

#include "core/RowColumns.h"
#include "reports/ToDoManager.h"

class TToCheckManager : public THomeListFolder {
public:
    TToCheckManager();
    void GetNavBars(const Ref<IInterfaceList>& list) override;

protected:
    void AddChildren() override;
};

// What the rows of the three lists share: the row type, the host, and the
// host's documents as views, looked up once per row and kind.
class TToCheckRow : public TReportRow,
                    public virtual IRichListItem,
                    public virtual ITypedElement,
                    public virtual IHostRelateElement,
                    public virtual IUniqueObject {
public:
    QUuid GetIID() override { return Host_IID; }
    QUuid GetTypeIID() override { return HomeLists::RowType; }
    int GetState() override { return 0; }
    Ref<IHostElement> GetHost() override { return Host(Host_IID); }
    QVariant GetDisplayValue(int column) override { return GetColumnCaption(column); }

    QUuid Host_IID;

protected:
    Ref<IInterface> DocumentView(const QUuid& kind);
    // Its caption; empty when not found, with a cache per GUID.
    QString PlaceCaption(const QUuid& id);
    QString CustomerName(const QUuid& id);
    static QUuid GuidOf(const QVariant& value) { return QUuid(value.toString()); }

private:
    QHash<QUuid, Ref<IInterface>> documents_, places_, custs_;
};

// A row that opens the host's customer agreement.
class TToCheckAgreementRow : public TToCheckRow, public virtual IShortCutElement {
public:
    QString GetCaption() override { return QString(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QString(); }
    Ref<IInterface> GetTarget() override;
};

class TToCheckLeasingAndLoanedElement : public TToCheckAgreementRow {
public:
    QUuid SalePlace_IID, Cust_IID;
    Currency LeasingAmount, LoanAmount, ChargePrice;
    int PayStyleEx = 0, PayStyle = 0;
    QDateTime VrDate;

    // The columns of the list's select, in its order.
    static const TRowColumns<TToCheckLeasingAndLoanedElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    QVariant GetDisplayValue(int column) override;
    // The advice of column 7.
    QString CheckMessage() const;
    // The sale style of column 4.
    QString SaleStyleText() const;

protected:
    const QList<TReportColumn>& Columns() const override;
};

class TToCheckSalePlaceorCustElement : public TToCheckRow {
public:
    // Host_IID, then the base sale place, the four documents' sale places,
    // the base customer and the four documents' customers.
    QUuid Ids[11];

    void SetValue(int index, const QVariant& value);
    QVariant GetValue(int index) override;
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override;
    // Whether column 2..9 names another sale place or customer than the base.
    bool Differs(int column) const;

protected:
    const QList<TReportColumn>& Columns() const override;
};

class TToCheckReceiveMoreElement : public TToCheckAgreementRow {
public:
    QUuid SalePlace_IID, Cust_IID;
    Currency HostPrice, ChargePrice, X_CustPrice, ReceivedAmount, ChargeReceivedAmount, HostReceivedAmount, CustReceivedAmount;

    // The columns of the list's select, in its order.
    static const TRowColumns<TToCheckReceiveMoreElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    // Ten columns shown; 10 "合同价(客户自付)" and 11 "客户已付" answer too.
    int GetColumnCount() override { return 10; }
    QString GetColumnCaption(int index) override;
    unsigned GetColumnFlags(int index) override;

protected:
    const QList<TReportColumn>& Columns() const override;
};

// One list of the folder.
class TToCheckList : public TReportCollection, public virtual IViewElement2 {
public:
    TToCheckList(const QUuid& iid, const QString& caption, const QString& view, const QString& columns, const QString& order);
    QString GetCaption() override { return caption_; }
    QString GetHint() override { return caption_; }
    QString GetTypeName() override { return QStringLiteral("报表"); }
    QString GetItemTypeName() override { return QStringLiteral("台账"); }
    QString GetIconUrl() override { return ReportIconUrl(QStringLiteral("FOLDER_ALARM.BMP")); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    int GetViewKind() override { return ViewKindGridView; }
    void GetViewData(QVariant& data) override { TReportCollection::GetViewData(data); }
    void GetNavBars(const Ref<IInterfaceList>&) override {}

private:
    QString caption_, view_, columns_, order_;
};

class TToCheckLeasingAndLoanedCollection : public TToCheckList {
public:
    static const QUuid ListIID;
    TToCheckLeasingAndLoanedCollection();
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        return MakeRow<TToCheckLeasingAndLoanedElement>(row, element);
    }
};

class TToCheckSalePlaceorCustCollection : public TToCheckList {
public:
    static const QUuid ListIID;
    TToCheckSalePlaceorCustCollection();
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        return MakeRow<TToCheckSalePlaceorCustElement>(row, element);
    }
};

class TToCheckReceiveMoreCollection : public TToCheckList {
public:
    static const QUuid ListIID;
    TToCheckReceiveMoreCollection();
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        return MakeRow<TToCheckReceiveMoreElement>(row, element);
    }
};
