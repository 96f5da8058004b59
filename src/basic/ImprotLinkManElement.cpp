/*
 * Fills a link man from a spreadsheet row through a static target table, and shows the result in
 * preview columns that have their own order. A preview index must therefore go through the column
 * list before it reaches a target.
 */
#include "basic/ImprotLinkManElement.h"

namespace {

// The preview columns: the targets with "电子邮件" for "EMail" and "关键字"
// before "图释路径"; -1 marks that column.
const QList<QPair<QString, int>>& LinkManPreviewColumns()
{
    // The number in each pair is a position in Targets(), so reordering the targets means
    // renumbering here. From "图释路径" on the two differ: preview column 10 reads target 9, column 11
    // reads target 10.
    static const QList<QPair<QString, int>> columns{
        {QStringLiteral("编号"), 0},     {QStringLiteral("姓名"), 1},     {QStringLiteral("移动电话"), 2},
        {QStringLiteral("电话"), 3},     {QStringLiteral("QQ"), 4},       {QStringLiteral("电子邮件"), 5},
        {QStringLiteral("地址"), 6},     {QStringLiteral("邮编"), 7},     {QStringLiteral("身份证"), 8},
        {QStringLiteral("关键字"), -1},  {QStringLiteral("图释路径"), 9}, {QStringLiteral("备注"), 10}};
    return columns;
}

}  // namespace

const TImportTargets<TImprotLinkManElement>& TImprotLinkManElement::Targets()
{
    using TLinkMan = TTavDataView::linkMan;
    static const TImportTargets<TImprotLinkManElement> targets = TImportTargets<TImprotLinkManElement>()
        ("编号", &TLinkMan::SN).Required("联系人编号为空")
        ("姓名", &TLinkMan::LinkName).Required("联系人名称不能为空")
        ("移动电话", &TLinkMan::Mobile)
        ("电话", &TLinkMan::Phone)
        ("QQ", &TLinkMan::QQ)
        ("EMail", &TLinkMan::Email)
        ("地址", &TLinkMan::Address)
        ("邮编", &TLinkMan::ZIP)
        ("身份证", &TLinkMan::IDCard)
        ("图释路径", &TLinkMan::ImgURL)
        .Text("备注", [](TImprotLinkManElement& row) { return &row.Prem().Comments; });
    return targets;
}

QStringList TImprotLinkManElement::RejectReasons()
{
    return Targets().MissingReasons(*this);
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
    // "关键字" has no import target, so its -1 must be caught here and read straight from the record
    // instead of being passed to TargetValue.
    return target < 0 ? QVariant(Fields().CatalogKey) : TargetValue(target);
}
