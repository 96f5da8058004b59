// What the host and the general fund voucher share: one movement of money in
// or out of a capital account against an account heading, with a
// counterpart, a summary and the form of payment. The heading decides the
// direction when the voucher is written (an expense heading: money out), so
// a voucher's signed amount is its amount, negated when it goes out. A
// voucher made from pre-received money names it in VPreReceiveIID; voiding
// such a voucher gives its amount back to the pre-received money in the same
// batch. The expense-heading flag (set on vouchers made from pre-received
// money or paid out from a fee request) makes the form offer only the
// expense headings.
#pragma once

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/HoldMenuOp.h"
#include "core/ViewElement.h"
#include "data/KindTableDocument.h"
#include "data/PathFolderInterfaces.h"
#include "hosts/ProviderVoucher.h"
#include "product/JournalKindTables.h"
#include "product/PreReceivedInterfaces.h"
#include "product/TavDataViewMoney.h"
#include "product/TavVoucherKinds.h"
#include "sales/PreReceivedRemainSql.h"

template <class TBase, class TRecord, const TKindTable<TRecord>& (*Table)()>
class TJournalAccountVoucher : public TKindTableDocument<TProviderVoucher<TBase>, TRecord, Table>,
                               public virtual ICommJournalAccountElement,
                               public virtual ISumAble,
                               public virtual IHoldApplyAble {
    using TTableDocument = TKindTableDocument<TProviderVoucher<TBase>, TRecord, Table>;

public:

    QString GetSN() override { return TBase::GetSN(); }
    // "金额:<amount>", CRLF, the summary.
    QString GetHint() override
    {
        return QStringLiteral("金额:%1\r\n%2").arg(FormatMoneyShort(record_.Amount), record_.Summary);
    }
    // The base's number and date, then no pay style and no amount; the rest stays.
    void InitNew() override
    {
        TBase::InitNew();
        record_.PayStyle.clear();
        record_.Amount = Currency();
    }
    // The amount, negated when the money goes out.
    Currency GetSignedAmount() const { return record_.Direction ? record_.Amount : -record_.Amount; }
    Currency GetSum() override { return GetSignedAmount(); }
    QString DirectionText() const { return record_.Direction ? QStringLiteral("收入") : QStringLiteral("支出"); }

    bool ExpenseHeadingsOnly() const { return expenseOnly_; }
    void SetExpenseHeadingsOnly(bool only) { expenseOnly_ = only; }

    // ---- Statements ----
    // Nothing: a saved voucher is not written again.
    QString GetUpdateSql() override { return QString(); }
    QString GetRedSql() override { return QString(); }
    // A voucher made from pre-received money gives its amount back in its void's batch.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override
    {
        if (record_.VPreReceiveIID.isNull())
            return TTableDocument::AddToVoid(conn, statements);
        QString giveBack;
        if (!TPreReceivedRemainSql::GiveBackSql(conn, this->GetViewName(), this->GetIID(), giveBack))
            return false;
        statements << giveBack;
        return TTableDocument::AddToVoid(conn, statements);
    }

    // ---- Looked-up elements ----
    Ref<IInterface> GetOrgan()
    {
        auto unique = query<IUniqueObject>(organ_);
        if (unique && unique->GetIID() == record_.Organ_IID)
            return organ_;
        auto book = query<ITavAccountBookElement>(this->GetAccountBook());
        organ_ = book && !record_.Organ_IID.isNull() ? book->GetOrgan(record_.Organ_IID, record_.OrganType) : nullptr;
        return organ_;
    }
    Ref<IAccountHeadingElement> GetAccountHeading()
    {
        if (heading_ && heading_->GetIID() == record_.AccountHeadIID)
            return heading_;
        auto book = query<ITavAccountBookElement>(this->GetAccountBook());
        heading_ = book && !record_.AccountHeadIID.isNull() ? book->GetAccountHeading(record_.AccountHeadIID) : nullptr;
        return heading_;
    }
    Ref<ICapitalAccountElement> GetCapitalAccount() { return this->CapitalAccountOf(record_.CapitalAccount_IID); }

    // ---- Texts of the lists and the card ----
    QString OrganCaption()
    {
        auto organ = query<IElement>(GetOrgan());
        return organ ? organ->GetCaption() : record_.OrganName;
    }
    QString OrganPath()
    {
        auto folder = query<IInFolderElement>(GetOrgan());
        return folder ? folder->GetPathText() : QString();
    }
    // The folder path, ":" and the display name; the stored name beside it
    // when the organisation was renamed since.
    QString OrganCardText()
    {
        auto organ = query<IElement>(GetOrgan());
        if (!organ)
            return QStringLiteral(":") + record_.OrganName;
        QString name = organ->GetCaption();
        auto named = query<IOrganElement>(GetOrgan());
        if (!record_.OrganName.isEmpty() && named && named->GetOrganName() != record_.OrganName)
            name = QStringLiteral("%1(%2)").arg(name, record_.OrganName);
        return OrganPath() + QStringLiteral(":") + name;
    }
    QString HeadingName()
    {
        auto heading = GetAccountHeading();
        return heading ? heading->GetHeadingName() : QString();
    }
    QString HeadingPath()
    {
        auto folder = query<IInFolderElement>(GetAccountHeading());
        return folder ? folder->GetPathText() : QString();
    }
    QString CapitalAccountName()
    {
        auto account = GetCapitalAccount();
        return account ? account->GetName() : QString();
    }
    // "<a href='zuride:…'>转预收款单据</a>" to the pre-received money; empty without one.
    QString PreReceivedLink()
    {
        if (record_.VPreReceiveIID.isNull())
            return QString();
        return QStringLiteral("<a href='zuride:%1'>转预收款单据</a>")
            .arg(QStringLiteral("%1.items[%2]")
                     .arg(GUIDToString(TavKinds::PreReceived), GUIDToString(record_.VPreReceiveIID))
                     .toHtmlEscaped());
    }

    // The first ten card arguments both kinds share: number, date, comments,
    // counterpart, amount, summary, heading, capital account, pay style, bill.
    QStringList CommonCardValues()
    {
        auto account = query<IElement>(GetCapitalAccount());
        return {this->GetSN(),
                ShortDateText(this->GetVrDate().date()),
                this->GetComments(),
                OrganCardText(),
                FormatMoneyShort(record_.Amount),
                record_.Summary,
                HeadingPath() + QStringLiteral(":") + HeadingName(),
                account ? account->GetCaption() : CapitalAccountName(),
                record_.PayStyle,
                record_.BankdraftSN};
    }

    // ---- Hold flags: "自动编号", "保持收款时间", both on at first ----
    QString GetHoldCaption(int index) override
    {
        static const char* const captions[] = {"自动编号", "保持收款时间"};
        return index >= 0 && index < 2 ? QString::fromUtf8(captions[index]) : QString();
    }
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1 };
    bool GetHoldDefault(int index) override { return index == AutoNumber || index == KeepDate; }
    int GetHoldCount() override { return 2; }
    // The voucher reset for a new one: a new number when the first flag
    // holds, the date kept when the second does.
    void ApplyHoldFlags(quint32 flags) override
    {
        const QDateTime date = this->GetVrDate();
        this->StartNew(HoldFlag::IsSet(flags, AutoNumber));
        if (HoldFlag::IsSet(flags, KeepDate) && date.isValid())
            this->Prem().VrDate = date;
    }

protected:
    using TTableDocument::record_;

private:
    bool expenseOnly_ = false;
    Ref<IInterface> organ_;
    Ref<IAccountHeadingElement> heading_;
};
