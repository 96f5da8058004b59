// The relationship plan (客户关系维护): the CRM record a dealer keeps for one
// customer and the hub page of the customer's plans. It holds the
// customer's scale, trade and business, the dealer's three representatives,
// a grade and five counters, and from its card the user adds contact
// persons and grades and starts intention, debt and host-check plans. At
// most one valid plan exists per customer (the form asks
// HasOtherPlanOfCust before saving).
#pragma once

#include <optional>

#include "crm/CRMPlanElement.h"
#include "crm/LinkManLog.h"
#include "product/CrmKindTables.h"
#include "core/HoldMenuOp.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "grid/ClueInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewCrm.h"
#include "product/TavVoucher.h"

class ICustElement;

class TCRMRelationshipElement : public TCRMPlanOf<TTavPlan, TTavDataView::CRMRelationship, CrmKindTables::Relationship>,
                                public virtual ICRMRelationshipElement,
                                public virtual ISyntax,
                                public virtual IHoldMenuAble,
                                public virtual IViewElement2,
                                public virtual IOwnerDrawCluePart,
                                public virtual IDoc {
public:
    static const QUuid TypeIID;

    class TClueCard;

    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetIID() override { return TTavPlan::GetIID(); }
    QString GetSN() override { return TTavPlan::GetSN(); }
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }

    // ---- Rows and statements ----
    Ref<IInterface> GetEditor() override;
    // Whether another valid plan (Status>=0) names the customer; false
    // also when the count cannot be read.
    bool HasOtherPlanOfCust(const QUuid& cust);

    // ---- ICRMRelationshipElement ----
    Ref<IInterface> GetCust() override;
    QUuid GetCustIID() override { return record_.Cust_IID; }
    QString GetWhatTrade() override { return record_.WhatTrade; }
    QUuid GetSalePlaceIID() override { return record_.SalePlace_IID; }
    Ref<IInterface> GetSalePlace() override;
    Ref<IInterface> GetLinkManList() override;
    QString GetHostCountText() override;
    int GetIntentionCount() override;
    Ref<IInterface> GetIntentionList() override;
    Ref<IInterface> GetHostList() override;
    Ref<IInterface> GetReceivableList() override;
    Ref<IInterface> GetBusinessRep() override { return Lookup(business_, record_.Business_IID); }
    Ref<IInterface> GetCreditRep() override { return Lookup(credit_, record_.Credit_IID); }
    Ref<IInterface> GetServiceRep() override { return Lookup(service_, record_.Service_IID); }
    int GetDebtCount();
    int GetHostCheckCount();
    // The grade text of the plan's Leval.
    QString GetLevalText() const { return record_.GetLevalText(); }
    // "<r> =销售应收<s>+垫款应收<a>" and "<p> "; empty without a customer.
    // The card shows them only where the customer's money is the user's to
    // see (MoneyLineHtml).
    QString GetReceivableText();
    QString GetPreReceivedText();
    // Whether the customer's money is the user's to see: there is a
    // customer, and no sale place outside the user's range keeps him (as
    // stored; false when that cannot be read).
    bool ShowsCustMoney();

    // ---- Commands (0 done; the completion callback follows a success) ----
    // The three commands below write as every entry of a plan does, through
    // the plan's checked command: from a stale copy, into a voided plan or
    // into one outside the user's sale places they are refused (told) and
    // write nothing; the plan is read back as stored. A contact person and a
    // grade are the customer's rows (WriteCustRow).
    // "更新客户关联信息(&E)": recounts the counters in the data base.
    HResult UpdateCounters();
    // "newlinkman": the contact-person form in a loop; nothing without a customer.
    HResult AddLinkMan();
    // A new contact person of the plan's customer (from the loop of the
    // plan or of its contact-person list), counted on the plan.
    HResult SaveLinkMan(TTavDataView::CRMRelationship::LinkMan& person, const QString& prefix, const QString& proposed);
    // "newLeval": a new grade for this plan and, in the same transaction,
    // for every other plan row of the customer the user may write (a draft
    // or live plan within his sale places); the others keep theirs.
    HResult AddGrade();
    // The grade the form filled written as AddGrade writes it.
    HResult WriteGrade(TTavDataView::CRMRelationship::CustLeval& grade);
    // A write of the customer's rows (contact persons, grades; new, edited
    // or deleted) as an entry of the plan: `step` runs inside the plan's
    // checked command once every live plan of the customer, as stored, is
    // found the user's to write (the sale place of his live plan keeps the
    // customer). Refusals are told: that sale place (also to a voided copy,
    // before the voided plan's own refusal), the plan's, and the step's
    // S_FALSE as a row another program changed or deleted.
    HResult WriteCustRow(const TCustRowStep& step);
    // Asked when the user asks to write the customer's rows (`what`: "添加记录",
    // "修改记录", "删除记录"), before a form opens, as WriteCustRow's checks
    // tell it: a voided copy, the plan stored outside the user's sale places
    // or changed since this copy was read (MayEnter), and a live plan of the
    // customer at a sale place outside his range are refused (told): 1.
    HResult MayWriteCustRows(const QString& what);
    // "newintention", "newdebt", "newhostcheck": a new plan of the kind for
    // the customer, completed in its own form and shown.
    HResult NewIntention();
    HResult NewDebt();
    HResult NewHostCheck();

    // ---- Pages ----
    // ISyntax: the path children of the card (any letter case). While a
    // sale place outside the user's range keeps the customer (his live plan
    // as stored: this copy may have been voided or moved since it was
    // read), each answers the page the customer's own card shows
    // ("你无相关权限查阅! 该客户归口 … 管理"); none when that cannot be read.
    Ref<IInterface> GetChild(const QString& segment) override;
    // That page of the customer (TCustElement::GetKeptElsewherePage); none
    // while the customer is the user's to see, or without a customer. E_FAIL
    // when it cannot be read.
    HResult CustKeptPage(Ref<IInterface>& page);
    std::int64_t GetLastAccess() override { return 0; }
    int GetViewKind() override { return ViewKindHtml; }
    QString GetDocHtml() override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
    Ref<IClueCard> GetClueCard() override;
    HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    HResult GetExtraDestLines(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    // The document menu, then "更新客户关联信息(&E)" while Status is 0 or 1.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // The row menu with the completion callback the list passes.
    HResult GetContextMenu(QMenu& menu, TMenuCallback handler);

    // ---- Hold flags ("自动编号", "保持单据时间") ----
    QString GetHoldKey() override { return QStringLiteral("TCRMRelationshipElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int) override { return true; }
    int GetHoldCount() override { return 2; }


protected:
    // The no-rights page of a kind unless the user holds any operation of
    // its right; null when the user may see it.
    Ref<IInterface> NoRightsPage(const QUuid& kind);
    // The document registry's caption of a kind.
    QString KindCaption(const QUuid& kind);
    Ref<IInterface> CustList(std::optional<Ref<IInterface>>& kept, const std::function<Ref<IInterface>()>& make);

private:
    HResult NewPlan(const QUuid& kind, int& counter);
    // The plan its lists and their rows act through: this copy while it
    // lives, else the plan of its IID read again; null when there is none
    // any more (told: as a copy older than the plan's deletion is) or it
    // cannot be read (told, with the reason).
    using TPlanFinder = std::function<std::shared_ptr<TCRMRelationshipElement>()>;
    TPlanFinder PlanFinder();
    // How the plan's contact-person list saves a new person and how the
    // plan's lists write their rows: SaveLinkMan and WriteCustRow of the
    // plan PlanFinder finds; refused (1) where it finds none.
    TLinkManLog::TSave LinkManSave();
    TCustRowEntry CustRowEntry();
    // `each` for every plan of the customer of `status` (a StatusWhere
    // condition) as stored, with whether the user may write it (TVoucherScope
    // ::MayWrite: S_OK, or S_FALSE and its sale place); the first answer but
    // S_OK ends the walk and is the walk's. E_FAIL when they cannot be read.
    using TPlanOfCust = std::function<HResult(const QUuid& plan, HResult may, const QString& place)>;
    HResult EachPlanOfCust(ISqlDataConn& conn, const QString& status, const TPlanOfCust& each);
    // S_OK when every live plan of the customer, as stored, is the user's
    // to write; S_FALSE, with its sale place, when one is not; E_FAIL.
    HResult MayWriteCust(ISqlDataConn& conn, QString& place);
    // The child of a name (in lower case), the customer's keeper aside.
    Ref<IInterface> Child(const QString& name);
    // The customer's live documents of the kind (read from its view) at the
    // user's sale places, with a further condition when one is given.
    int CountOf(const QUuid& kind, const QString& view, const QString& more = QString());
    QString Link(const QString& name, const QString& text);
    QString Button(const QString& name, const QString& text);
    QString RepHtml(const Ref<IInterface>& rep, const QString& name);
    // The navigation bars' money: the user holds a money right and the
    // plan's sale place is his (where another place keeps the customer, the
    // items lead to the page that says so, as the card's links do).
    bool MaySeeMoney();
    // The card's money line: the receivables and the pre-received money, or
    // the page the customer's card shows in their place.
    QString MoneyLineHtml();

    Ref<IInterface> business_, credit_, service_;
    std::optional<Ref<IInterface>> linkMen_, grades_, intentions_, debts_, hostChecks_, hosts_, receivables_, loanSteps_,
        deductions_;
    std::optional<QString> hostCountText_;
};
