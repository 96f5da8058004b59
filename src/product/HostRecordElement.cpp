/*
 * Reads one host-keyed row into a record and resolves the keys in it through the account book. The
 * read operation works on the record through ISqlReadAbleElement: the select is built from the
 * current IID, and the values come back column by column through SetFieldFromRow into the derived
 * class's row. The book is held weakly, so each use locks it again and yields empty SQL or no
 * element once it is gone. The IID and the book must be set before the SQL is asked for.
 */
#include "product/HostRecordElement.h"

#include "data/ChangeProbe.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"

THostRecordElement::THostRecordElement(const QString& table, const QString& columns) : table_(table), columns_(columns)
{
}

THostRecordElement::~THostRecordElement() = default;

Ref<IInterface> THostRecordElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<ISynchronizationAble>())
        return Aggregate(&GetReadOp());
    return TAggregateParentUniqueElement::QueryInterface(id);
}

TSQLReadAbleElementOp& THostRecordElement::GetReadOp()
{
    // Created on first use and owned by the record; it holds a plain pointer back, so it must not
    // outlive the record.
    if (!readOp_)
        readOp_ = std::make_unique<TSQLReadAbleElementOp>(static_cast<ISqlReadAbleElement*>(this));
    return *readOp_;
}

Ref<IAccountBookSyntax> THostRecordElement::GetAccountBookSyntax()
{
    return std::dynamic_pointer_cast<IAccountBookSyntax>(SelfRef());
}

Ref<ITavAccountBookElement> THostRecordElement::Book()
{
    return query<ITavAccountBookElement>(book_.lock());
}

QString THostRecordElement::GetSelectSql()
{
    auto book = Book();
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return QString();
    return QStringLiteral("select %1 From %2  where Host_IID=%3;").arg(columns_, table_, conn->GuidToSql(GetIID()));
}

QString THostRecordElement::GetUnchangedSql()
{
    auto book = Book();
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return QString();
    // The host's record row of the table, found by its host.
    TCopyProbe probe;
    probe.Declared.Table = table_;
    probe.Declared.KeyColumn = QStringLiteral("Host_IID");
    probe.Key = GetIID();
    // The ModifiedTime of the row as last read, so the probe is meaningful only after a read.
    probe.Time = Head().ModifiedTime;
    return probe.Sql(*conn);
}

void THostRecordElement::SetFieldFromRow(int column, const QVariant& value)
{
    if (value.isNull())
        return;
    SetRowField(column, value);
    // This must follow SetRowField, because Head() returns the new Host_IID only once the row has
    // been filled.
    if (column == 0)
        SetIID(Head().Host_IID);
}

Ref<IHostElement> THostRecordElement::HostOfRecord()
{
    auto book = Book();
    return book ? book->GetHost(GetIID()) : nullptr;
}

Ref<IInterface> THostRecordElement::GetSalePlace()
{
    auto book = Book();
    // A null key means the row names no sale place, so the book is not asked; GetCust and GetBank
    // do the same.
    return book && !Head().SalePlace_IID.isNull() ? book->GetSalePlace(Head().SalePlace_IID) : nullptr;
}

Ref<IInterface> THostRecordElement::GetCust()
{
    auto book = Book();
    return book && !Head().Cust_IID.isNull() ? book->GetCust(Head().Cust_IID) : nullptr;
}

Ref<IBankElement> THostRecordElement::GetBank()
{
    auto book = Book();
    return book && !Head().Bank_IID.isNull() ? book->GetBank(Head().Bank_IID) : nullptr;
}
