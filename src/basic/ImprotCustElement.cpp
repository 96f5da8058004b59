#include "basic/ImprotCustElement.h"

namespace {

const QStringList& CustImportCaptions()
{
    static const QStringList captions{
        QStringLiteral("编号"), QStringLiteral("客户名称"), QStringLiteral("联系人"), QStringLiteral("电话"),
        QStringLiteral("地址"), QStringLiteral("邮编"),     QStringLiteral("传真"),   QStringLiteral("邮件"),
        QStringLiteral("期初应收"), QStringLiteral("开户行"), QStringLiteral("账号"), QStringLiteral("税号"),
        QStringLiteral("图释路径"), QStringLiteral("备注")};
    return captions;
}

constexpr int kCustOpeningColumn = 8;

}  // namespace

int TImprotCustElement::TargetCount()
{
    return static_cast<int>(CustImportCaptions().size());
}

QString TImprotCustElement::TargetCaption(int index)
{
    return CustImportCaptions().value(index);
}

QVariant TImprotCustElement::TargetValue(int index)
{
    auto& f = Fields();
    switch (index) {
    case 0: return f.SerialCode;
    case 1: return f.CustomerName;
    case 2: return f.Spokesman_Name;
    case 3: return f.Phone;
    case 4: return f.Address;
    case 5: return f.ZIP;
    case 6: return f.Fax;
    case 7: return f.Email;
    case 12: return imgUrl_;
    case 13: return GetComments();
    default: return QString();
    }
}

void TImprotCustElement::SetTargetValue(int index, const QString& text)
{
    auto& f = Fields();
    switch (index) {
    case 0: f.SerialCode = text; break;
    case 1: f.CustomerName = text; break;
    case 2: f.Spokesman_Name = text; break;
    case 3: f.Phone = text; break;
    case 4: f.Address = text; break;
    case 5: f.ZIP = text; break;
    case 6: f.Fax = text; break;
    case 7: f.Email = text; break;
    case 12: imgUrl_ = text; break;
    case 13: SetComments(text); break;
    default: break;  // read, stored nowhere
    }
}

unsigned TImprotCustElement::GetColumnFlags(int index)
{
    return index == kCustOpeningColumn ? CellBit::Money : CellBit::Text;
}

QStringList TImprotCustElement::RejectReasons()
{
    QStringList reasons;
    const auto& f = Fields();
    if (f.SerialCode.trimmed().isEmpty())
        reasons << QStringLiteral("客户编号为空");
    if (f.CustomerName.trimmed().isEmpty()) {
        reasons << QStringLiteral("客户名称不能为空");
    } else {
        bool taken = false;
        if (IsNameTaken(f.CustomerName, taken) != S_OK)
            reasons << QStringLiteral("无法确认客户名称是否重复");
        else if (taken)
            reasons << QStringLiteral("客户名称重复");
    }
    return reasons;
}
