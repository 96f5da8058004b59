#include "basic/BankElement.h"

#include "basic/BasicLog.h"
#include "basic/FmBank.h"
#include "core/TextRoutines.h"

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
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return conn->InsertSql(QStringLiteral("EBank"),
                           {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments"),
                            QStringLiteral("ShortName"), QStringLiteral("FullName"), QStringLiteral("Spokesman_Name"),
                            QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("Fax"),
                            QStringLiteral("Financing_Channe")},
                           {conn->GuidToSql(GetIID()), conn->GuidToSql(Prem().PathIID), conn->QuotedStr(GetComments()),
                            conn->QuotedStr(bank_.ShortName), conn->QuotedStr(bank_.FullName),
                            conn->QuotedStr(bank_.Spokesman_Name), conn->QuotedStr(bank_.Address),
                            conn->QuotedStr(bank_.Phone), conn->QuotedStr(bank_.Fax), conn->QuotedStr(bank_.Financing_Channe)});
}

QString TBankElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return FormatIndexed(
        QStringLiteral("update  EBank set ModifiedTime=getdate(),Comments=%1:s,ShortName=%2:s,FullName=%3:s,"
                       "Spokesman_Name=%4:s,Address=%5:s,Phone=%6:s,Fax=%7:s,Financing_Channe=%8:s Where IID=%0:s;"),
        {conn->GuidToSql(GetIID()), conn->QuotedStr(GetComments()), conn->QuotedStr(bank_.ShortName),
         conn->QuotedStr(bank_.FullName), conn->QuotedStr(bank_.Spokesman_Name), conn->QuotedStr(bank_.Address),
         conn->QuotedStr(bank_.Phone), conn->QuotedStr(bank_.Fax), conn->QuotedStr(bank_.Financing_Channe)});
}

HResult TBankElement::GetChannels(QStringList& channels)
{
    channels.clear();
    return Guarded(lcBasic(), "TBankElement::GetChannels", E_FAIL, [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        const HResult r = conn->ReadIntoList(QStringLiteral("Select Financing_Channe From EBank Group by Financing_Channe;"), channels);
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
    auto text = [](QString TTavDataView::Bank::*field) {
        return [field](E& e) { return QVariant(e.Fields().*field); };
    };
    auto empty = [](E&) { return QVariant(QString()); };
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
