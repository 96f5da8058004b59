// The stock lists: one line per host the dealer holds (where it is parked,
// what it is, who supplied it, how long it has been in storage), for the
// whole company, the user's sale places, one holder, and the hosts moved out
// to other places. A line is a full host object filled from the report row;
// it is never read again from the host table.
#pragma once

#include "core/ViewElement.h"
#include "hosts/HostElement.h"
#include "reports/ReportCollection.h"

class TStorageHostElement : public THostElement, public virtual IShortCutElement {
public:
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // A stock line of 15 columns.
    int GetColumnCount() override { return 15; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    // IShortCutElement: the host's latest live receipt into storage.
    Ref<IInterface> GetTarget() override;

    // The document date of the latest live receipt; invalid without one.
    QDateTime ReceiptDate();

private:
    Ref<IInterface> Receipt();

    bool receiptRead_ = false, loadedMarked_ = false;
    Ref<IInterface> receipt_;
};

class TStorageHostCollection : public TReportCollection {
public:
    explicit TStorageHostCollection(const QUuid& iid);
    static QString ColumnList();
    QString GetItemTypeName() override { return QStringLiteral("库存台账"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

private:
    std::shared_ptr<THostElement::THolderCaptions> holderCaptions_;
    std::weak_ptr<TReportLookUps> captionsRead_;
};

// The stock lists that share one saved column layout.
class TKeyedStorageHostCollection : public TKeyedReport<TStorageHostCollection> {
public:
    using TKeyedReport<TStorageHostCollection>::TKeyedReport;

protected:
    QString RowClassName() override { return QStringLiteral("TStorageHostElement"); }
};

// The whole company's stock, with the bar "库存明细" / "网点分布".
class TCompanyStoreageHostCollection : public TKeyedStorageHostCollection, public virtual IViewElement2 {
public:
    TCompanyStoreageHostCollection();
    QString GetCaption() override { return QStringLiteral("本公司主机库存清单"); }
    QString GetSelectSql() override;
    void GetNavBars(const Ref<IInterfaceList>& list) override;
};

class TLocalStoreageHostCollection : public TKeyedStorageHostCollection {
public:
    TLocalStoreageHostCollection();
    QString GetCaption() override { return QStringLiteral("本区域主机库存清单"); }
    QString GetSelectSql() override;
};

// The stock of one holder (IOrganElement), with a new IID per list.
class TOrganStoreageHostCollection : public TKeyedStorageHostCollection {
public:
    explicit TOrganStoreageHostCollection(const Ref<IInterface>& organ);
    QString GetCaption() override;
    QString GetSelectSql() override;
    Ref<IInterface> GetOrgan() const { return organ_; }

private:
    Ref<IInterface> organ_;
};

class TMoveOutStoreageHostCollection : public TStorageHostCollection {
public:
    TMoveOutStoreageHostCollection();
    QString GetCaption() override { return QStringLiteral("对外调拨的主机清单"); }
    QString GetItemTypeName() override { return QStringLiteral("调拨出本地主机"); }
    QString GetSelectSql() override;
};
