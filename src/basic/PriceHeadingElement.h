// Price headings ("价格科目"): why the settlement price of a host is raised
// ("加价") or lowered ("降价"), kept in the table EPriceHeading in two folder
// trees, one per direction. A heading's kind GUID is its direction's tree;
// its links and its right are the register's.
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/HeadingElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/RegisterKindTables.h"
#include "product/TavRegisterFolders.h"

class TPriceHeadingElement : public THeadingElement, public virtual IPriceHeadingElement {
public:
    const TRegisterTable<TTavDataView::Heading>& HeadingTable() override { return RegisterKindTables::PriceHeading(); }
    // The kind of the heading's direction (its register table row).
    QUuid GetKindIID() override { return FolderKindOf(Direction()); }
    QUuid GetRightIID() override { return TavRegisters::PriceHeadings; }
    QString GetTypeName() override { return QStringLiteral("价格科目"); }
    QString GetFieldList() override { return ColumnList(); }
    // "<register>.items[<IID>]".
    QString GetHref() override;

    // IPriceHeadingElement
    QString GetHeadingName() override { return GetName(); }
    bool GetDirection() override { return Direction(); }

    QString DirectionWord(bool direction) override;
    QString DirectionKindText(bool direction) override;
    QUuid FolderKindOf(bool direction) override;
    // Four digits over both directions: one more than the largest number
    // ("0001" for the first).
    HResult ProposeSerialCode(QString& code) override { return GetNewSerialCode(code); }


    QString GetCardName() override { return QStringLiteral("PriceHeading.htm"); }
    QString GetIconName() override { return QStringLiteral("PriceHeadingELEMENT.BMP"); }
    Ref<IEditUI> GetEditor() override;

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TPriceHeadingElement>>& ListColumns();
};

// A price heading as a list row.
class TAdvPriceHeadingElement : public TAdvRegisterElement<TPriceHeadingElement> {};
