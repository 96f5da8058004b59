// The "X 年" entry of a kind's lists: asks for a year and a display (detail
// rows or a monthly count) and then gives the year's list or its chart.
#pragma once

#include <functional>

#include "core/BaseElement.h"
#include "core/DateRanges.h"
#include "core/ViewElement.h"
#include "data/ElementConvert.h"

// Asks the user for a year (preset to `year`) and a display, 0 detail rows or
// 1 monthly count (preset to 0); false when cancelled. The shell's year
// dialog answers it.
using TYearViewAsker = std::function<bool(int& year, int& view)>;

class TQueryDateRangeRvParamElementView : public TInterfacedObject,
                                          public virtual IUniqueObject,
                                          public virtual IElement,
                                          public virtual IHrefElement,
                                          public virtual IHrefIconElement,
                                          public virtual IUIParamElement,
                                          public virtual IAccountBookSyntax {
public:
    explicit TQueryDateRangeRvParamElementView(const Ref<IElementConvert>& converter);

    // The dialog that asks; without one nothing can be asked (Execute answers 1).
    static void SetYearViewAsker(TYearViewAsker asker);
    static bool HasYearViewAsker();
    // Asks through the registered dialog; false when it was cancelled or
    // none is registered.
    static bool AskYearView(int& year, int& view);

    QUuid GetIID() override { return iid_; }
    // "X 年" and the kind's caption.
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("明细"); }
    // "<type>.FOLDERS[<iid>]".
    QString GetHref() override;
    QString GetIconUrl() override;

    // 0 when a year was chosen, 1 when the dialog was cancelled or is missing.
    HResult Execute() override;
    // The year's list (display 0) or its monthly count (display 1), bound to
    // the book; null before a year was chosen.
    Ref<IInterface> GetResult() override;

    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    int ChosenYear() const { return range_.IsValid() ? range_.Start.date().year() : 0; }
    int ChosenView() const { return view_; }

private:
    Ref<IElementConvert> converter_;
    std::weak_ptr<IInterface> book_;
    QUuid iid_;
    int view_ = -1;
    TDateRange range_;
    QString prefix_;
};
