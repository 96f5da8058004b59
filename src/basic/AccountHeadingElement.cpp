/*
 * Supplies the words, SQL statements, editor and list columns of an account heading. The direction
 * flag runs through all of it: true means income and false expense, and it selects the wording,
 * the folder tree and the set of codes a new code is counted in. The statements address one row of
 * EAccountHeading by the element's own IID, so that IID must be set before they are built.
 */
#include "basic/AccountHeadingElement.h"

#include "basic/BasicLog.h"
#include "basic/FmAccountHeading.h"
#include "core/TextRoutines.h"

QString TAccountHeadingElement::DirectionWord(bool direction)
{
    return direction ? QStringLiteral("收入") : QStringLiteral("支出");
}

QString TAccountHeadingElement::DirectionKindText(bool direction)
{
    return direction ? QStringLiteral("收入科目") : QStringLiteral("支出科目");
}

QUuid TAccountHeadingElement::FolderKindOf(bool direction)
{
    return direction ? TavRegisters::IncomeHeadings : TavRegisters::ChargeHeadings;
}

HResult TAccountHeadingElement::ProposeSerialCode(QString& code)
{
    // The connection comes first because its BoolToSql writes the direction into the query.
    // Without a connection the code passed in stays as it was.
    auto conn = GetDataConn();
    if (!conn)
        return E_FAIL;
    // Only codes of this heading's direction are read, so both trees count separately: with 00007
    // the largest income code, the next income heading gets 00008 whatever the expense codes are.
    return GetNewCode(QStringLiteral("select SerialCode From EAccountHeading where Direction=%1;").arg(conn->BoolToSql(Direction())),
                      5, code);
}

QString TAccountHeadingElement::GetSelectSql()
{
    return QStringLiteral("select ") + ColumnList() + QStringLiteral(" From EAccountHeading where IID= ") + GuidToSql(GetIID())
        + QLatin1Char(';');
}

QString TAccountHeadingElement::GetDeleteSql()
{
    return QStringLiteral("delete From EAccountHeading where IID= ") + GuidToSql(GetIID()) + QLatin1Char(';');
}

QString TAccountHeadingElement::GetDisableSql()
{
    // The placeholders are numbered by their place in the argument list, not in the text: %0 is
    // the IID and %1 the status, though the status appears first.
    return FormatIndexed(QStringLiteral("update  EAccountHeading set Status=%1:s Where IID=%0:s;"),
                         {GuidToSql(GetIID()), QString::number(BaseStatus::Disabled)});
}

QString TAccountHeadingElement::GetEnableSql()
{
    return FormatIndexed(QStringLiteral("update  EAccountHeading set Status=%1:s Where IID=%0:s;"),
                         {GuidToSql(GetIID()), QString::number(BaseStatus::InUse)});
}

QString TAccountHeadingElement::GetExistsSql()
{
    return QStringLiteral("select Count(1) from EAccountHeading where IID=%1 ").arg(GuidToSql(GetIID()));
}

Ref<IEditUI> TAccountHeadingElement::GetEditor()
{
    return std::make_shared<TFmAccountHeading>();
}

const QList<TRegisterColumn<TAccountHeadingElement>>& TAccountHeadingElement::ListColumns()
{
    using E = TAccountHeadingElement;
    // Built on the first call and shared by all rows, so each function takes the element as its
    // argument and captures none.
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetSerialCode()); }},
        {QStringLiteral("科目名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetName()); }},
        {QStringLiteral("方向"), 0, CellBit::Text, [](E& e) { return QVariant(e.DirectionWord(e.Direction())); }},
        {QStringLiteral("内置"), -1, CellBit::CheckBox, [](E& e) { return QVariant(e.Prem().Internal); }},
        {QStringLiteral("类型"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetTypeName()); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
