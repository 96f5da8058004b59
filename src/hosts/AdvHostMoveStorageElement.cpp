/*
 * Feeds a list with the caption, value and flags of each of the move note's own columns. One
 * column index ties the caption array, the value switch and the flag tests together, so moving a
 * column means changing all three. An index past either end gives an empty caption and an invalid
 * value.
 */
#include "hosts/AdvHostMoveStorageElement.h"

#include "core/CellBits.h"

QString TAdvHostMoveStorageElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "主机型号", "主机号",   "发动机型号", "发动机号", "配置",
                                           "调拨类型", "调拨原因", "原停放地", "新停放地",   "日期",     "备注"};
    return column >= 0 && column < 12 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostMoveStorageElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: return GetModelName();
    case 2: return GetHostNo();
    case 3: return GetEngineModel();
    case 4: return GetEngineNo();
    case 5: return GetConfiguration();
    case 6: return MoveStyleText(Record().MoveStyle);
    case 7: return Record().MoveReason;
    case 8: return Record().FromLocation;
    case 9: return Record().ToLocation;
    case 10: return GetVrDate();
    case 11: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvHostMoveStorageElement::GetOwnColumnFlags(int column)
{
    if (column == 10)
        return CellBit::DateTime;
    // The colour bit is added to the text bit, so the cell stays a text cell.
    if (column == 6 && Record().MoveStyle != Internal)
        return CellBit::Text | CellBit::Olive;
    return CellBit::Text;
}
