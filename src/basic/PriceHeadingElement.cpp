/*
 * Ties a price heading's direction to its words and its folder tree: true means raising, false
 * lowering. The kind GUID is worked out through FolderKindOf at every call, so a heading whose
 * direction changes also changes its kind.
 */
#include "basic/PriceHeadingElement.h"

#include "basic/FmPriceHeading.h"
#include "core/Guid.h"

// Uses the register's GUID, not that of the direction's tree, so the link stays the same when the
// direction changes.
QString TPriceHeadingElement::GetHref()
{
    return QStringLiteral("%1.items[%2]").arg(GUIDToString(TavRegisters::PriceHeadings), GUIDToString(GetIID()));
}

QString TPriceHeadingElement::DirectionWord(bool direction)
{
    return direction ? QStringLiteral("加价") : QStringLiteral("降价");
}

QString TPriceHeadingElement::DirectionKindText(bool direction)
{
    return direction ? QStringLiteral("加价科目") : QStringLiteral("降价科目");
}

QUuid TPriceHeadingElement::FolderKindOf(bool direction)
{
    return direction ? TavRegisters::PriceUpHeadings : TavRegisters::PriceDownHeadings;
}

Ref<IEditUI> TPriceHeadingElement::GetEditor()
{
    return std::make_shared<TFmPriceHeading>();
}

// Built once on the first call and then shared; the getters hold no element and read the one
// passed in.
const QList<TRegisterColumn<TPriceHeadingElement>>& TPriceHeadingElement::ListColumns()
{
    using E = TPriceHeadingElement;
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetSerialCode()); }},
        {QStringLiteral("科目名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetName()); }},
        {QStringLiteral("方向"), 0, CellBit::Text, [](E& e) { return QVariant(e.DirectionWord(e.Direction())); }},
        {QStringLiteral("内置"), -1, CellBit::CheckBox, [](E& e) { return QVariant(e.Prem().Internal); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
