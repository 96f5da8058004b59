// Link men ("联系人", the address book "通讯录"): the contact persons of the
// dealer's partners and of the dealer itself, kept in the table ELinkMan in
// one folder tree. Each belongs to one organisation (a sale place, provider,
// customer, bank or business unit), named by its IID and type code, and
// holds its roles ("[法人,营销]"). A link man who stands behind an active
// user cannot be deleted.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "core/HoldMenuOp.h"
#include "core/ThumbViewElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TLinkManElement : public TTavBaseElement,
                        public virtual ILinkManElement,
                        public virtual IOrganElement,
                        public virtual IHoldMenuAble,
                        public virtual IThumbViewElement {
public:
    // The type GUID of a link man (its picture).
    static const QUuid LinkManTypeIID;
    // The width of the texts cut at saving.
    static constexpr int TextWidth = 50;
    // The select list of every link-man row.
    static QString ColumnList();
    // The roles a link man may hold, in the order they are stored.
    static QStringList Roles();
    // The roles of a stored CatalogKey as the user reads them: "[法人,营销]"
    // shows "法人,营销", "[]" nothing.
    static QString RolesText(const QString& catalogKey);

    // The register: kind, right and the first segment of the links.
    QUuid GetKindIID() override { return TavRegisters::LinkMen; }
    QString GetTypeName() override { return QStringLiteral("联系人"); }
    QString GetTableName() override { return QStringLiteral("ELinkMan"); }
    QString GetSerialCodeColumn() override { return QStringLiteral("SN"); }
    QUuid GetTypeIID() override { return LinkManTypeIID; }
    // 1 for a mobile number of 9 characters or more, else 0.
    int GetState() override { return link_.Mobile.size() >= 9 ? 1 : 0; }
    // IThumbViewElement: the link man's picture address.
    QString GetThumbText() override { return link_.ImgURL; }

    TTavDataView::linkMan& Fields() { return link_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }
    // Names the organisation (its IID and type code); null for none.
    void SetOrgan(const Ref<IInterface>& organ);

    // ILinkManElement / IOrganElement
    Ref<IOrganElement> GetOrgan() override;
    QString GetLinkHtml() override { return GetHrefHtml(); }
    QString GetLinkName() override { return link_.LinkName; }
    QString GetPhone() override { return link_.Phone; }
    QString GetMobile() override { return link_.Mobile; }
    QString GetQQ() override { return link_.QQ; }
    QString GetEmail() override { return link_.Email; }
    QString GetCatalogKey() override { return link_.CatalogKey; }
    HResult SetFrequency(int frequency) override { return TTavBaseElement::SetFrequency(frequency); }
    QString GetOrganName() override { return link_.LinkName; }
    int GetOrganType() override { return OrganTypeCode::LinkMan; }

    // Texts: the name; name, mobile and number; the same and the roles.
    QString GetCaptionText() override { return link_.LinkName; }
    QString GetHintText() override;
    QString GetSearchText() override;
    // Keeps the link men of an organisation: true when the filter is an
    // organisation (or its IID) that is not the null GUID and is this link
    // man's organisation.
    bool Match(const Ref<IInterface>& filter) override;
    bool MatchOrgan(const QUuid& organ) const { return !organ.isNull() && organ == link_.Organ_IID; }

    void SetOwnField(int index, const QVariant& value) override { link_.SetValue(index, value); }
    // The remarks, the number, the name and five contact texts.
    QList<TCutField> CutFields() override;
    // The reset hook: empties the name, the number, the contact texts, the
    // QQ number, identity card, roles and picture (the organisation stays).
    void Changed() override;

    // The register's statements. The update writes the roles too, so that
    // a change of roles is kept.
    QString GetSelectSql() override;
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // The count of the active users whose link man this is.
    QString GetUserCountSql();
    // Built-in rows and the link men of active users are refused; a count
    // that cannot be read refuses too.
    bool CanDelete(QString& reason) override;

    // The card "LinkMan.htm": number, name, address, mobile and phone,
    // e-mail, postal code, comments, an empty text, the organisation's link.
    QString GetCardName() override { return QStringLiteral("LinkMan.htm"); }
    QStringList GetCardValues() override;
    bool IsCardHtml(int index) override { return index == 8; }
    Ref<IEditUI> GetEditor() override;

    // IHoldMenuAble: "自动编号" and "保持报价方式", both on by default.
    QString GetHoldKey() override { return TTavBaseElement::GetHoldKey(); }
    QString GetHoldCaption(int index) override { return NumberingHoldCaption(index); }
    bool GetHoldDefault(int index) override { return NumberingHold::IsDefault(index); }
    int GetHoldCount() override { return NumberingHold::Count; }

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TLinkManElement>>& ListColumns();

private:
    TTavDataView::linkMan link_;
    Ref<IOrganElement> organ_;
};

// A link man as a list row.
class TAdvLinkManElement : public TAdvRegisterElement<TLinkManElement> {};
