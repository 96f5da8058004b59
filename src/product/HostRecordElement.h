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

class IBankElement;
class ITavAccountBookElement;

class THostRecordElement : public TAggregateParentUniqueElement,
                           public virtual ISqlReadAbleElement,
                           public virtual IAccountBookSyntax {
public:
    // The table and its column list, in the order of SetFieldFromRow.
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
    // Columns 0 to 6 here, the others through SetOwnField; Null changes nothing.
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
    QUuid GetBankIID() const { return bank_; }
    QUuid SalePlaceIID() const { return salePlace_; }
    QUuid CustIID() const { return cust_; }
    QString GetComments() const { return comments_; }

protected:
    virtual void SetOwnField(int column, const QVariant& value) = 0;
    Ref<ITavAccountBookElement> Book();

private:
    QString table_, columns_;
    std::weak_ptr<IInterface> book_;
    std::unique_ptr<TSQLReadAbleElementOp> readOp_;
    QDateTime establishTime_, modifiedTime_;
    QString comments_;
    QUuid salePlace_, cust_, bank_;
};
