// "X 年运费进项发票": asks for a year (the year dialog, preset to the year of
// a year ago) and then gives the freight invoices received of that year.
#pragma once

#include <functional>
#include <optional>

#include "core/BaseElement.h"
#include "core/DateRanges.h"
#include "core/ViewElement.h"
#include "data/RvInterfaces.h"

class TQueryDateRangeParamFreightInVocieReceived : public TInterfacedObject,
                                                   public virtual IUniqueObject,
                                                   public virtual IElement,
                                                   public virtual IHrefElement,
                                                   public virtual IHrefIconElement,
                                                   public virtual IUIParamElement,
                                                   public virtual IAccountBookSyntax {
public:
    static const QUuid ListIID;
    // How the year is asked: the dialog preset to a year, the chosen year
    // or nothing when cancelled (tests replace it).
    using TYearAsker = std::function<std::optional<int>(int preset)>;
    static void SetYearAsker(TYearAsker asker);

    QUuid GetIID() override { return ListIID; }
    QString GetCaption() override { return QStringLiteral("X 年运费进项发票"); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetHref() override;
    QString GetIconUrl() override;

    // 0 when a year was chosen (its range and prefix kept), 1 when cancelled.
    HResult Execute() override;
    // The chosen year's list, bound to the book; none before a year is chosen.
    Ref<IInterface> GetResult() override;

    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    TDateRange GetRange() const { return range_; }
    QString GetPrefix() const { return prefix_; }

private:
    std::weak_ptr<IInterface> book_;
    TDateRange range_;
    QString prefix_;
};
