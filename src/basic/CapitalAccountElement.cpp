/*
 * Carries a capital account between its row in ECapitalAccount and the object that the list, the
 * card and the editor use. The declaration in RegisterKindTables supplies the column list, the
 * filling of the account's own fields and the insert and update statements, so a new column has to
 * be declared there. The common columns are kept by the base class, the account's own texts in
 * account_.
 */
#include "basic/CapitalAccountElement.h"

#include "basic/FmCapitalAccount.h"
#include "core/OrvikDataView.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"

const QUuid TCapitalAccountElement::CapitalAccountTypeIID{QStringLiteral("{5F241296-BD3C-4B3A-8C6A-EF463D612BE1}")};

QString TCapitalAccountElement::ColumnList()
{
    return RegisterKindTables::CapitalAccount().FieldList();
}

void TCapitalAccountElement::SetFieldFromRow(int column, const QVariant& value)
{
    // A null is skipped, not stored: the field keeps what it had, so the own texts stay empty in
    // an account just made or reset by Changed.
    if (value.isNull())
        return;
    // The common columns of this list come without PathIID and Frequency.
    static const int common[] = {0, 2, 3, 4, 5, 6};
    // The table turns a position in this shorter row into the base class's numbering: column 3
    // goes to the base as 4, while column 7 becomes own field 1, the short name.
    if (column < 6)
        TTavBaseElement::SetFieldFromRow(common[column], value);
    else
        SetOwnField(column - 6, value);
}

void TCapitalAccountElement::SetOwnField(int index, const QVariant& value)
{
    RegisterKindTables::CapitalAccount().SetOwnField(account_, index, value);
}

void TCapitalAccountElement::Changed()
{
    TTavBaseElement::Changed();
    account_ = TTavDataView::CapitalAccount{};
}

QString TCapitalAccountElement::GetSelectSql()
{
    // The placeholders go by number, not by place in the text: %0 is the IID, %1 the column list.
    return FormatIndexed(QStringLiteral("select %1:s From ECapitalAccount where IID= %0:s;"), {GuidToSql(GetIID()), ColumnList()});
}

QString TCapitalAccountElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::CapitalAccount(), account_);
}

QString TCapitalAccountElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::CapitalAccount(), account_);
}

QString TCapitalAccountElement::GetUnchangedSql()
{
    // The count is 1 while the stored row still has the ModifiedTime held here, and 0 once it was
    // changed or deleted. Without a valid time there is nothing to compare, so the statement is
    // empty.
    const QDateTime modified = Prem().ModifiedTime;
    if (!modified.isValid())
        return QString();
    return FormatIndexed(QStringLiteral("select Count(1) From ECapitalAccount where IID=%0:s  and  ModifiedTime=%1:s;"),
                         {GuidToSql(GetIID()), DateTimeToSql(modified)});
}

QStringList TCapitalAccountElement::GetCardValues()
{
    return {account_.SN, account_.CapitalAccountName, account_.Bankofdeposit, account_.Acount, GetComments()};
}

Ref<IEditUI> TCapitalAccountElement::GetEditor()
{
    return std::make_shared<TFmCapitalAccount>();
}

const QList<TRegisterColumn<TCapitalAccountElement>>& TCapitalAccountElement::ListColumns()
{
    using E = TCapitalAccountElement;
    using F = TTavDataView::CapitalAccount;
    // Makes a getter from a member pointer. The pointer is captured by value, because the getters
    // live on in the static list after this call.
    auto text = [](QString F::*field) { return [field](E& e) { return QVariant(e.Fields().*field); }; };
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("账户简称"), 0, CellBit::Text, text(&F::SN)},
        {QStringLiteral("账户名称"), 0, CellBit::Text, text(&F::CapitalAccountName)},
        {QStringLiteral("开户行"), 0, CellBit::Text, text(&F::Bankofdeposit)},
        {QStringLiteral("帐号"), 0, CellBit::Text, text(&F::Acount)},
        {QStringLiteral("备注"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
        {QStringLiteral("类型"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetTypeName()); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
