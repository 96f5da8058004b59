// Banks ("金融机构"): the banks and other lenders that finance customers'
// hosts, kept in the table EBank in a folder tree. A bank has a short and a
// full name, a contact, address, phone and fax, and the financing channel it
// belongs to (free text, offered from the channels already stored). A bank
// that a live agreement or fund voucher names cannot be deleted.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "core/HoldMenuOp.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TBankElement : public TTavBaseElement,
                     public virtual IOrganElement,
                     public virtual IBankElement,
                     public virtual IHoldMenuAble {
public:
    // The type GUID of a bank (its picture).
    static const QUuid BankTypeIID;
    // The width of the bank's own texts in the dialog.
    static constexpr int TextWidth = 50;

    QUuid GetKindIID() override { return TavRegisters::Banks; }
    QUuid GetTypeIID() override { return BankTypeIID; }
    int GetState() override { return 0; }

    TTavDataView::Bank& Fields() { return bank_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    QString GetCaptionText() override { return bank_.FullName; }
    QString GetHintText() override { return bank_.FullName + QStringLiteral("\r\n") + bank_.ShortName; }
    QString GetSearchText() override { return GetHintText(); }

    // IOrganElement
    QString GetLinkHtml() override { return GetHrefHtml(); }
    QString GetOrganName() override { return bank_.FullName; }
    QString GetPhone() override { return bank_.Phone; }
    int GetOrganType() override { return OrganTypeCode::Bank; }
    // IBankElement
    QString GetFullName() override { return bank_.FullName; }
    QString GetFinancingChannel() override { return bank_.Financing_Channe; }
    HResult SetFrequency(int frequency) override { return TTavBaseElement::SetFrequency(frequency); }

    void SetOwnField(int index, const QVariant& value) override { bank_.SetValue(index, value); }
    // The reset hook clears the names, contact, address, phone and fax; the
    // channel stays.
    void Changed() override;
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // The channels of the stored banks, one each (for the dialog's list).
    HResult GetChannels(QStringList& channels);

    QString GetCardName() override { return QStringLiteral("Bank.htm"); }
    // Short name, full name, phone, address, fax, channel, comments, an empty text.
    QStringList GetCardValues() override;
    QString GetIconName() override { return QStringLiteral("BankELEMENT.BMP"); }
    Ref<IEditUI> GetEditor() override;

    // IHoldMenuAble: "自动编号", on by default.
    QString GetHoldKey() override { return TTavBaseElement::GetHoldKey(); }
    QString GetHoldCaption(int index) override { return index == 0 ? QStringLiteral("自动编号") : QString(); }
    bool GetHoldDefault(int index) override { return index == HoldFlag::AutoNumber; }
    int GetHoldCount() override { return 1; }

    static const QList<TRegisterColumn<TBankElement>>& ListColumns();

private:
    TTavDataView::Bank bank_;
};

// A bank as a list row.
class TAdvBankElement : public TAdvRegisterElement<TBankElement> {};
