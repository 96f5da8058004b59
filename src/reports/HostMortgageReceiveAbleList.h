// The mortgage receivables: the financed hosts whose company advances are
// not repaid yet, with what the bank has deducted so far (principal,
// interest, penalty interest), for the whole company or the user's sale
// places. Each list keeps a column layout of its own; a row answers its
// customer as its identity.
#pragma once

#include "core/CellSetInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewReports.h"
#include "reports/ReportCollection.h"

class THostMortgageReceiveAbleElement : public TReportRow,
                                        public TTavDataView::HostMortgageReceiveAble,
                                        public virtual IRichListItem,
                                        public virtual IShortCutElement,
                                        public virtual ITypedElement,
                                        public virtual IHostRelateElement {
public:
    void SetValue(int index, const QVariant& value)
    {
        TTavDataView::HostMortgageReceiveAble::Columns().Set(*this, index, value);
    }
    QVariant GetValue(int index) override;
    // IRichListItem: the caption of the column.
    QVariant GetDisplayValue(int column) override { return GetColumnCaption(column); }
    // IShortCutElement: the host's mortgage agreement; the customer is the identity.
    Ref<IInterface> GetTarget() override;
    QString GetCaption() override { return QString(); }
    QUuid GetIID() override { return Cust_IID; }
    // ITypedElement: no kind.
    QUuid GetTypeIID() override { return QUuid(); }
    Ref<IHostElement> GetHost() override { return Host(Host_IID); }

protected:
    const QList<TReportColumn>& Columns() const override;
    // Past the last column: text in the default layout.
    int OutsidePriority() const override { return 0; }
    QUuid ShownHost() const override { return Host_IID; }
};

class THostMortgageReceiveAbleCollection : public TReportCollection {
public:
    THostMortgageReceiveAbleCollection(const QUuid& iid, const QString& caption);
    // The columns of the rows' declaration.
    static QString ColumnList() { return TTavDataView::HostMortgageReceiveAble::Columns().FieldList(); }
    QString GetCaption() override { return caption_; }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

private:
    QString caption_;
};

class TCompanyMortgageReceiveAble : public THostMortgageReceiveAbleCollection {
public:
    TCompanyMortgageReceiveAble();
    QString GetSelectSql() override;
};

class TLocalHostMortgageReceiveAbleList : public THostMortgageReceiveAbleCollection {
public:
    TLocalHostMortgageReceiveAbleList();
    QString GetSelectSql() override;
};
