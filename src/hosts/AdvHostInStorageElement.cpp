/*
 * Feeds a list with the caption, value and flags of each of the receipt's own columns, all keyed
 * by one column index. The caption array and the value switch run in the same order and must be
 * changed together. An index outside 0 to 11 gives an empty caption and an invalid value, not an
 * error.
 */
#include "hosts/AdvHostInStorageElement.h"

#include "core/CellBits.h"

QString TAdvHostInStorageElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"单据编号", "供货商", "主机型号", "主机号", "发动机型号", "发动机号",
                                           "配置", "主机类型", "停放地", "完工日期", "入库日期", "备注"};
    return column >= 0 && column < 12 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TAdvHostInStorageElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: {
        auto provider = GetProvider();
        return provider ? provider->GetProviderName() : QString();
    }
    case 2: {
        auto model = GetModel();
        return model ? model->GetModelName() : QString();
    }
    case 3: return Record().Host_serial_number;
    case 4: return Record().Engine_model_Name;
    case 5: return Record().Engine_serial_number;
    case 6: return Record().Disposition;
    case 7: return QString();
    case 8: return Record().Location;
    case 9: return Record().completeDate;
    case 10: return GetVrDate();
    case 11: return GetComments();
    default: return QVariant();
    }
}

unsigned TAdvHostInStorageElement::GetOwnColumnFlags(int column)
{
    // Columns 9 and 10 hand over their dates unformatted, so the flag marks them as date-times.
    return column == 9 || column == 10 ? CellBit::DateTime : CellBit::Text;
}
