/*
 * Builds the SQL and the HTML for a list of one owner's rows. Select, count and modified-time
 * statements take their condition from the virtual OwnerWhere(), so a subclass that narrows it
 * changes the three alike and the change check keeps watching the rows that are shown.
 */
#include "crm/CrmLogList.h"

#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "data/RvDatabaseModel.h"
#include "data/SqlAccountBookElement.h"
#include "data/VoucherScope.h"

TCrmLogList::TCrmLogList(const QUuid& iid, const QString& table, const QString& column, const QString& fields,
                         const QString& order)
    : table_(table), column_(column), fields_(fields), order_(order)
{
    SetIID(iid);
}

QString TCrmLogList::GetSelectSql()
{
    return QStringLiteral("select  %1 From %2 where %3 order by %4;").arg(fields_, table_, OwnerWhere(), order_);
}

QString TCrmLogList::GetCountSql()
{
    return QStringLiteral("Select Count(1) From %1 where %2;").arg(table_, OwnerWhere());
}

QString TCrmLogList::GetModifiedTimeSql()
{
    return QStringLiteral("Select Max(EstablishTime) From %1 where  %2;").arg(table_, OwnerWhere());
}

QString TCrmLogList::OwnerWhere()
{
    return QStringLiteral("%1=%2").arg(column_, OwnerLiteral());
}

QString TCrmLogList::SeenOwnerWhere(const QUuid& kind)
{
    // Named with its class to skip virtual dispatch: an override of OwnerWhere() that calls this
    // method would otherwise recurse without end.
    const QString own = TCrmLogList::OwnerWhere();
    const QString places = TVoucherScope::Condition(GetAccountBook(), kind);
    // "(1=1)" means no limit on sale places, so the lookup of the owner is spared.
    if (places == QStringLiteral("(1=1)"))
        return own;
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto registry = query<IDataBaseModel>(book ? book->GetDataBaseModel() : nullptr);
    const QString view = registry ? registry->GetViewName(kind) : QString();
    // Without a view the owner's place can't be checked, so the condition matches no row.
    if (view.isEmpty())
        return QStringLiteral("(1=0)");
    return QStringLiteral("%1 and exists (select 1 From %2 where IID=%3 and %4)").arg(own, view, OwnerLiteral(), places);
}

HResult TCrmLogList::GetHtml(QString& text)
{
    QString inner;
    const HResult r = GetReadAbleCollectionOP().GetInnerHtml(inner);
    text = QStringLiteral("<br>") + inner;
    return r;
}

HResult TCrmLogList::GetHtmlOldestFirst(QString& text)
{
    QString blocks;
    auto items = GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        QString block;
        if (auto row = query<IInnerHtmlElement>(items->Get(i)))
            row->GetInnerHtml(block);
        // Each block goes in front: rows read as C, B, A come out as A, B, C.
        blocks = block + blocks;
    }
    text = QStringLiteral("<br>") + blocks;
    return S_OK;
}

TMenuCallback TCrmLogList::RefreshCallback()
{
    // Held weakly, so a pending callback doesn't keep the list alive; once the list is gone it
    // does nothing.
    std::weak_ptr<IInterface> weak = SelfRef();
    return [weak](QAction*) {
        if (auto list = std::dynamic_pointer_cast<TCrmLogList>(weak.lock()))
            list->RefreshAndNotify();
    };
}
