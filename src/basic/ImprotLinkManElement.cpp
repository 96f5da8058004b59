#include "basic/ImprotLinkManElement.h"

namespace {

const QStringList& LinkManImportCaptions()
{
    static const QStringList captions{
        QStringLiteral("编号"), QStringLiteral("姓名"), QStringLiteral("移动电话"), QStringLiteral("电话"),
        QStringLiteral("QQ"),   QStringLiteral("EMail"), QStringLiteral("地址"),    QStringLiteral("邮编"),
        QStringLiteral("身份证"), QStringLiteral("图释路径"), QStringLiteral("备注")};
    return captions;
}

// The preview columns: the targets with "电子邮件" for "EMail" and "关键字"
// before "图释路径"; -1 marks that column.
const QList<QPair<QString, int>>& LinkManPreviewColumns()
{
    static const QList<QPair<QString, int>> columns{
        {QStringLiteral("编号"), 0},     {QStringLiteral("姓名"), 1},     {QStringLiteral("移动电话"), 2},
        {QStringLiteral("电话"), 3},     {QStringLiteral("QQ"), 4},       {QStringLiteral("电子邮件"), 5},
        {QStringLiteral("地址"), 6},     {QStringLiteral("邮编"), 7},     {QStringLiteral("身份证"), 8},
        {QStringLiteral("关键字"), -1},  {QStringLiteral("图释路径"), 9}, {QStringLiteral("备注"), 10}};
    return columns;
}

}  // namespace

int TImprotLinkManElement::TargetCount()
{
    return static_cast<int>(LinkManImportCaptions().size());
}

QString TImprotLinkManElement::TargetCaption(int index)
{
    return LinkManImportCaptions().value(index);
}

QVariant TImprotLinkManElement::TargetValue(int index)
{
    auto& f = Fields();
    switch (index) {
    case 0: return f.SN;
    case 1: return f.LinkName;
    case 2: return f.Mobile;
    case 3: return f.Phone;
    case 4: return f.QQ;
    case 5: return f.Email;
    case 6: return f.Address;
    case 7: return f.ZIP;
    case 8: return f.IDCard;
    case 9: return f.ImgURL;
    case 10: return GetComments();
    default: return QString();
    }
}

void TImprotLinkManElement::SetTargetValue(int index, const QString& text)
{
    auto& f = Fields();
    switch (index) {
    case 0: f.SN = text; break;
    case 1: f.LinkName = text; break;
    case 2: f.Mobile = text; break;
    case 3: f.Phone = text; break;
    case 4: f.QQ = text; break;
    case 5: f.Email = text; break;
    case 6: f.Address = text; break;
    case 7: f.ZIP = text; break;
    case 8: f.IDCard = text; break;
    case 9: f.ImgURL = text; break;
    case 10: SetComments(text); break;
    default: break;
    }
}

QStringList TImprotLinkManElement::RejectReasons()
{
    QStringList reasons;
    if (Fields().SN.trimmed().isEmpty())
        reasons << QStringLiteral("联系人编号为空");
    if (Fields().LinkName.trimmed().isEmpty())
        reasons << QStringLiteral("联系人名称不能为空");
    return reasons;
}

int TImprotLinkManElement::GetColumnCount()
{
    return static_cast<int>(LinkManPreviewColumns().size());
}

QString TImprotLinkManElement::GetColumnCaption(int index)
{
    return index >= 0 && index < LinkManPreviewColumns().size() ? LinkManPreviewColumns()[index].first : QString();
}

QVariant TImprotLinkManElement::GetValue(int index)
{
    if (index < 0 || index >= LinkManPreviewColumns().size())
        return QString();
    const int target = LinkManPreviewColumns()[index].second;
    return target < 0 ? QVariant(Fields().CatalogKey) : TargetValue(target);
}
