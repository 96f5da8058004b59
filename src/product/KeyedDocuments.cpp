/*
 * Reads one document for each of many keys by wrapping the kind's view in a keyed select and
 * turning the deciding row of each key into an element. The model gives the view and field list,
 * the voucher scope gives the visibility condition, and the keyed read runs the statement and
 * calls back once a row. The finished documents then go together to the page reader of their kind.
 */
#include "product/KeyedDocuments.h"

#include <QSet>

#include "core/ListItemInterfaces.h"
#include "core/RowColumns.h"
#include "data/DBVoucher.h"
#include "data/KeyedRead.h"
#include "data/RvDatabaseModel.h"
#include "data/SQLVoucherOP.h"
#include "data/SqlCollectionOp.h"
#include "data/VoucherScope.h"
#include "product/ProductLog.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

std::optional<QHash<QUuid, Ref<IInterface>>> TKeyedDocuments::Read(ITavAccountBookElement& book, const QUuid& kind,
                                                                   const QString& column, const QList<QUuid>& keys,
                                                                   const QString& where, const QString& order)
{
    using TFound = QHash<QUuid, Ref<IInterface>>;
    return Guarded<std::optional<TFound>>(lcProduct(), std::nullopt, [&]() -> std::optional<TFound> {
        auto model = query<IDataBaseModel>(book.GetDataBaseModel());
        const QString view = model ? model->GetViewName(kind) : QString();
        const QString fields = model ? model->GetFieldList(kind) : QString();
        auto conn = book.GetDataConn();
        auto self = RefOf(&book);
        if (view.isEmpty() || fields.isEmpty() || !conn || !self || !TTavVoucherClasses::IsBuilt(kind))
            return std::nullopt;
        // Visibility is selected as a flag and not put into the where clause: filtering there
        // would let an older visible document stand in for a hidden newer one.
        const QString seen = TVoucherScope(self, *conn, kind).SeenCondition();
        TFound found;
        QSet<QUuid> decided;
        // The select ends at the key column and the order is passed apart, so that the key list
        // can go between them. All five texts are filled by one arg call, so a percent sign inside
        // a condition is not taken for a place marker.
        const bool read = TKeyedRead::Run(
            *conn, model->GetCaption(kind),
            QStringLiteral("select %1, %2, case when %3 then 1 else 0 end From %4 where (%5) and %1").arg(column, fields, seen, view, where),
            keys, order.isEmpty() ? QStringLiteral(";") : QStringLiteral(" order by %1;").arg(order), [&](const ISqlFields& f) {
                // A row is the key, the field list, then the flag. Taking off both ends leaves the
                // plain field list, whose value 0 is the document's own id.
                TRowValues row = ReadRowValues(f);
                const QUuid key = FieldValue::ToGuid(row.takeFirst());
                const bool visible = row.takeLast().toInt() == 1;
                if (decided.contains(key))
                    return;
                // Marked before visibility is looked at: with a hidden first row and a visible
                // second one, the key stays without a document.
                decided.insert(key);
                auto element = visible ? TTavVoucherClasses::NewRowElement(kind) : nullptr;
                auto* document = dynamic_cast<TDBVoucher*>(element.get());
                if (!document)
                    return;
                document->SetAccountBook(self);
                document->SetElementIID(FieldValue::ToGuid(row.value(0)));
                document->GetSQLVoucherOP().TakeRow(row);
                found.insert(key, element);
            });
        if (!read)
            return std::nullopt;
        // What they show of other tables, read for them together in turn.
        const QList<Ref<IInterface>> documents = found.values();
        // All documents are of one kind, so whichever the hash lists first can read for the whole
        // set.
        if (auto reader = documents.isEmpty() ? nullptr : query<IRowPageReader>(documents.first()))
            reader->ReadForRows(documents);
        return found;
    });
}
