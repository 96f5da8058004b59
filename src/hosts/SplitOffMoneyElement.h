// Money paid or received ahead (a prepayment to a provider, pre-received
// money of a customer): a total of which the host's money documents are
// split off, RemainAmount being what is left. A new one leaves all of it; a
// void is refused while anything was split off, and voids only a row that
// still holds all of it. Both kinds hold "自动编号" and "保持时间".
#pragma once

#include "core/Syntax.h"
#include "hosts/MoneyDocument.h"
#include "product/SplitOffRemain.h"

template <class TRecord, class IKind, const TKindTable<TRecord>& (*Table)()>
class TSplitOffMoneyElement : public TMoneyDocument<TTavVoucher, TRecord, IKind, Table>, public virtual ISyntax {
    using TMoney = TMoneyDocument<TTavVoucher, TRecord, IKind, Table>;

public:
    QString GetInsertSql() override
    {
        this->record_.RemainAmount = this->record_.TotalAmount;
        return TMoney::GetInsertSql();
    }
    // What is left now, read from the stored row.
    HResult ReadRemain(Currency& remain)
    {
        return TSplitOffRemain::ReadRemain(this->GetDataConn().get(), Table().Table(), this->GetIID(), remain);
    }
    std::int64_t GetLastAccess() override { return 0; }

    // Hold flags: "自动编号" (off at first), "保持时间" (on).
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1 };
    QString GetHoldCaption(int index) override
    {
        switch (index) {
        case AutoNumber: return QStringLiteral("自动编号");
        case KeepDate: return QStringLiteral("保持时间");
        default: return QString();
        }
    }
    bool GetHoldDefault(int index) override { return index == KeepDate; }
    int GetHoldCount() override { return 2; }
    // The document reset for the next new one: a new number, the date kept,
    // as the flags say.
    void ApplyHoldFlags(quint32 flags) override
    {
        const QDateTime date = this->GetVrDate();
        this->StartNew(HoldFlag::IsSet(flags, AutoNumber));
        if (HoldFlag::IsSet(flags, KeepDate) && date.isValid())
            this->Prem().VrDate = date;
    }

protected:
    // The base's check, then `refusal` while anything was split off.
    bool CanInValidWhole(QString& text, const QString& refusal)
    {
        if (!TTavVoucher::CanInValid(text))
            return false;
        if (!TSplitOffRemain::NothingSplitOff(this->GetDataConn().get(), Table().Table(), this->GetIID(),
                                              this->record_.TotalAmount)) {
            text = refusal;
            return false;
        }
        return true;
    }
    // The base's new document with no pay style, bill or agreement number and
    // no amount, for the use "主机款".
    void ClearAmounts()
    {
        TTavVoucher::InitNew();
        this->record_.PayStyle.clear();
        this->record_.Agreement_SN.clear();
        this->record_.BankdraftSN.clear();
        this->record_.TotalAmount = Currency();
        this->record_.RemainAmount = Currency();
        this->record_.UseFor = QStringLiteral("主机款");
    }
};
