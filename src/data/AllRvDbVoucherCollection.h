// The list of every valid document of a kind and the list of its drafts.
#pragma once

#include "core/ViewElement.h"
#include "data/RvDbVoucherCollection.h"

// Every valid document (posted, rechecked, red), the newest first; its bar
// leads to this year's, month's, week's and day's lists and the yearly chart.
class TAllRvDbVoucherCollection : public TRvDbVoucherCollection, public virtual IViewElement2 {
public:
    using TRvDbVoucherCollection::TRvDbVoucherCollection;
    // "所有" and the kind.
    QString GetCaption() override { return QStringLiteral("所有") + GetItemTypeName(); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

// The drafts of the kind.
class TDraftRvDbVoucherCollection : public TRvDbVoucherCollection {
public:
    using TRvDbVoucherCollection::TRvDbVoucherCollection;
    // "所有", the kind without a final "单", "草稿".
    QString GetCaption() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;
    // The draft folder picture (the list's own icon stays the folder).
    QString GetIconUrl() override;
};
