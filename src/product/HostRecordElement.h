// The base of the read-only records kept one row per host (the loan step,
// the mortgage repayment): the row's key is the host's IID, which is also
// the record's; the first seven columns (Host_IID, EstablishTime,
// ModifiedTime, Comments, SalePlace_IID, Cust_IID, Bank_IID) are common.
#pragma once

#include <QDateTime>
#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/Syntax.h"
#include "data/SqlReadAbleElementOp.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewReports.h"

class IBankElement;
class ITavAccountBookElement;

class THostRecordElement : public TAggregateParentUniqueElement,
                           public virtual ISqlReadAbleElement,
                           public virtual IAccountBookSyntax {
public:
    // The table and its column list, the declaration the record reads by.
    THostRecordElement(const QString& table, const QString& columns);
    ~THostRecordElement() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }
    void SetIID(const QUuid& id) { TAggregateParentUniqueElement::SetIID(id); }
    // The read operation (ISynchronizationAble): 0 read, 1 no row.
    TSQLReadAbleElementOp& GetReadOp();

    // ISqlElement, ISqlReadAbleElement
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    // "select <columns> From <table>  where Host_IID=<IID>;"
    QString GetSelectSql() override;
    // "select Count(1) from <table> where Host_IID=<IID> and ModifiedTime=<read>;"
    QString GetUnchangedSql() override;
    // Column `column` of the list through the record's declaration; column 0
    // is also the element's IID. Null changes nothing.
    void SetFieldFromRow(int column, const QVariant& value) override;
    // IAccountBookSyntax (the book is not kept alive by its records)
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // The host, sale place (ISalePlaceElement), customer (ICustElement) and
    // bank through the book's look-ups; none when not found.
    Ref<IHostElement> HostOfRecord();
    Ref<IInterface> GetSalePlace();
    Ref<IInterface> GetCust();
    Ref<IBankElement> GetBank();
    QUuid GetBankIID() const { return Head().Bank_IID; }
    QUuid SalePlaceIID() const { return Head().SalePlace_IID; }
    QUuid CustIID() const { return Head().Cust_IID; }
    QString GetComments() const { return Head().Comments; }

protected:
    // The common columns of the record's row.
    virtual const TTavDataView::HostFinanceHead& Head() const = 0;
    // Sets column `column` of the record's row from a value that is not Null.
    virtual void SetRowField(int column, const QVariant& value) = 0;
    Ref<ITavAccountBookElement> Book();

private:
    QString table_, columns_;
    std::weak_ptr<IInterface> book_;
    std::unique_ptr<TSQLReadAbleElementOp> readOp_;
};
