/*
 * Maps a spreadsheet row onto a customer through one static table, where a target's position is
 * the index used to read, write and preview it.
 */
#include "basic/ImprotCustElement.h"

namespace {

// Zero-based position of "期初应收" in Targets(); inserting or removing a target before it means
// changing this number too.
constexpr int kCustOpeningColumn = 8;

}  // namespace

const TImportTargets<TImprotCustElement>& TImprotCustElement::Targets()
{
    using TCust = TTavDataView::Cust;
    static const TImportTargets<TImprotCustElement> targets = TImportTargets<TImprotCustElement>()
        ("编号", &TCust::SerialCode).Required("客户编号为空")
        ("客户名称", &TCust::CustomerName).Required("客户名称不能为空")
        ("联系人", &TCust::Spokesman_Name)
        ("电话", &TCust::Phone)
        ("地址", &TCust::Address)
        ("邮编", &TCust::ZIP)
        ("传真", &TCust::Fax)
        ("邮件", &TCust::Email)
        .Unstored("期初应收")
        .Unstored("开户行")
        .Unstored("账号")
        .Unstored("税号")
        .Bound("图释路径", [](TImprotCustElement& row) { return row.imgUrl_; },
               [](TImprotCustElement& row, const QString& text) { row.imgUrl_ = text; })
        .Text("备注", [](TImprotCustElement& row) { return &row.Prem().Comments; });
    return targets;
}

unsigned TImprotCustElement::GetColumnFlags(int index)
{
    return index == kCustOpeningColumn ? CellBit::Money : CellBit::Text;
}

QStringList TImprotCustElement::RejectReasons()
{
    QStringList reasons = Targets().MissingReasons(*this);
    const auto& f = Fields();
    // A blank name is already reported by MissingReasons, so the duplicate lookup is skipped.
    if (!f.CustomerName.trimmed().isEmpty()) {
        bool taken = false;
        // A failed lookup gets its own reason; otherwise an unchecked name would pass as free.
        if (IsNameTaken(f.CustomerName, taken) != S_OK)
            reasons << QStringLiteral("无法确认客户名称是否重复");
        else if (taken)
            reasons << QStringLiteral("客户名称重复");
    }
    return reasons;
}
