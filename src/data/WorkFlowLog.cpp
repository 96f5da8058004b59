/*
 * Holds one RWorkFlowLog row and resolves the two documents it joins through the account book. A
 * record is filled either field by field with SetFieldFromRow, for the statement of GetSelectSql,
 * or from a whole row with SetFromFields, as the list query does. Both match columns to fields by
 * position, so every select here must use ColumnList.
 */
#include "data/WorkFlowLog.h"

#include <QDebug>

#include "core/InterfaceList.h"
#include "core/RowColumns.h"
#include "data/RvAccountBookElement.h"
#include "data/DataLog.h"

QString TWorkFlowLog::ColumnList()
{
    return TOrvikDataView::WorkFlowLog::Columns().FieldList();
}

TWorkFlowLog::TWorkFlowLog() = default;
TWorkFlowLog::~TWorkFlowLog() = default;

Ref<IInterface> TWorkFlowLog::QueryInterface(const InterfaceId& id)
{
    // The read operation is made at the first request and kept by the element, so later requests
    // get the same one.
    if (id.Is<ISynchronizationAble>()) {
        if (!readOp_)
            readOp_ = std::make_unique<TSQLReadAbleElementOp>(static_cast<IWorkFlowLog*>(this));
        return Aggregate(readOp_.get());
    }
    return TInterfacedElement::QueryInterface(id);
}

void TWorkFlowLog::SetFromFields(const ISqlFields& fields)
{
    // A Null column is skipped, so its field keeps the value it had before; on a new record that
    // is the initial one.
    for (int i = 0; i < fields.Count(); ++i)
        if (!fields.IsNull(i))
            TOrvikDataView::WorkFlowLog::Columns().Set(record_, i, fields.Value(i));
}

Ref<IAccountBookSyntax> TWorkFlowLog::GetAccountBookSyntax()
{
    return std::dynamic_pointer_cast<IAccountBookSyntax>(SelfRef());
}

QString TWorkFlowLog::GetSelectSql()
{
    // The text is empty without a book or connection. The IID must be in the record before this is
    // called, since it alone picks the row.
    auto book = query<ISqlAccountBookElement>(book_);
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return QString();
    return QStringLiteral("select ") + ColumnList() + QStringLiteral(" From RWorkFlowLog where IID=")
        + conn->GuidToSql(record_.IID) + QLatin1Char(';');
}

void TWorkFlowLog::SetFieldFromRow(int column, const QVariant& value)
{
    TOrvikDataView::WorkFlowLog::Columns().SetUnlessNull(record_, column, value);
}

Ref<IInterface> TWorkFlowLog::Voucher(const QUuid& kind, const QUuid& iid, bool checked)
{
    // The document is not kept here: each call asks the book again, and gives null while no book
    // is set.
    auto book = query<IRvAccountBookElement>(book_);
    if (!book)
        return nullptr;
    return checked ? book->GetVoucherChecked(kind, iid) : book->GetVoucher(kind, iid);
}

Ref<IInterface> TWorkFlowLog::GetSourceVoucherChecked()
{
    return Voucher(record_.VSourceTypeIID, record_.VSourceIID, true);
}

Ref<IInterface> TWorkFlowLog::GetDestVoucherChecked()
{
    return Voucher(record_.VDestTypeIID, record_.VDestIID, true);
}

Ref<IInterface> TWorkFlowLog::GetSourceVoucher()
{
    return Voucher(record_.VSourceTypeIID, record_.VSourceIID, false);
}

Ref<IInterface> TWorkFlowLog::GetDestVoucher()
{
    return Voucher(record_.VDestTypeIID, record_.VDestIID, false);
}

HResult TWorkFlowLog::Query_SourceWorkFlowLogList(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list)
{
    // Cleared first, so a failure before the read leaves the caller with null and not with an
    // earlier list.
    list.reset();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto book = query<ISqlAccountBookElement>(book_);
        auto conn = book ? book->GetDataConn() : nullptr;
        if (!conn)
            return E_FAIL;
        auto target = std::make_shared<TInterfaceList>();
        TSqlAdoTaskRec task;
        task.Caption = QStringLiteral("流程");
        // The filter is the source document and not this link's own IID: if that document led to
        // three others, the list holds three links, this one among them.
        task.Sql = QStringLiteral("select ") + ColumnList() + QStringLiteral(" From RWorkFlowLog where VSourceIID=")
            + conn->GuidToSql(record_.VSourceIID) + QLatin1Char(';');
        task.ExpectedRows = -1;
        task.Target = target;
        // The reader captures a copy of the book reference and not this element, so it does not
        // depend on the element staying alive.
        auto bookRef = book_;
        task.Reader = [bookRef](const ISqlFields& fields) -> Ref<IInterface> {
            auto link = std::make_shared<TWorkFlowLog>();
            link->SetAccountBook(bookRef);
            link->SetFromFields(fields);
            return link;
        };
        const HResult r = conn->Read(task, progress.get());
        // The list is handed over whatever Read answered; only the result tells whether the
        // reading succeeded.
        list = target;
        return r;
    });
}
