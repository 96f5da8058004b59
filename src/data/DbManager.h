// A folder that groups other lists and folders (the node of a register with
// several trees): one table over its children, and searching and filtering
// across all of them. Paths below it are resolved by the children.
#pragma once

#include "core/CellSetOpHolder.h"
#include "core/CollectionOp.h"
#include "data/DBSimpleFolder.h"

class TDbManager : public TDBSimpleFolder, public virtual IFilterAble {
public:
    TDbManager();
    ~TDbManager() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    QString GetTitleText() override { return QStringLiteral("目录"); }
    virtual QString GetHintText() { return QStringLiteral("包括：\r\n"); }
    QString GetHint() override { return GetHintText(); }
    // IViewElement: the table of the children.
    int GetViewKind() override { return ViewKindCellView; }
    void GetViewData(QVariant& data) override;
    // A segment "folders[...]" names a child; any other segment is asked of
    // each child that resolves paths, in order, until one answers.
    Ref<IInterface> FindByLink(const QString& link) override;

    // IFilterAble across the children, in child order.
    HResult FilterByText(const QString& text, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) override;
    HResult FilterBy(const Ref<IInterface>& filter, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) override;
    HResult FindByIID(const QUuid& iid, const Ref<IInterface>& parameter, Ref<IInterface>& element) override;
    HResult FindByIIDNoSync(const QUuid& iid, Ref<IInterface>& element) override;

    Ref<ICellSet> GetCellSet();

private:
    // Gathers the children's answers of a search into one list; a child
    // folder that answers no search has its tree searched for `text`, when
    // there is one.
    HResult Gather(Ref<IInterfaceList>& list, const std::function<HResult(IFilterAble&, Ref<IInterfaceList>&)>& search,
                   const QString* text = nullptr, const Ref<IInterface>& parameter = nullptr);

    TLIstItemCollectionOP rowItems_{static_cast<ICollection*>(this)};
    TCellSetOpHolder tables_{static_cast<ICollection*>(this)};
};
