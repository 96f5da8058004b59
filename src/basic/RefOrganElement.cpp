/*
 * Builds the SQL by which a business unit is loaded, saved, disabled and deleted. Insert and
 * update come from the table declaration; the other statements are spelled out here with the IID
 * as key. ColumnList supplies the columns of the selects here and in the folder, and SetOwnField
 * puts values back by index through the same declaration. The statements are only returned as
 * text, whereas IsNameTaken runs its query at once.
 */
#include "basic/RefOrganElement.h"

#include "basic/BasicLog.h"
#include "basic/FmRefOrgan.h"
#include "core/OrvikDataView.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"

const QUuid TRefOrganElement::RefOrganTypeIID{QStringLiteral("{4F090B96-FD67-45D1-BB7A-7B4F6920FB60}")};

QString TRefOrganElement::ColumnList()
{
    return RegisterKindTables::RefOrgan().FieldList();
}

// A negative index gives -1; any other moves down by one, so index 1 becomes operation 0 and index
// 0 also ends at -1.
int TRefOrganElement::MapOperation(int code)
{
    const int index = GetRightIndex(code);
    return index < 0 ? -1 : index - 1;
}

void TRefOrganElement::SetOwnField(int index, const QVariant& value)
{
    RegisterKindTables::RefOrgan().SetOwnField(organ_, index, value);
}

void TRefOrganElement::Changed()
{
    TTavBaseElement::Changed();
    organ_.RefOrganName.clear();
    organ_.SerialCode.clear();
}

// A placeholder's number is the position in the value list, not in the text: %0:s is the IID
// although %1:s comes first.
QString TRefOrganElement::GetSelectSql()
{
    return FormatIndexed(QStringLiteral("select %1:s From ERefOrgan where IID= %0:s;"), {GuidToSql(GetIID()), ColumnList()});
}

QString TRefOrganElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::RefOrgan(), organ_);
}

QString TRefOrganElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::RefOrgan(), organ_);
}

QString TRefOrganElement::GetDeleteSql()
{
    return FormatIndexed(QStringLiteral("delete  From ERefOrgan where IID= %0:s;"), {GuidToSql(GetIID())});
}

// Only Status is set, to -1, and the row stays; GetEnableSql sets it back to 0.
QString TRefOrganElement::GetDisableSql()
{
    return FormatIndexed(QStringLiteral("update  ERefOrgan set Status=%1:s Where IID=%0:s;"), {GuidToSql(GetIID()), QStringLiteral("-1")});
}

QString TRefOrganElement::GetEnableSql()
{
    return FormatIndexed(QStringLiteral("update  ERefOrgan set Status=%1:s Where IID=%0:s;"), {GuidToSql(GetIID()), QStringLiteral("0")});
}

QString TRefOrganElement::GetExistsSql()
{
    return QStringLiteral("select Count(1) from ERefOrgan where IID=%1 ").arg(GuidToSql(GetIID()));
}

QString TRefOrganElement::GetUnchangedSql()
{
    const QDateTime modified = Prem().ModifiedTime;
    // Without a valid time there is nothing to compare, so the result is an empty text instead of
    // a statement.
    if (!modified.isValid())
        return QString();
    // Counts 1 while the row still carries the time held here, 0 once it has another time or is
    // gone.
    return FormatIndexed(QStringLiteral("select Count(1) From ERefOrgan where IID=%0:s  and  ModifiedTime=%1:s;"),
                         {GuidToSql(GetIID()), DateTimeToSql(modified)});
}

HResult TRefOrganElement::IsNameTaken(const QString& name, bool& taken)
{
    // Reset first, so a failure leaves it false too; the answer counts only with S_OK.
    taken = false;
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        QVariant count;
        // Leaving out the own IID lets a unit keep its name: if only its own row has it, the count
        // is 0.
        const QString sql = FormatIndexed(QStringLiteral("Select Count(1) From ERefOrgan Where RefOrganName=%0:s  and IID<>%1:s;"),
                                          {conn->QuotedStr(name), conn->GuidToSql(GetIID())});
        if (conn->QueryScalar(sql, count) != S_OK || count.isNull())
            return E_FAIL;
        taken = count.toLongLong() > 0;
        return S_OK;
    });
}

bool TRefOrganElement::AutoNumbers()
{
    return HoldFlag::IsSet(GetHoldMenuOP().LoadHoldFlags(), HoldFlag::AutoNumber);
}

Ref<IEditUI> TRefOrganElement::GetEditor()
{
    return std::make_shared<TFmRefOrgan>();
}

const QList<TRegisterColumn<TRefOrganElement>>& TRefOrganElement::ListColumns()
{
    using E = TRefOrganElement;
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("名称"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetName()); }},
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetSerialCode()); }},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
        {QStringLiteral("类型"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetTypeName()); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
