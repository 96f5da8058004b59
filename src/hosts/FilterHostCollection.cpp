/*
 * Turns a search text, a column choice and a match mode into a query on CHostObject, and its rows
 * into host elements. The three public fields are read whenever the caption or the SQL is asked
 * for, so a change to them shows in the next call. Condition builds the text match, GetSelectSql
 * adds the user's sale-place limit, and CreateElementFromRow fills the elements.
 */
#include "hosts/FilterHostCollection.h"

#include "core/Program.h"
#include "data/DataConn.h"
#include "hosts/FilterHostElement.h"
#include "hosts/HostsLog.h"
#include "product/TavAccountBookElement.h"

const QUuid TFilterHostCollection::FixedIID{QStringLiteral("{FC381A58-99BB-4A5E-A475-556E0819303F}")};

namespace {

// The text as an SQL string literal, for the caption only.
QString QuotedCaptionText(QString text)
{
    // Doubles inner quotes: O'B becomes 'O''B'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

TFilterHostCollection::TFilterHostCollection(const QString& text, int column, bool contains)
    : SearchText(text), SearchColumn(column), Contains(contains)
{
    SetIID(FixedIID);
}

QString TFilterHostCollection::ColumnName(int column)
{
    switch (column) {
    case GuaranteeNumber: return QStringLiteral("HostGuaranteSn");
    case EngineNumber: return QStringLiteral("Engine_serial_number");
    // An unknown column falls back to the serial number, as the caption does, so that caption and
    // query name the same column.
    default: return QStringLiteral("Host_serial_number");
    }
}

QString TFilterHostCollection::GetCaption()
{
    static const char* const names[] = {"机号", "三包单号", "发动机号"};
    const QString name = QString::fromUtf8(names[SearchColumn >= 0 && SearchColumn <= 2 ? SearchColumn : 0]);
    const QString text = QuotedCaptionText(SearchText);
    return Contains ? QStringLiteral("%1 包含 %2 主机列表").arg(name, text)
                    : QStringLiteral("%1=%2 主机列表").arg(name, text);
}

QString TFilterHostCollection::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_REPORT.BMP").arg(program ? program->GetResourceDllName() : QString());
}

QString TFilterHostCollection::Condition()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const QString column = ColumnName(SearchColumn);
    if (!Contains)
        return column + QLatin1Char('=') + conn->QuotedStr(SearchText);
    // The text is escaped before the outer percent signs are added; escaping afterwards would turn
    // these into literal characters too. With column 1 and the text A1 the pattern is %A1%.
    return column + QStringLiteral(" like ")
           + conn->LikeToSql(QLatin1Char('%') + LikeEscape(SearchText) + QLatin1Char('%'));
}

QString TFilterHostCollection::GetSelectSql()
{
    const QString condition = Condition();
    // Without a connection there is no condition, and the select stays empty rather than ending in
    // a bare "where".
    if (condition.isEmpty())
        return QString();
    // The user's sale places limit the hosts found.
    QString salePlace;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    const bool limited = book && book->GetHostSalePlaceCondition(salePlace);
    // The parentheses keep each condition whole, so an "or" inside one of them cannot loosen the
    // other.
    return QStringLiteral("Select ") + THostElement::ColumnList() + QStringLiteral(" From CHostObject where ")
           + (limited ? QStringLiteral("(%1) and (%2)").arg(condition, salePlace) : condition) + QLatin1Char(';');
}

HResult TFilterHostCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcHosts(), E_FAIL, [&] {
        auto host = std::make_shared<TFilterHostElement>();
        host->SetAccountBook(GetAccountBook());
        // The first row creates the caption table and later rows receive the same one, so it lives
        // at least as long as this list.
        if (!holderCaptions_)
            holderCaptions_ = std::make_shared<THostElement::THolderCaptions>();
        host->ShareHolderCaptions(holderCaptions_);
        // Row values go in by position, so the order of THostElement::ColumnList must match the
        // indexes of SetFieldValue.
        for (int i = 0; i < row.size(); ++i)
            host->SetFieldValue(i, row.at(i));
        host->MarkLoaded();
        element = std::static_pointer_cast<IHostElement>(host);
        return S_OK;
    });
}
