/*
 * Turns a bank record into SQL, card texts and list columns. Insert and update statements are
 * derived from the declared table in RegisterKindTables together with the record's fields, so no
 * column names are written out here for them. The channel list is the one thing read from the data
 * base directly, and it covers all stored banks rather than this one.
 */
#include "basic/BankElement.h"

#include "basic/BasicLog.h"
#include "basic/FmBank.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"

const QUuid TBankElement::BankTypeIID{QStringLiteral("{2F41560F-57B8-4125-A5FF-3FBDFE228A5D}")};

void TBankElement::Changed()
{
    TTavBaseElement::Changed();
    bank_.ShortName.clear();
    bank_.FullName.clear();
    bank_.Spokesman_Name.clear();
    bank_.Address.clear();
    bank_.Phone.clear();
    bank_.Fax.clear();
}

QString TBankElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::Bank(), bank_);
}

QString TBankElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::Bank(), bank_);
}

HResult TBankElement::GetChannels(QStringList& channels)
{
    channels.clear();
    // An exception inside the function ends here, with E_FAIL as the result, and does not reach
    // the dialog that asks for the channels.
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        // Grouping gives each channel once, however many banks share it: three banks with the
        // channels A, A and B give A and B.
        const HResult r = conn->ReadIntoList(QStringLiteral("Select Financing_Channe From EBank Group by Financing_Channe;"), channels);
        // Banks without a channel form a group of their own, which would be offered as a blank
        // choice. A null QString equals an empty one, so this removes both.
        channels.removeAll(QString());
        return r;
    });
}

QStringList TBankElement::GetCardValues()
{
    return {bank_.ShortName, bank_.FullName, bank_.Phone, bank_.Address, bank_.Fax, bank_.Financing_Channe,
            GetComments(), QString()};
}

Ref<IEditUI> TBankElement::GetEditor()
{
    return std::make_shared<TFmBank>();
}

const QList<TRegisterColumn<TBankElement>>& TBankElement::ListColumns()
{
    using E = TBankElement;
    // Makes the value function of a plain text column from a pointer to the field. The pointer is
    // captured by value because the function stays in the static table long after this call has
    // returned.
    auto text = [](QString TTavDataView::Bank::*field) {
        return [field](E& e) { return QVariant(e.Fields().*field); };
    };
    auto empty = [](E&) { return QVariant(QString()); };
    // Rows find their cells by position in this table, so the untitled entries also hold places:
    // Fax is column 6 only because an empty column stands at 5.
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("简称"), 0, CellBit::Text, text(&TTavDataView::Bank::ShortName)},
        {QStringLiteral("全称"), 0, CellBit::Text, text(&TTavDataView::Bank::FullName)},
        {QStringLiteral("联系人"), 0, CellBit::Text, text(&TTavDataView::Bank::Spokesman_Name)},
        {QStringLiteral("电话"), 0, CellBit::Text, text(&TTavDataView::Bank::Phone)},
        {QStringLiteral("地址"), -1, CellBit::Text, text(&TTavDataView::Bank::Address)},
        // The three columns without a caption or a value stay hidden: a list
        // shows no untitled empty columns.
        {QString(), -1, CellBit::Text, empty},
        {QStringLiteral("传真"), 0, CellBit::Text, text(&TTavDataView::Bank::Fax)},
        {QStringLiteral("渠道"), 0, CellBit::Text, text(&TTavDataView::Bank::Financing_Channe)},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.GetComments()); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
        {QString(), -1, 0, empty},
        {QString(), -1, 0, empty},
    };
    return columns;
}
