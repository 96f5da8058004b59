// Sale places ("销售网点"): the dealer's own outlets and storage places,
// kept in the table ESalePlace in a folder tree. Hosts are received at a
// sale place, documents name the sale place they belong to, and users are
// granted their sale places; a sale place that a posted document names
// cannot be deleted.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "core/HoldMenuOp.h"
#include "core/ThumbViewElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TSalePlaceElement : public TTavBaseElement,
                          public virtual IOrganElement,
                          public virtual ISalePlaceElement,
                          public virtual IHoldMenuAble,
                          public virtual IThumbViewElement {
public:
    static const QUuid SalePlaceTypeIID;
    // The width of the single-line texts; longer ones are cut when saved.
    static constexpr int TextWidth = 50;

    QUuid GetKindIID() override { return TavRegisters::SalePlaces; }
    QUuid GetTypeIID() override { return SalePlaceTypeIID; }
    // IThumbViewElement: no statement reads or writes a sale place's picture: empty.
    QString GetThumbText() override { return QString(); }
    int GetState() override { return 0; }

    TTavDataView::SalePlace& Fields() { return place_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    QString GetCaptionText() override { return place_.SalePlaceName; }
    QString GetHintText() override { return place_.SalePlaceName + QStringLiteral("\r\n") + place_.SerialCode; }
    QString GetSearchText() override { return GetHintText(); }

    // IOrganElement / ISalePlaceElement
    QString GetLinkHtml() override { return GetHrefHtml(); }
    QString GetOrganName() override { return place_.SalePlaceName; }
    QString GetPhone() override { return place_.Phone; }
    int GetOrganType() override { return OrganTypeCode::SalePlace; }

    void SetOwnField(int index, const QVariant& value) override { place_.SetValue(index, value); }
    // The reset hook clears every text but the employees.
    void Changed() override;
    // The remarks and the single-line texts (50 characters; the employees stay whole).
    QList<TCutField> CutFields() override;
    QString GetSelectSql() override;
    QString GetInsertSql() override;
    QString GetUpdateSql() override;

    QString GetCardName() override { return QStringLiteral("SalePlace.htm"); }
    // Name, representative, address, phone, e-mail, postal code.
    QStringList GetCardValues() override;
    QString GetIconName() override { return QStringLiteral("SalePlaceELEMENT.BMP"); }
    Ref<IEditUI> GetEditor() override;

    // IHoldMenuAble: "自动编号" and "保持报价方式", both on by default.
    QString GetHoldKey() override { return TTavBaseElement::GetHoldKey(); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return NumberingHold::IsDefault(index); }
    int GetHoldCount() override { return NumberingHold::Count; }

    static const QList<TRegisterColumn<TSalePlaceElement>>& ListColumns();

private:
    TTavDataView::SalePlace place_;
};

// A sale place as a list row.
class TAdvSalePlaceElement : public TAdvRegisterElement<TSalePlaceElement> {};
