/*
 * Builds and runs the SQL that ties documents to the register rows they name, from both ends. A
 * register's delete gets a count of the standing documents that name its row; a save gets a search
 * for a named row that is gone. The check takes its view and references from the book's model
 * once, at construction. Check then tests the references held in columns with a single statement
 * and reads the XML ones one after another, stopping at the first result that is not S_OK. The
 * reference that failed stays in missing_ until the next Check.
 */
#include "data/RegisterRefs.h"

#include <QRegularExpression>
#include <QSet>

#include "core/Guid.h"
#include "data/DataConn.h"
#include "data/RvDatabaseModel.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"

namespace {

// "<column> is not null and <column><>'{0000…}'": the document names a row.
QString NamesARow(ISqlDataConn& conn, const QString& column)
{
    // The null GUID counts as naming nothing, so an unset column is not taken for a deleted row.
    return QStringLiteral("%1 is not null and %1<>%2").arg(column, conn.GuidToSql(QUuid()));
}

// What keeps a register row a document names in use: a live document or
// either half of a red pair, which stand in the books as well (neither a
// draft nor a voided one): "(Status>=0 or Status in (-3,-4))".
QString Standing()
{
    return QStringLiteral("(%1 or Status in (%2,%3))").arg(StatusWhere::Live()).arg(VoucherStatus::RedSource).arg(VoucherStatus::RedCopy);
}

// " and (<condition>)" of a reference that names its register only on some rows.
QString WhenClause(const TRegisterRef& ref)
{
    // The parentheses keep an "or" inside the condition from breaking out of the "and" chain it
    // joins.
    return ref.When.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(ref.When);
}

}  // namespace

QString RegisterRefs::StandingUseCountSql(ISqlDataConn& conn, const TRegisterUse& use, const QUuid& row)
{
    const TRegisterRef& ref = use.Ref;
    QString names;
    if (ref.XmlAttribute.isEmpty()) {
        names = QStringLiteral("%1=%2").arg(ref.Column, conn.GuidToSql(row));
    } else {
        // The XML writers put the attribute as name="{IID}".
        const QString pattern = QStringLiteral("%") + LikeEscape(QStringLiteral("%1=\"%2\"").arg(ref.XmlAttribute, GUIDToString(row)))
                                + QStringLiteral("%");
        names = QStringLiteral("%1 like %2").arg(ref.Column, conn.LikeToSql(pattern));
    }
    // The four-argument arg fills all markers in one pass, so the percent signs of the like
    // pattern in `names` are not taken for markers.
    return QStringLiteral("Select Count(1) From %1 Where %2 and %3%4;")
        .arg(use.View, Standing(), names, WhenClause(ref));
}

QList<QUuid> RegisterRefs::NamedInXml(const QString& xml, const QString& attribute)
{
    QList<QUuid> ids;
    if (xml.isEmpty() || attribute.isEmpty())
        return ids;
    // Spaces around the equals sign and either quote mark are accepted; group 1 is the value. The
    // word boundary keeps longer names out: searching HostChargeIID passes over
    // OldHostChargeIID="...".
    const QRegularExpression named(QStringLiteral("\\b%1\\s*=\\s*[\"']([^\"']*)[\"']").arg(QRegularExpression::escape(attribute)));
    QSet<QUuid> seen;
    for (auto it = named.globalMatch(xml); it.hasNext();) {
        const QUuid id = StringToGUIDOrNull(it.next().captured(1).trimmed());
        // CheckXml compares a row count with the size of this list, so a repeated IID must go in
        // once.
        if (!id.isNull() && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    return ids;
}

TRegisterRefCheck::TRegisterRefCheck(const Ref<IInterface>& book, const QUuid& kind)
{
    auto sqlBook = query<ISqlAccountBookElement>(book);
    auto model = sqlBook ? query<IDataBaseModel>(sqlBook->GetDataBaseModel()) : nullptr;
    // Without an SQL book or a model, or for a kind without a view, refs_ stays empty and Check
    // passes any document.
    if (!model)
        return;
    view_ = model->GetViewName(kind);
    if (!view_.isEmpty())
        refs_ = model->GetRegisterRefs(kind);
}

QString TRegisterRefCheck::RefusalTitle()
{
    return QStringLiteral("数据无效");
}

QString TRegisterRefCheck::RefusalText(const TRegisterRef& ref)
{
    return QStringLiteral("该单据所选的%1已被删除,单据没有保存。\r\n\r\n请重新选择%1。").arg(ref.Caption);
}

HResult TRegisterRefCheck::Check(ISqlDataConn& conn, const QUuid& iid)
{
    // Cleared first, so that Missing() does not name a reference from an earlier call.
    missing_ = TRegisterRef{};
    if (refs_.isEmpty() || iid.isNull())
        return S_OK;
    const QString id = conn.GuidToSql(iid);
    if (const HResult columns = CheckColumns(conn, id); columns != S_OK)
        return columns;
    for (const TRegisterRef& ref : refs_)
        if (!ref.XmlAttribute.isEmpty())
            if (const HResult r = CheckXml(conn, id, ref); r != S_OK)
                return r;
    return S_OK;
}

HResult TRegisterRefCheck::CheckColumns(ISqlDataConn& conn, const QString& iid)
{
    // One statement for every column: the number of the first reference
    // whose row is gone, 0 when none is.
    QString cases;
    // Leads from the statement's number back to refs_, since XML references are skipped. With an
    // XML reference at index 0 and columns at 1 and 2, this holds {1, 2}, and the answer 2 means
    // refs_[2].
    QList<int> numbered;
    for (int i = 0; i < refs_.size(); ++i) {
        const TRegisterRef& ref = refs_[i];
        if (!ref.XmlAttribute.isEmpty())
            continue;
        // The prefix ties the column to the document's row inside the inner select, where the
        // register may have a column of the same name.
        const QString column = QStringLiteral("d.") + ref.Column;
        cases += QStringLiteral(" when exists (select 1 From %1 d Where d.IID=%2%3 and %4 and not exists "
                                "(select 1 From %5 r Where r.IID=%6)) then %7")
                     .arg(view_, iid, WhenClause(ref), NamesARow(conn, column), ref.Register, column)
                     .arg(numbered.size() + 1);
        numbered << i;
    }
    if (numbered.isEmpty())
        return S_OK;
    QVariant first;
    // A case answers its first branch that holds, so with several rows gone the reference declared
    // first is reported.
    if (conn.QueryScalar(QStringLiteral("select case%1 else 0 end;").arg(cases), first) != S_OK)
        return E_FAIL;
    bool ok = false;
    const int n = first.toInt(&ok);
    // An answer that is no number, null included, fails the check instead of passing the document.
    if (!ok)
        return E_FAIL;
    if (n <= 0 || n > numbered.size())
        return S_OK;
    missing_ = refs_[numbered[n - 1]];
    return S_FALSE;
}

HResult TRegisterRefCheck::CheckXml(ISqlDataConn& conn, const QString& iid, const TRegisterRef& ref)
{
    QVariant text;
    const HResult read = conn.QueryScalar(
        QStringLiteral("select %1 From %2 Where IID=%3%4;").arg(ref.Column, view_, iid, WhenClause(ref)), text);
    // Other results than S_OK and E_FAIL are read as an empty text, which names no row and passes.
    if (read == E_FAIL)
        return E_FAIL;
    const QList<QUuid> named = RegisterRefs::NamedInXml(read == S_OK ? text.toString() : QString(), ref.XmlAttribute);
    if (named.isEmpty())
        return S_OK;
    QStringList literals;
    for (const QUuid& id : named)
        literals << conn.GuidToSql(id);
    QVariant stored;
    if (conn.QueryScalar(QStringLiteral("select Count(1) From %1 Where IID in (%2);").arg(ref.Register, literals.join(QLatin1Char(','))),
                         stored)
        != S_OK)
        return E_FAIL;
    bool ok = false;
    const qlonglong n = stored.toLongLong(&ok);
    if (!ok)
        return E_FAIL;
    // The IIDs are distinct, so with one register row per IID a smaller count means one is gone:
    // three named and two stored give 2 < 3 and S_FALSE.
    if (n >= named.size())
        return S_OK;
    missing_ = ref;
    return S_FALSE;
}
