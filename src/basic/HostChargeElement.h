// Host charge kinds ("费用目录"): the fees a dealer charges a customer with a
// host, kept in the table EHostCharge: a number, the fee's name, a free-text
// charge type (stored as typed, never computed), a reference amount and the
// unit that collects the fee.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class THostChargeElement : public TTavBaseElement, public virtual IHostChargeElement {
public:
    // The width of every text field but the comments.
    static constexpr int TextWidth = 50;

    QUuid GetKindIID() override { return TavRegisters::HostCharges; }
    QString GetTableName() override { return QStringLiteral("EHostCharge"); }
    QString GetSerialCodeColumn() override { return QStringLiteral("SN"); }

    // The fields of the kind's own columns.
    TTavDataView::HostCharge& Fields() { return charge_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    // IHostChargeElement
    QString GetChargeName() override { return charge_.ChargeName; }
    QString GetFormula() override { return charge_.Formula; }
    Currency GetDefaultAmount() override { return charge_.Amount; }

    // The fee's name for caption, hint and search.
    QString GetCaptionText() override { return charge_.ChargeName; }
    QString GetHintText() override { return charge_.ChargeName; }
    QString GetSearchText() override { return charge_.ChargeName; }

    QList<TCutField> CutFields() override;
    void SetOwnField(int index, const QVariant& value) override { charge_.SetValue(index, value); }
    // The reset hook clears the texts and the amount.
    void Changed() override;

    // The register's statements (the data base keeps ModifiedTime).
    QString GetInsertSql() override;
    QString GetUpdateSql() override;

    // Name, charge type, the amount as short money text ("2.5万"), the
    // collecting unit and the comments.
    QString GetCardName() override { return QStringLiteral("HostCharge.htm"); }
    QStringList GetCardValues() override;
    Ref<IEditUI> GetEditor() override;

    // The columns of the register's lists.
    static const QList<TRegisterColumn<THostChargeElement>>& ListColumns();

private:
    TTavDataView::HostCharge charge_;
};

// A charge kind as a list row.
class TAdvHostChargeElement : public TAdvRegisterElement<THostChargeElement> {};
