// Account headings ("资金科目"): what a movement of money is for, an income
// heading ("收入科目") or an expense heading ("支出科目"), kept in the table
// EAccountHeading in two folder trees, one per direction. Fund vouchers name
// a heading by its IID; a heading that a posted voucher names cannot be
// deleted.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/HeadingElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/RegisterKindTables.h"
#include "product/TavRegisterFolders.h"

class TAccountHeadingElement : public THeadingElement, public virtual IAccountHeadingElement {
public:
    const TRegisterTable<TTavDataView::Heading>& HeadingTable() override { return RegisterKindTables::AccountHeading(); }
    // The register: kind, right and the first segment of the links.
    QUuid GetKindIID() override { return TavRegisters::AccountHeadings; }
    QString GetTypeName() override { return QStringLiteral("资金科目"); }
    QString GetTableName() override { return QStringLiteral("EAccountHeading"); }

    // IAccountHeadingElement
    QString GetHeadingName() override { return GetName(); }
    bool GetDirection() override { return Direction(); }

    QString DirectionWord(bool direction) override;
    QString DirectionKindText(bool direction) override;
    QUuid FolderKindOf(bool direction) override;
    // Five digits, counted per direction: one more than the largest number
    // of the direction ("00001" for the first).
    HResult ProposeSerialCode(QString& code) override;

    // The register's statements.
    QString GetSelectSql() override;
    QString GetDeleteSql() override;
    QString GetDisableSql() override;
    QString GetEnableSql() override;
    QString GetExistsSql() override;

    QString GetCardName() override { return QStringLiteral("AccountHeading.htm"); }
    QString GetIconName() override { return QStringLiteral("AccountHeadingELEMENT.BMP"); }
    Ref<IEditUI> GetEditor() override;

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TAccountHeadingElement>>& ListColumns();
};

// An account heading as a list row.
class TAdvAccountHeadingElement : public TAdvRegisterElement<TAccountHeadingElement> {};
