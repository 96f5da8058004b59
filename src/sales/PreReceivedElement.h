// Pre-received money (客户预收款单): money a customer paid in before it is tied
// to anything. It keeps what came in (TotalAmount) and what is left
// (RemainAmount) and is split later into money received, advance
// repayments and host or general fund vouchers: each split saves the new
// document, lowers what is left by its amount (only while that is above
// zero and covered) and writes the "生成单据" link, in one batch. Voiding a
// document made from it gives the amount back; the pre-received money
// itself can be voided only while nothing of it is used. A posted one is
// not edited.
#pragma once

#include <optional>
#include <utility>

#include "core/ListItemInterfaces.h"

#include "hosts/LookedUpElement.h"
#include "hosts/SplitOffMoneyElement.h"
#include "product/MoneyKindTables.h"
#include "product/OrganInterfaces.h"
#include "product/PreReceivedInterfaces.h"

class TPreReceivedElement
    : public TSplitOffMoneyElement<TTavDataView::PreReceived, IPreReceivedElement, MoneyKindTables::PreReceived>,
      public virtual ISumAble,
      public virtual IRowPageReader {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    // "金额:<total>\r\n余额<left>".
    QString GetHint() override;
    // The base's number and date, nothing received, purpose "主机款"; the
    // customer, sale place, account, money source, bank and pay page stay.
    void InitNew() override;
    // What is left, so that list totals add up what is still to split.
    Currency GetSum() override { return record_.RemainAmount; }

    // ---- Statements (insert and void: the split-off base) ----
    // A draft's columns, all of it left; a posted one is never rewritten.
    QString GetUpdateSql() override;
    // The base's check, then nothing split off (read now).
    bool CanInValid(QString& text) override;
    Ref<IInterface> GetEditor() override;
    // Before it in the relation diagram: the customer's relationship plan.
    HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    // ---- The four splits: 0 saved, else the failing step's code ----
    HResult NewHostReceiveMoney();
    HResult NewHostLeasingReceived();
    HResult NewHostJournalAccount();
    HResult NewCommJournalAccount();
    // The split into a document of the kind (one of the four).
    HResult SplitInto(const QUuid& kind);

    // The page menu adds "生成主机收款单(&R)" and "生成代垫还款单(&L)" while
    // the pre-received money is posted or rechecked.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // ISyntax: the lists of the documents split off and the four split actions.
    Ref<IInterface> GetChild(const QString& segment) override;

    // ---- The card "PreReceived.htm" (14 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    // The count and the sum of the live documents of a view made from it.
    int SplitCount(const QString& view);
    Currency SplitSum(const QString& view);

    // ---- Looked-up elements ----
    Ref<ICustElement> GetCust();
    Ref<IInterface> GetSalePlace();
    // The customer's relationship plan, taken once.
    Ref<IInterface> GetCRMRelationship();
    // "客户自有资金", "<bank> 按揭贷款" or "未知".
    QString MoneySourceText() const;
    // The short names of the banks, for the form's lending-bank list.
    QStringList BankShortNames();

    // ---- Hold flags (the base's) ----
    QString GetHoldKey() override { return QStringLiteral("TPreReceivedElement"); }

public:
    // The first screen's rows: their sale places and customers, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

private:
    TLookedUpElement cust_, salePlace_;
    // The customer's plan, read once per customer (with the page's rows
    // where the row was shown on one): the customer and its plan.
    std::optional<std::pair<QUuid, Ref<IInterface>>> plan_;
};
