// The mortgage kanbans: the hosts whose bank deductions are not complete
// (the user's sale places; "融资扣款看板"), all financed hosts of one customer,
// one line per host's mortgage-back row (TAdvHostMortgageBackElement); and
// the hosts whose advances the customer still owes the company
// ("客户融资垫款看板", every sale place), one line per host.
#pragma once

#include "core/CellSetInterfaces.h"
#include "core/Currency.h"
#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "product/TavDataViewReports.h"

class TMortgageKanBanCollection : public TDBReadAbleCollection {
public:
    TMortgageKanBanCollection();
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("报表"); }
    QString GetItemTypeName() override { return QStringLiteral("融资还款"); }
    int GetViewKind() override { return ViewKindGridView; }
    QString GetHref() override;
    QString GetIconUrl() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};

class TNotCompleteMortageKanBanCollection : public TMortgageKanBanCollection {
public:
    QString GetCaption() override { return QStringLiteral("融资扣款看板"); }
    QString GetSelectSql() override;
};

class TCustMortageKanBanCollection : public TMortgageKanBanCollection {
public:
    explicit TCustMortageKanBanCollection(const Ref<IInterface>& cust) : cust_(cust) {}
    QString GetCaption() override;
    QString GetSelectSql() override;

private:
    Ref<IInterface> cust_;
};

// One host of the advance kanban; it opens the customer. The mortgage
// receivables report has a row of the same name with other columns, so
// the kanban's row lives in its own namespace.
namespace MortgageKanBan {
class THostMortgageReceiveAbleElement : public TInterfacedElement,
                                        public TTavDataView::HostMortgageReceiveAble,
                                        public virtual IPriorityListItem,
                                        public virtual IRichListItem,
                                        public virtual IShortCutElement,
                                        public virtual ITypedElement {
public:
    explicit THostMortgageReceiveAbleElement(const Ref<IInterface>& book) : book_(book) {}
    // Column `column` of the select; Null changes nothing.
    void SetValue(int column, const QVariant& value)
    {
        TTavDataView::HostMortgageReceiveAble::Columns().SetUnlessNull(*this, column, value);
    }

    QUuid GetIID() override { return Cust_IID; }
    QString GetCaption() override { return QString(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QString(); }
    Ref<IInterface> GetTarget() override { return Cust(); }
    QUuid GetTypeIID() override { return QUuid(); }

    int GetColumnCount() override { return 13; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return index >= 9 ? -1 : 0; }
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override { return GetColumnCaption(column); }

private:
    Ref<IInterface> Cust();
    std::weak_ptr<IInterface> book_;
    Ref<IInterface> salePlace_, cust_, bank_, host_;
};
} // namespace MortgageKanBan

class THostMortgageReceiveAble : public TDBReadAbleCollection {
public:
    static const QUuid KanBanIID;
    THostMortgageReceiveAble();
    QString GetCaption() override { return QStringLiteral("客户融资垫款看板"); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    int GetViewKind() override { return ViewKindGridView; }
    QString GetHref() override;
    QString GetIconUrl() override;
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};
