// Business units ("协作单位"): outside units the dealer works with that are
// neither customers, providers nor banks, kept in the table ERefOrgan in a
// folder tree of their own (ERefOrgan_Folder). The register has no row in
// the register table list: its table, fields and statements are its own. No
// right guards it, its names are unique, and it keeps no display order.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "core/HoldMenuOp.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TRefOrganElement : public TTavBaseElement,
                         public virtual IOrganElement,
                         public virtual IRefOrganElement,
                         public virtual IHoldMenuAble {
public:
    static const QUuid RefOrganTypeIID;
    // The column list of every select of a business unit.
    static QString ColumnList();
    // The width of the number and the name in the dialog.
    static constexpr int TextWidth = 50;

    QUuid GetKindIID() override { return TavRegisters::RefOrgans; }
    QString GetTableName() override { return QStringLiteral("ERefOrgan"); }
    QString GetFieldList() override { return ColumnList(); }
    QString GetTypeName() override { return QStringLiteral("协作单位"); }
    QUuid GetTypeIID() override { return RefOrganTypeIID; }
    int GetState() override { return 0; }
    // No right of the catalogue guards the register; codes 1, 2, 9, 15 map
    // to the operations 0 to 3.
    int MapOperation(int code) override;

    QString GetSerialCode() const { return organ_.SerialCode; }
    void SetSerialCode(const QString& code) { organ_.SerialCode = code; }
    QString GetName() const { return organ_.RefOrganName; }
    void SetName(const QString& name) { organ_.RefOrganName = name; }
    int GetRefOrganType() const { return organ_.RefOrganType; }
    void SetRefOrganType(int type) { organ_.RefOrganType = type; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    QString GetCaptionText() override { return organ_.RefOrganName; }
    QString GetHintText() override { return organ_.RefOrganName; }
    QString GetSearchText() override { return organ_.RefOrganName + QStringLiteral("\r\n") + organ_.SerialCode; }

    // IOrganElement
    QString GetLinkHtml() override { return GetHrefHtml(); }
    QString GetOrganName() override { return organ_.RefOrganName; }
    QString GetPhone() override { return QString(); }
    int GetOrganType() override { return OrganTypeCode::RefOrgan; }

    void SetOwnField(int index, const QVariant& value) override;
    // The reset hook clears the name and the number (the type stays).
    void Changed() override;
    QString GetSelectSql() override;
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    QString GetDeleteSql() override;
    QString GetDisableSql() override;
    QString GetEnableSql() override;
    QString GetExistsSql() override;
    QString GetUnchangedSql() override;
    // Whether another row (any status) carries the name. E_FAIL when it
    // cannot be told.
    HResult IsNameTaken(const QString& name, bool& taken);
    // Whether the user's hold flag "自动编号" is set.
    bool AutoNumbers();

    QString GetCardName() override { return QStringLiteral("RefOrgan.htm"); }
    // Name, number, comments.
    QStringList GetCardValues() override { return {organ_.RefOrganName, organ_.SerialCode, GetComments()}; }
    QString GetIconName() override { return QStringLiteral("RefOrganELEMENT.BMP"); }
    Ref<IEditUI> GetEditor() override;
    bool MarksDisabledRows() override { return false; }

    // IHoldMenuAble: "自动编号", on by default; stored under the record's class.
    QString GetHoldKey() override { return QStringLiteral("TRefOrganElement"); }
    QString GetHoldCaption(int index) override
    {
        return index == HoldFlag::AutoNumber ? QStringLiteral("自动编号") : QString();
    }
    bool GetHoldDefault(int index) override { return index == HoldFlag::AutoNumber; }
    int GetHoldCount() override { return 1; }

    static const QList<TRegisterColumn<TRefOrganElement>>& ListColumns();

private:
    TTavDataView::RefOrgan organ_;
};

// A business unit as a list row.
class TAdvRefOrganElement : public TAdvRegisterElement<TRefOrganElement> {};
