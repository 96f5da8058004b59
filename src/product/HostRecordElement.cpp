#include "product/HostRecordElement.h"

#include "core/OrvikDataView.h"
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
    probe.Time = modifiedTime_;
    return probe.Sql(*conn);
}

void THostRecordElement::SetFieldFromRow(int column, const QVariant& value)
{
    if (value.isNull())
        return;
    switch (column) {
    case 0: SetIID(FieldValue::ToGuid(value)); break;
    case 1: establishTime_ = FieldValue::ToDateTime(value); break;
    case 2: modifiedTime_ = FieldValue::ToDateTime(value); break;
    case 3: comments_ = FieldValue::ToText(value); break;
    case 4: salePlace_ = FieldValue::ToGuid(value); break;
    case 5: cust_ = FieldValue::ToGuid(value); break;
    case 6: bank_ = FieldValue::ToGuid(value); break;
    default: SetOwnField(column, value); break;
    }
}

Ref<IHostElement> THostRecordElement::HostOfRecord()
{
    auto book = Book();
    return book ? book->GetHost(GetIID()) : nullptr;
}

Ref<IInterface> THostRecordElement::GetSalePlace()
{
    auto book = Book();
    return book && !salePlace_.isNull() ? book->GetSalePlace(salePlace_) : nullptr;
}

Ref<IInterface> THostRecordElement::GetCust()
{
    auto book = Book();
    return book && !cust_.isNull() ? book->GetCust(cust_) : nullptr;
}

Ref<IBankElement> THostRecordElement::GetBank()
{
    auto book = Book();
    return book && !bank_.isNull() ? book->GetBank(bank_) : nullptr;
}
