// The "X 年" entry of a document kind: asks for a year and a display
// (detail list or monthly counting chart) and then gives the year's list or
// its chart, bound to the book. The year dialog is the one the element
// lists ask through (TQueryDateRangeRvParamElementView::SetYearViewAsker).
#pragma once

#include "core/BaseElement.h"
#include "core/DateRanges.h"
#include "core/ViewElement.h"
#include "data/RvInterfaces.h"

class TQueryDateRangeRvParamVoucherView : public TInterfacedObject,
                                          public virtual IUniqueObject,
                                          public virtual IElement,
                                          public virtual IHrefElement,
                                          public virtual IHrefIconElement,
                                          public virtual IUIParamElement,
                                          public virtual IAccountBookSyntax {
public:
    explicit TQueryDateRangeRvParamVoucherView(const Ref<IVoucherConvert>& converter);

    QUuid GetIID() override { return iid_; }
    // "X 年" and the kind's caption from the registry.
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台账"); }
    // "<type>.FOLDERS[<iid>]".
    QString GetHref() override;
    QString GetIconUrl() override;

    // 0 when a year was chosen, 1 when cancelled (or no dialog is there).
    HResult Execute() override;
    // View type 0: the year's list; 1: its monthly counting chart; else none.
    Ref<IInterface> GetResult() override;

    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    int GetViewType() const { return viewType_; }
    TDateRange GetRange() const { return range_; }

private:
    Ref<IVoucherConvert> converter_;
    std::weak_ptr<IInterface> book_;
    QUuid iid_;
    int viewType_ = 0;
    TDateRange range_;
    QString prefix_;
};
