/*
 * Supplies the shared pieces of a kind's registration and the builder that collects them into one
 * TTavKindRow. The KindRows functions return plain values (register references, limits, rules, SQL
 * fragments) that are handed to the chained setters of TKindRow. A setter fills its part of the
 * row and returns the builder, and the conversion operator copies the result out. Declared must
 * run before NumberCaption, because it writes the list orders that NumberCaption renames. Names,
 * OneLive and ListFigure add to what is there; the other setters replace it.
 */
#include "product/KindRowBuilder.h"

#include <functional>

#include "core/BaseElement.h"
#include "data/LinkManInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/RegisterKindTables.h"

namespace KindRows {

TNumberRule LiveNumbers()
{
    return TNumberRule{{VoucherStatus::Draft, VoucherStatus::Posted, VoucherStatus::Rechecked}};
}

QStringList SalePlaceColumn()
{
    return {QStringLiteral("SalePlace_IID")};
}

QString AmountColumn()
{
    return QStringLiteral("Amount");
}

// For PurePrice and Tax this gives "coalesce(PurePrice,0)+coalesce(Tax,0)". Without the coalesce
// one null column would make the whole sum null. An empty list gives an empty text, which is no
// valid expression.
QString MoneyTerms(const QStringList& columns)
{
    QStringList terms;
    for (const QString& column : columns)
        terms << QStringLiteral("coalesce(%1,0)").arg(column);
    return terms.join(QLatin1Char('+'));
}

// A null Direction fails the <>0 test in SQL and so falls to the ELSE branch, counting as money
// out.
QString AmountSignedByDirection()
{
    return QStringLiteral("CASE WHEN Direction<>0 THEN coalesce(Amount,0) ELSE -coalesce(Amount,0) END");
}

QString AmountCaption()
{
    return QStringLiteral("金额");
}

namespace {

// The model's name and the host's number, which fill the messages about a host.
const QString& HostSubjectSql()
{
    // The left join keeps the host's row when its model is not found, so the number still reaches
    // the message with an empty model name.
    static const QString sql = QStringLiteral(
        "select m.ModelName, h.Host_serial_number From CHostObject h left join EModel m on m.IID=h.Host_model_IID "
        "where h.IID=%1;");
    return sql;
}

} // namespace

TRegisterRef NamesCust()
{
    return {QStringLiteral("Cust_IID"), RegisterKindTables::Cust().Table(), QStringLiteral("客户")};
}

TRegisterRef NamesBank()
{
    return {QStringLiteral("Bank_IID"), RegisterKindTables::Bank().Table(), QStringLiteral("金融机构")};
}

TRegisterRef NamesSalePlace()
{
    return {SalePlaceColumn().constFirst(), RegisterKindTables::SalePlace().Table(), QStringLiteral("销售网点")};
}

TRegisterRef NamesProvider()
{
    // The two empty texts are the condition and the id name inside a list column, neither of which
    // is needed here; the closing false is KeepsRow.
    return {QStringLiteral("Provider_IID"), RegisterKindTables::Provider().Table(), QStringLiteral("供货商"), QString(), QString(), false};
}

TRegisterRef NamesModel()
{
    return {QStringLiteral("Host_model_IID"), RegisterKindTables::Model().Table(), QStringLiteral("主机型号"), QString(), QString(), false};
}

TRegisterRef NamesCapitalAccount()
{
    return {QStringLiteral("CapitalAccount_IID"), RegisterKindTables::CapitalAccount().Table(), QStringLiteral("资金账户"),
            QString(), QString(), false};
}

TRegisterRef NamesAccountHeading()
{
    return {QStringLiteral("AccountHeadIID"), RegisterKindTables::AccountHeading().Table(), QStringLiteral("资金科目"), QString(),
            QString(), false};
}

// Works on its own copy, so the flag is raised for the calling kind alone.
TRegisterRef KeepingRow(TRegisterRef ref)
{
    ref.KeepsRow = true;
    return ref;
}

namespace {

// The registers an organisation is taken from, by its organisation code.
struct TOrganRegister {
    int type;
    // A reference, not a copy: the register table's name must outlive the entry.
    const QString& table;
    const char* caption;
};

QList<TOrganRegister> OrganRegisters()
{
    return {
        {OrganTypeCode::SalePlace, RegisterKindTables::SalePlace().Table(), "销售网点"},
        {OrganTypeCode::Provider, RegisterKindTables::Provider().Table(), "供货商"},
        {OrganTypeCode::Cust, RegisterKindTables::Cust().Table(), "客户"},
        {OrganTypeCode::Bank, RegisterKindTables::Bank().Table(), "金融机构"},
        {OrganTypeCode::RefOrgan, RegisterKindTables::RefOrgan().Table(), "业务单位"},
        {OrganTypeCode::LinkMan, RegisterKindTables::LinkMan().Table(), "联系人"},
    };
}

// An organisation named by `column`, of the register `typeColumn` says;
// `keeps` tells which registers' rows it keeps.
QList<TRegisterRef> NamesOrgan(const QString& column, const QString& typeColumn, const std::function<bool(int)>& keeps)
{
    // Gives one reference per register, all on the same column, each with a condition on the type
    // column. A document's organisation type therefore picks the register its id is looked up in,
    // and the id is not sought in the other five.
    QList<TRegisterRef> refs;
    for (const TOrganRegister& organ : OrganRegisters())
        refs << TRegisterRef{column, organ.table, QString::fromUtf8(organ.caption),
                             QStringLiteral("%1=%2").arg(typeColumn).arg(organ.type), QString(), keeps(organ.type)};
    return refs;
}

} // namespace

QList<TRegisterRef> NamesCounterpart()
{
    return NamesOrgan(QStringLiteral("Organ_IID"), QStringLiteral("OrganType"),
                      [](int type) { return type == OrganTypeCode::Bank; });
}

// Both ends name an organisation of any type, so the result holds twelve references, six for each
// end, and just the sale-place one of each end keeps its row.
QList<TRegisterRef> NamesMovePlaces()
{
    const auto place = [](int type) { return type == OrganTypeCode::SalePlace; };
    return NamesOrgan(QStringLiteral("FromLocIID"), QStringLiteral("FromLocType"), place)
           + NamesOrgan(QStringLiteral("ToLocIID"), QStringLiteral("ToLocType"), place);
}

TRegisterRef NamesWorkProcess()
{
    return {QStringLiteral("WorkProcessIID"), RegisterKindTables::WorkProcess().Table(), QStringLiteral("流程")};
}

TRegisterRef NamesPriceHeading()
{
    return {QStringLiteral("PriceHeadingIID"), RegisterKindTables::PriceHeading().Table(), QStringLiteral("价格科目")};
}

TRegisterRef NamesHostCharges()
{
    return {QStringLiteral("ChargeXml"), RegisterKindTables::HostCharge().Table(), QStringLiteral("费用类型"), QString(),
            QStringLiteral("HostChargeIID")};
}

TRegisterRef NamesFeeHeadings()
{
    return {QStringLiteral("FeeSetXML"), RegisterKindTables::AccountHeading().Table(), QStringLiteral("资金科目"), QString(),
            QStringLiteral("AccountHeadingIID"), false};
}

QList<TRegisterRef> NamesLinkMen(const QStringList& columns)
{
    QList<TRegisterRef> refs;
    for (const QString& column : columns)
        refs << TRegisterRef{column, RegisterKindTables::LinkMan().Table(), QStringLiteral("联系人"), QString(), QString(), false};
    return refs;
}

TOneLiveRule OnePerHost(const char* title, const char* text, QStringList marks)
{
    TOneLiveRule rule;
    // KeyOf must return its values in the order of these columns, here a single one.
    rule.KeyColumns = {QStringLiteral("Host_IID")};
    // The host a host document names.
    rule.KeyOf = [](const Ref<IInterface>& document) {
        auto host = query<IHostVoucherElement>(document);
        // A document that is not a host voucher gives an empty key instead of a null host id.
        return host ? QVariantList{host->GetHostIID()} : QVariantList();
    };
    rule.SubjectSql = HostSubjectSql();
    rule.Title = QString::fromUtf8(title);
    rule.Text = QString::fromUtf8(text);
    rule.EngineMarks = std::move(marks);
    return rule;
}

// The bound is in whole currency units, so callers scale it themselves before the call.
TKindLimit Limit(QStringList columns, TTest test, std::int64_t bound, const QString& title, const QString& text)
{
    return TKindLimit{std::move(columns), test, Currency::FromInt(bound), title, text};
}

TKindLimit NotValidAmount(QStringList columns, TTest test, const QString& caption, const QString& hint)
{
    return Limit(std::move(columns), test, 0, QStringLiteral("%1 不是合法的数值。").arg(caption), hint);
}

QString Above0Hint()
{
    return QStringLiteral("\r\n\r\n提示:在本系统中,金额>0");
}

TKindLimit AtMostTenThousands(const QString& column, int tenThousands)
{
    // 1000 becomes a bound of 10000000. The cast comes before the multiplication because 300000
    // times 10000 is 3000000000, beyond a 32-bit int.
    return Limit({column}, TTest::AtMost, std::int64_t(tenThousands) * 10000,
                 QStringLiteral("为限制误录,%1 金额不能大于%2万。").arg(QStringLiteral("金额")).arg(tenThousands),
                 QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位"));
}

// The bound is passed as a positive number: 1000 gives -10000000 here, and the message puts its
// own minus sign before the 1000. The text names the amount whatever column is tested.
TKindLimit AtLeastMinusTenThousands(const QString& column, int tenThousands)
{
    return Limit({column}, TTest::AtLeast, -std::int64_t(tenThousands) * 10000,
                 BelowMinusTenThousandsText(AmountCaption(), tenThousands),
                 QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位"));
}

QString BelowMinusTenThousandsText(const QString& caption, int tenThousands)
{
    return QStringLiteral("为限制误录,%1不能小于-%2万。").arg(caption).arg(tenThousands);
}

TKindLimit RequiredAbove0(const QString& column, const QString& caption)
{
    return Limit({column}, TTest::Above, 0, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(caption));
}

TKindLimit NotNegative(const QString& column, const QString& caption)
{
    return Limit({column}, TTest::AtLeast, 0, QStringLiteral("数据无效"), QStringLiteral("请确认 %1 大于或等于零").arg(caption));
}

QList<TKindLimit> InvoiceLimits()
{
    return {NotValidAmount({QStringLiteral("PurePrice"), QStringLiteral("Tax")}, TTest::Above, QStringLiteral("不含税价"),
                           Above0Hint())};
}

// Only zero is refused, so a negative voucher amount passes this limit.
QList<TKindLimit> JournalLimits()
{
    return {Limit({AmountColumn()}, TTest::NotEqual, 0, QStringLiteral("数据无效"),
                  QStringLiteral("请确认 %1 不等于零").arg(AmountCaption()))};
}

} // namespace KindRows

// Captions and group hold Chinese text and are decoded as UTF-8, while the class name is plain
// Latin-1. Navigator, TaskCaptioned and HostLink later fall back on or copy the values set here.
TKindRow::TKindRow(const QUuid& type, const char* caption, const char* className, const char* group)
{
    row_.Table.TypeIID = type;
    row_.Table.Caption = QString::fromUtf8(caption);
    row_.ClassName = QString::fromLatin1(className);
    row_.Group = QString::fromUtf8(group);
}

namespace {

// Shared by DeclareListOrders, which writes this caption, and NumberCaption, which finds the entry
// by it; the two must stay equal.
const QString& NumberOrderCaption()
{
    static const QString caption = QStringLiteral("单据编号");
    return caption;
}

} // namespace

// Reads the view name and the shape, so Declared sets both before calling it. For
// V_HostJournalAccount it yields five orders: the two times, the number, Amount, and the host's
// number looked up through Host_IID. V_CommJournalAccount has no host column and gets four.
void TKindRow::DeclareListOrders()
{
    const QString& view = row_.Table.ViewName;
    // Columns are qualified with the view's name, as in "coalesce(V_HostInVocieOut.SN,'')"; the
    // coalesce sorts a document without a number as an empty text.
    QList<TListOrder> orders{{QStringLiteral("修改日期"), QStringLiteral("ModifiedTime")},
                             {QStringLiteral("制单日期"), QStringLiteral("EstablishTime")},
                             {NumberOrderCaption(), QStringLiteral("coalesce(%1.SN,'')").arg(view), true}};
    bool ownSerial = false;
    bool namesHost = false;
    for (const TKindColumnShape& column : row_.Shape.Columns) {
        // The column itself, which its table's index holds in order (every
        // save writes it), so that the first screen waits for no sort.
        if (column.Name == KindRows::AmountColumn() && column.Kind == TColumnKind::Money)
            orders << TListOrder{KindRows::AmountCaption(), QStringLiteral("%1.%2").arg(view, column.Name)};
        ownSerial = ownSerial || column.Name == QLatin1String("Host_serial_number");
        namesHost = namesHost || column.Name == QLatin1String("Host_IID");
    }
    // The host's number as the row shows it: the document's own where it
    // keeps one (the receipt of the host), else its host's.
    if (ownSerial)
        orders << TListOrder{QStringLiteral("主机号"), QStringLiteral("coalesce(%1.Host_serial_number,'')").arg(view), true};
    else if (namesHost)
        orders << TListOrder{QStringLiteral("主机号"),
                             QStringLiteral("coalesce((select h.Host_serial_number From CHostObject h where h.IID=%1.Host_IID),'')")
                                 .arg(view),
                             true};
    // Replaces the whole list, so a caption changed before this point would be lost.
    row_.Table.ListOrders = orders;
}

// Takes effect once, after Declared: before it there is no entry to rename, and after a first
// rename the default caption is no longer found.
TKindRow& TKindRow::NumberCaption(const char* caption)
{
    for (TListOrder& order : row_.Table.ListOrders)
        if (order.Caption == NumberOrderCaption())
            order.Caption = QString::fromUtf8(caption);
    return *this;
}

TKindRow& TKindRow::SalePlace(QStringList columns)
{
    row_.Table.SalePlaceColumns = std::move(columns);
    return *this;
}

// Appends, so single references and the lists of NamesOrgan can be given in separate calls.
TKindRow& TKindRow::Names(QList<TRegisterRef> refs)
{
    row_.Table.RegisterRefs.append(std::move(refs));
    return *this;
}

TKindRow& TKindRow::OneLive(TOneLiveRule rule)
{
    row_.Table.OneLiveRules.append(std::move(rule));
    return *this;
}

// Replaces the earlier limits, so a kind with several must pass them joined in one list.
TKindRow& TKindRow::Limits(QList<TKindLimit> limits)
{
    row_.Table.Limits = std::move(limits);
    return *this;
}

TKindRow& TKindRow::Numbers(TNumberRule rule)
{
    row_.Table.Numbers = std::move(rule);
    return *this;
}

TKindRow& TKindRow::ListSum(QString expression)
{
    row_.Table.ListSum = std::move(expression);
    return *this;
}

TKindRow& TKindRow::ListFigure(TListFigure figure)
{
    row_.Table.ListFigures.append(std::move(figure));
    return *this;
}

TKindRow& TKindRow::Actions(const TStatusActions& actions)
{
    row_.Actions = actions;
    return *this;
}

// Without a folder the manager goes under the group given to the constructor.
TKindRow& TKindRow::Navigator(int order, const char* folder)
{
    row_.Navigator = TTavKindPlace{folder ? QString::fromUtf8(folder) : row_.Group, order};
    return *this;
}

// Writes the same member as TaskCaptioned, so the later call of the two decides the button. The
// caption stays empty because the flag has the right's caption shown.
TKindRow& TKindRow::Task(const char* action, const char* shortcut)
{
    row_.Task = TTavKindTask{QString::fromLatin1(action), true, QString(), QString::fromLatin1(shortcut)};
    return *this;
}

// The false flag makes the button use the caption stored here, which is the kind's own when none
// is passed.
TKindRow& TKindRow::TaskCaptioned(const char* action, const char* caption)
{
    row_.Task = TTavKindTask{QString::fromLatin1(action), false, caption ? QString::fromUtf8(caption) : row_.Table.Caption,
                             QString()};
    return *this;
}

// The order is kept beside the link, not in it, and the link carries the type id set by the
// constructor.
TKindRow& TKindRow::HostLink(int order, const char* caption, bool list, bool needsRight)
{
    row_.HostLink = THostNavLink{QString::fromUtf8(caption), row_.Table.TypeIID, list, needsRight};
    row_.HostLinkOrder = order;
    return *this;
}

TKindRow& TKindRow::FormCaption(const char* caption)
{
    row_.FormCaption = QString::fromUtf8(caption);
    return *this;
}

TKindRow& TKindRow::ContinueCaption(const char* caption)
{
    row_.ContinueCaption = QString::fromUtf8(caption);
    return *this;
}

TKindRow& TKindRow::FormPicks(QList<QUuid> registers)
{
    row_.FormPicks = std::move(registers);
    return *this;
}
