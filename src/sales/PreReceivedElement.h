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

#include "core/HoldMenuOp.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "hosts/ProviderVoucher.h"
#include "product/OrganInterfaces.h"
#include "product/PreReceivedInterfaces.h"
#include "product/TavDataViewMoney.h"
#include "product/TavVoucher.h"

class TPreReceivedElement : public TProviderVoucher<TTavVoucher>,
                            public virtual IPreReceivedElement,
                            public virtual ISumAble,
                            public virtual ISyntax,
                            public virtual IHoldMenuAble {
public:
    static const QUuid TypeIID;
    TTavDataView::PreReceived& Record() { return record_; }

    QUuid GetTypeIID() override { return TypeIID; }
    QString GetSN() override { return TTavVoucher::GetSN(); }
    // "金额:<total>\r\n余额<left>".
    QString GetHint() override;
    // The base's number and date, nothing received, purpose "主机款"; the
    // customer, sale place, account, money source, bank and pay page stay.
    void InitNew() override;
    void SetFieldFromRow(int column, const QVariant& value) override;
    // What is left, so that list totals add up what is still to split.
    Currency GetSum() override { return record_.RemainAmount; }

    // ---- Statements ----
    // The row with all of it left.
    QString GetInsertSql() override;
    // A draft's columns, all of it left; a posted one is never rewritten.
    QString GetUpdateSql() override;
    QString GetRedSql() override { return QString(); }
    // Status -5, holding only while nothing is split off.
    QString GetInValidSql() override;
    // The base's check, then nothing split off (read now).
    bool CanInValid(QString& text) override;
    Ref<IInterface> GetEditor() override;
    // Before it in the relation diagram: the customer's relationship plan.
    HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    // What is left now, read from the data base; E_FAIL when it cannot be read.
    HResult ReadRemain(Currency& remain);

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
    std::int64_t GetLastAccess() override { return 0; }

    // ---- The card "PreReceived.htm" (14 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    // The count and the sum of the live documents of a view made from it.
    int SplitCount(const QString& view);
    Currency SplitSum(const QString& view);

    // ---- Looked-up elements ----
    Ref<ICustElement> GetCust();
    Ref<IInterface> GetSalePlace();
    Ref<ICapitalAccountElement> GetCapitalAccount() { return CapitalAccountOf(record_.CapitalAccount_IID); }
    // The customer's relationship plan, taken once.
    Ref<IInterface> GetCRMRelationship();
    // "客户自有资金", "<bank> 按揭贷款" or "未知".
    QString MoneySourceText() const;
    // The short names of the banks, for the form's lending-bank list.
    QStringList BankShortNames();

    // ---- Hold flags: "自动编号" (off at first), "保持时间" (on) ----
    QString GetHoldKey() override { return QStringLiteral("TPreReceivedElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == 1; }
    int GetHoldCount() override { return 2; }
    void ResetKeeping(quint32 flags);

    // The list columns of the plain element: none of its own.
    int GetOwnColumnCount() override { return 0; }
    QString GetOwnColumnCaption(int) override { return QString(); }
    QVariant GetOwnColumnValue(int) override { return QVariant(); }
    int GetOwnColumnKind(int) override { return 0; }

private:
    TTavDataView::PreReceived record_;
    Ref<IInterface> cust_;
    Ref<IInterface> salePlace_;
    Ref<IInterface> plan_;
    bool planRead_ = false;
};
