#include "data/SqlPathFolderChildOp.h"

#include "core/AggregatedUniqueElement.h"
#include "core/CollectionOp.h"
#include "core/InterfaceList.h"
#include "data/DataLog.h"
#include "data/SqlCollectionOp.h"

namespace {

// The read of a folder's children, which a picker offers: it is out of date
// once the book was written since the read, by this program or by another
// (a register row another desk added or deleted), so that the folder's table
// and the select window show the register as stored.
class TFolderChildReadOp : public TSqlCollectionOP {
public:
    using TSqlCollectionOP::TSqlCollectionOP;

    bool IsChanged() override
    {
        if (TSqlCollectionOP::IsChanged())
            return true;
        return Guarded(lcData(), false, [&] {
            auto conn = ListDataConn(query<ISqlElement>(Controller()).get());
            return state_ == SyncStateDone && conn && !readAt_.SameAs(conn->GetBookStamp());
        });
    }
    HResult Refresh(const Ref<IProgressTaskCallback>& progress) override
    {
        // Taken before the rows: a write between the two reads them again.
        auto conn = ListDataConn(query<ISqlElement>(Controller()).get());
        readAt_ = conn ? conn->GetBookStamp() : TBookStamp();
        return TSqlCollectionOP::Refresh(progress);
    }

private:
    TBookStamp readAt_;
};

}  // namespace

TSqlPathFolderChildOp::TSqlPathFolderChildOp(const Ref<IInterface>& folder)
    : folder_(folder), tables_(static_cast<IFolderChildCollection*>(this))
{
    Q_ASSERT_X(query<ISqlPathFolder>(folder), "TSqlPathFolderChildOp", "不支持ISQLPathFolder");
}

QUuid TSqlPathFolderChildOp::GetIID()
{
    auto folder = query<IUniqueObject>(folder_.lock());
    return folder ? folder->GetIID() : QUuid();
}

TSqlPathFolderChildOp::~TSqlPathFolderChildOp()
{
    // The tables read the items: they go first, the items last.
    tables_.Reset();
    rowItems_.reset();
    collection_.reset();
    read_.reset();
}

Ref<ISqlPathFolder> TSqlPathFolderChildOp::Folder()
{
    return query<ISqlPathFolder>(folder_.lock());
}

TSqlCollectionOP& TSqlPathFolderChildOp::ReadOp()
{
    if (!read_)
        read_ = std::make_unique<TFolderChildReadOp>(static_cast<ISqlCollection*>(this));
    return *read_;
}

Ref<IInterface> TSqlPathFolderChildOp::QueryInterface(const InterfaceId& id)
{
    auto self = SelfRef();
    if (!self)
        return nullptr;
    if (id.Is<ISynchronizationAble>() || id.Is<IDisActiveAble>())
        return Ref<IInterface>(self, static_cast<TAggregatedUniqueElement*>(&ReadOp()));
    if (id.Is<IFilterAble>() || id.Is<IHtmlAble>() || id.Is<ISumAble>()) {
        if (!collection_)
            collection_ = std::make_unique<TCollectoinOp>(static_cast<IFolderChildCollection*>(this));
        return Ref<IInterface>(self, static_cast<IFilterAble*>(collection_.get()));
    }
    if (id.Is<IDesignAbleCellset>()) {
        if (!rowItems_)
            rowItems_ = NewRowItemOp();
        return Ref<IInterface>(self, static_cast<IDesignAbleCellset*>(rowItems_.get()));
    }
    if (id.Is<IColumnsAble>()) {
        auto cells = GetCellSet();
        return cells ? cells->GetColumns() : nullptr;
    }
    if (id.implementedBy(this))
        return self;
    // The list's table and its export, then the folder.
    if (auto table = tables_.Serve(id, self))
        return table;
    auto folder = folder_.lock();
    return folder ? folder->QueryInterface(id) : nullptr;
}

Ref<ICellSet> TSqlPathFolderChildOp::GetCellSet()
{
    return tables_.CellSet(SelfRef());
}

Ref<IInterfaceList> TSqlPathFolderChildOp::GetItems()
{
    return ReadOp().GetItems();
}

Ref<ISynchronizationAble> TSqlPathFolderChildOp::GetSynchronizationAble()
{
    return query<ISynchronizationAble>(static_cast<IFolderChildCollection*>(this));
}

Ref<IFilterAble> TSqlPathFolderChildOp::GetFilterAble()
{
    return query<IFilterAble>(static_cast<IFolderChildCollection*>(this));
}

void TSqlPathFolderChildOp::MarkUnread()
{
    ReadOp().DisActive();
}

QString TSqlPathFolderChildOp::GetCaption()
{
    auto folder = Folder();
    return folder ? folder->GetCaption() : QString();
}

Ref<IAccountBookSyntax> TSqlPathFolderChildOp::GetAccountBookSyntax()
{
    auto folder = Folder();
    return folder ? folder->GetAccountBookSyntax() : nullptr;
}

HResult TSqlPathFolderChildOp::DeleteAll(QString& reason)
{
    reason.clear();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto items = GetItems();
        // A copy: each deletion takes its element out of the list.
        QList<Ref<IInterface>> children;
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            children << items->Get(i);
        for (qsizetype i = children.size() - 1; i >= 0; --i) {
            auto able = query<IDelAble>(children[i]);
            if (!able)
                continue;
            const int r = able->Delete(true);
            if (r != S_OK) {
                // Any result but "done" ends the walk, with the child's reason.
                able->CanDelete(reason);
                return r;
            }
        }
        return S_OK;
    });
}

void TSqlPathFolderChildOp::RemoveItems(const QList<Ref<IInterface>>& elements)
{
    auto items = GetItems();
    if (!items)
        return;
    for (const auto& element : elements)
        for (int i = items->Count() - 1; i >= 0; --i)
            if (SameUniqueObject(items->Get(i).get(), element.get())) {
                items->Delete(i);
                break;
            }
}

void TSqlPathFolderChildOp::AddItems(const QList<Ref<IInterface>>& elements)
{
    auto items = GetItems();
    if (!items)
        return;
    // The contained list attaches the folder to each element that answers
    // IInnerELement.
    for (const auto& element : elements)
        if (element)
            items->Add(element);
}
