/*
 * Turns the sale-place rights of the logged-in user into answers and SQL conditions over the view
 * of a document kind. The constructor asks the book and its database model once and settles
 * whether a limit applies; Sees and MayWrite then run one select each, or none when nothing is
 * limited. The static methods keep no state and ask the book anew on each call.
 */
#include "data/VoucherScope.h"

#include "data/DataConn.h"
#include "data/RvAccountBookElement.h"
#include "data/RvDatabaseModel.h"
#include "data/RvSqlFmtOp.h"

TVoucherScope::TVoucherScope(const Ref<IInterface>& book, ISqlDataConn& conn, const QUuid& kind)
    : book_(query<IRvAccountBookElement>(book)), conn_(conn), kind_(kind)
{
    auto model = book_ ? query<IDataBaseModel>(book_->GetDataBaseModel()) : nullptr;
    if (!model)
        return;
    view_ = model->GetViewName(kind);
    columns_ = model->GetSalePlaceColumns(kind);
    // Without a view or sale-place columns, limited_ keeps its false, and Sees and MayWrite answer
    // S_OK without reading.
    if (view_.isEmpty() || columns_.isEmpty())
        return;
    // "(1=1)": the user sees every sale place, nothing to ask.
    limited_ = book_->GetSalePlaceCondition(kind, condition_) && condition_.trimmed() != QStringLiteral("(1=1)");
}

HResult TVoucherScope::Sees(const QUuid& document)
{
    if (!limited_)
        return S_OK;
    QVariant count;
    // One arg call fills all three places in a single pass, so a percent sign with a digit inside
    // the condition is not taken for a placeholder.
    const HResult r = conn_.QueryScalar(QStringLiteral("select Count(1) From %1 where (IID=%2) and (%3);")
                                            .arg(view_, conn_.GuidToSql(document), condition_),
                                        count);
    if (r == E_FAIL)
        return E_FAIL;
    return r == S_OK && !count.isNull() && count.toLongLong() > 0 ? S_OK : S_FALSE;
}

HResult TVoucherScope::MayWrite(const QUuid& document, QString& place)
{
    place.clear();
    if (!limited_)
        return S_OK;
    QUuid salePlace;
    const HResult r = conn_.ReadOneRow(QStringLiteral("select %1 From %2 where IID=%3;")
                                           .arg(columns_.first(), view_, conn_.GuidToSql(document)),
                                       [&salePlace](const ISqlFields& f) {
                                           salePlace = f.IsNull(0) ? QUuid() : f.AsGuid(0);
                                           return true;
                                       });
    if (r == E_FAIL)
        return E_FAIL;
    if (r != S_OK)
        return S_OK;
    // The book judges this one place, without condition_, so Sees and MayWrite can differ for the
    // same row.
    return book_->MayEnterFor(salePlace, place) ? S_OK : S_FALSE;
}

QString TVoucherScope::Where(const Ref<IInterface>& book, const QUuid& kind, QStringList conditions)
{
    QString salePlace;
    auto rv = query<IRvAccountBookElement>(book);
    if (rv && rv->GetSalePlaceCondition(kind, salePlace))
        conditions << salePlace;
    return TRvSqlFmtOp::JoinWhere(conditions);
}

QString TVoucherScope::Condition(const Ref<IInterface>& book, const QUuid& kind)
{
    QString salePlace;
    auto rv = query<IRvAccountBookElement>(book);
    // A blank condition would leave a gap in the caller's statement, so it falls through to the
    // tests below.
    if (rv && rv->GetSalePlaceCondition(kind, salePlace) && !salePlace.trimmed().isEmpty())
        return salePlace;
    auto model = rv ? query<IDataBaseModel>(rv->GetDataBaseModel()) : nullptr;
    if (model && model->GetSalePlaceColumns(kind).isEmpty())
        return QStringLiteral("(1=1)");
    // No book, no model, or a limited kind without a usable condition: the statement still runs
    // but returns no rows.
    return QStringLiteral("(1=0)");
}

QString TVoucherScope::RefusalText(const QString& place)
{
    return QStringLiteral("无权录入 '%1' 的相关单据。").arg(place);
}
