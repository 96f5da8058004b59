/*
 * Checks a kind's rules around the writing of one document and words the refusal when one is
 * broken. BeforeWrite tests the one-live-document rules and remembers the stored amounts; after
 * the write, AfterWrite reads the amounts again and tests the limits that changed. Both must
 * therefore run on the same object for the same document, in that order. They answer S_OK to go
 * on, S_FALSE with refusal_ filled, or E_FAIL when a read failed. ExplainFailure words a unique
 * index error in the same way, and BrokenLimit tests amounts without reading a document.
 */
#include "data/KindRules.h"

#include "core/BaseElement.h"
#include "core/Program.h"
#include "data/DataConn.h"
#include "data/RvDatabaseModel.h"
#include "data/SqlAccountBookElement.h"

namespace {

// Null when the book is no SQL account book; callers then treat the kind as having no rules.
Ref<IDataBaseModel> RegistryOfBook(const Ref<IInterface>& book)
{
    auto sqlBook = query<ISqlAccountBookElement>(book);
    return sqlBook ? query<IDataBaseModel>(sqlBook->GetDataBaseModel()) : nullptr;
}

// "%1 …%n" of a message filled in one pass, so that a filled text holding
// "%2" stays as it is.
QString FillRuleText(const QString& format, const QStringList& values)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // One digit is read, so "%10" is the first value followed by "0". A number without a value
        // stays as written: "%1 %3" with two values keeps its "%3".
        if (c == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1).isDigit()) {
            const int n = format.at(i + 1).digitValue();
            if (n >= 1 && n <= values.size()) {
                out += values.at(n - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

// True when the amount keeps the limit: with AtLeast and a bound of 0, 0 holds and -1 doesn't.
bool TKindLimit::Holds(const Currency& amount) const
{
    switch (Test) {
    case TTest::Above: return amount > Bound;
    case TTest::AtLeast: return amount >= Bound;
    case TTest::AtMost: return amount <= Bound;
    case TTest::NotEqual: return amount != Bound;
    case TTest::Equal: return amount == Bound;
    }
    return true;
}

// ReadAmounts walks its row in this order (added columns, subtracted columns, condition column),
// so the two must change together.
QStringList TKindLimit::Reads() const
{
    QStringList columns = Columns + Less;
    if (!WhenColumn.isEmpty())
        columns << WhenColumn;
    return columns;
}

QString TRuleRefusal::Message() const
{
    QString message = Title;
    if (!message.isEmpty() && !Text.isEmpty() && !Text.startsWith(QLatin1String("\r\n")))
        message += QStringLiteral("\r\n");
    message += Text;
    // A balloon's text may end in blank lines; a message box needs none.
    while (message.endsWith(QLatin1String("\r\n")))
        message.chop(2);
    return message;
}

void TRuleRefusal::Tell(const QString& caption) const
{
    ProgramMessageBox(Message(), caption, MsgBox::IconStop, Detail);
}

TKindRules::TKindRules(const Ref<IInterface>& book, ISqlDataConn& conn, const QUuid& kind) : conn_(conn)
{
    auto model = RegistryOfBook(book);
    // Leaving here or below keeps both rule lists empty, and the checks then let every document
    // pass.
    if (!model)
        return;
    view_ = model->GetViewName(kind);
    if (view_.isEmpty())
        return;
    rules_ = model->GetOneLiveRules(kind);
    limits_ = model->GetLimits(kind);
}

// ---- One live document per key ------------------------------------------------------------

QStringList TKindRules::KeyLiterals(const QVariantList& key) const
{
    // An empty list means that the key is incomplete, and TestRule then skips the rule: documents
    // without a key don't compete with each other. Values other than GUIDs are written as
    // integers.
    QStringList literals;
    for (const QVariant& value : key) {
        if (value.metaType() == QMetaType::fromType<QUuid>()) {
            const QUuid id = value.toUuid();
            if (id.isNull())
                return {};
            literals << conn_.GuidToSql(id);
        } else if (value.isNull()) {
            return {};
        } else {
            literals << conn_.IntToSql(value.toInt());
        }
    }
    return literals;
}

// Needs one literal for each key column. The alias is put directly before the name, so it must
// bring its own dot.
QString TKindRules::KeyCondition(const TOneLiveRule& rule, const QStringList& literals, const QString& alias) const
{
    QStringList parts;
    for (int i = 0; i < rule.KeyColumns.size(); ++i)
        parts << QStringLiteral("%1%2=%3").arg(alias, rule.KeyColumns.at(i), literals.at(i));
    return parts.join(QStringLiteral(" and "));
}

QString TKindRules::LiveCondition(const TOneLiveRule& rule) const
{
    QStringList statuses;
    for (int status : rule.LiveStatuses)
        statuses << QString::number(status);
    return QStringLiteral("Status in (%1)").arg(statuses.join(QLatin1Char(',')));
}

void TKindRules::Refuse(const TOneLiveRule& rule, const QStringList& literals, const QVariantList& key)
{
    QStringList subject;
    if (!rule.SubjectSql.isEmpty() && !literals.isEmpty()) {
        QString sql = rule.SubjectSql;
        // Highest number first, since replacing "%1" early would also hit the start of "%10".
        for (int i = literals.size(); i >= 1; --i)
            sql.replace(QStringLiteral("%") + QString::number(i), literals.at(i - 1));
        conn_.ReadOneRow(sql, [&subject](const ISqlFields& f) {
            for (int i = 0; i < f.Count(); ++i)
                subject << (f.IsNull(i) ? QString() : f.AsString(i).trimmed());
            return true;
        });
    }
    // With no subject query, an incomplete key or no row read, the message is filled with the raw
    // key values instead.
    if (subject.isEmpty())
        for (const QVariant& value : key)
            subject << value.toString();
    refusal_.Title = FillRuleText(rule.Title, subject);
    refusal_.Text = FillRuleText(rule.Text, subject);
}

HResult TKindRules::TestRule(const TOneLiveRule& rule, const Ref<IInterface>& document, const QUuid& iid)
{
    if (!rule.KeyOf || rule.KeyColumns.isEmpty())
        return S_OK;
    const QVariantList key = rule.KeyOf(document);
    if (key.size() != rule.KeyColumns.size())
        return S_OK;
    const QStringList literals = KeyLiterals(key);
    if (literals.size() != key.size())
        return S_OK;
    const QString self = conn_.GuidToSql(iid);
    const QString live = LiveCondition(rule);
    const QString sameKey = KeyCondition(rule, literals, QString());
    // The stored row already live under this key: nothing changes for the
    // rule (a book made before it may hold two such rows; each stays editable).
    QVariant count;
    if (conn_.QueryScalar(QStringLiteral("select Count(1) From %1 where IID=%2 and %3 and %4;").arg(view_, self, live, sameKey),
                          count)
        == E_FAIL)
        return E_FAIL;
    if (!count.isNull() && count.toLongLong() > 0)
        return S_OK;
    // If A is stored live under key 7, saving B live under key 7 counts one other row and is
    // refused.
    if (conn_.QueryScalar(QStringLiteral("select Count(1) From %1 where IID<>%2 and %3 and %4;").arg(view_, self, live, sameKey),
                          count)
        == E_FAIL)
        return E_FAIL;
    if (count.isNull() || count.toLongLong() == 0)
        return S_OK;
    Refuse(rule, literals, key);
    return S_FALSE;
}

HResult TKindRules::BeforeWrite(const Ref<IInterface>& document, const QUuid& iid, int status)
{
    refusal_ = TRuleRefusal();
    for (const auto& rule : rules_) {
        // The status is the one about to be written, so a document leaving the live statuses isn't
        // held up by the rule.
        if (!rule.LiveStatuses.contains(status))
            continue;
        const HResult r = TestRule(rule, document, iid);
        if (r != S_OK)
            return r;
    }
    // For a new document these stay empty, which makes AfterWrite test each limit that applies.
    before_.clear();
    hadRow_ = false;
    if (limits_.isEmpty() || iid.isNull())
        return S_OK;
    int stored = 0;
    return ReadAmounts(iid, before_, stored, hadRow_) == E_FAIL ? E_FAIL : S_OK;
}

bool TKindRules::ExplainFailure(const Ref<IInterface>& document, const QString& engineText)
{
    for (const auto& rule : rules_) {
        QStringList marks = rule.EngineMarks;
        // SQLite names the columns of a unique index it refuses a row for.
        QStringList columns;
        for (const QString& column : rule.KeyColumns)
            columns << view_ + QLatin1Char('.') + column;
        // For view T and key columns A and B the mark ends in "T.A, T.B", so the order of
        // KeyColumns has to match the index.
        marks << QStringLiteral("UNIQUE constraint failed: ") + columns.join(QStringLiteral(", "));
        bool matched = false;
        // An empty mark must be skipped because every text contains it.
        for (const QString& mark : marks)
            matched = matched || (!mark.isEmpty() && engineText.contains(mark, Qt::CaseInsensitive));
        if (!matched)
            continue;
        const QVariantList key = rule.KeyOf ? rule.KeyOf(document) : QVariantList();
        Refuse(rule, KeyLiterals(key), key);
        refusal_.Detail = engineText;
        return true;
    }
    return false;
}

// ---- Limits ----------------------------------------------------------------------------------

HResult TKindRules::ReadAmounts(const QUuid& iid, QList<TLimitAmount>& amounts, int& status, bool& found)
{
    amounts.clear();
    found = false;
    QStringList columns{QStringLiteral("Status")};
    for (const auto& limit : limits_)
        columns << limit.Reads();
    const HResult r = conn_.ReadOneRow(
        QStringLiteral("select %1 From %2 where IID=%3;").arg(columns.join(QLatin1Char(',')), view_, conn_.GuidToSql(iid)),
        [&](const ISqlFields& f) {
            status = f.IsNull(0) ? 0 : f.AsInt(0);
            int column = 1;
            // The column position is shared by all sums and moves on for NULLs too, which count as
            // zero. With A and B added, C subtracted and D as condition, columns 1 to 4 are used
            // and the next limit starts at 5; A=10, B=NULL, C=4 give 6.
            const auto sum = [&](qsizetype count) {
                Currency amount;
                for (qsizetype i = 0; i < count; ++i, ++column)
                    if (!f.IsNull(column))
                        amount += f.AsCurrency(column);
                return amount;
            };
            for (const auto& limit : limits_) {
                TLimitAmount read;
                read.amount = sum(limit.Columns.size());
                read.amount -= sum(limit.Less.size());
                if (!limit.WhenColumn.isEmpty()) {
                    read.applies = limit.AppliesTo(f.IsNull(column) ? 0 : f.AsInt(column));
                    ++column;
                }
                amounts << read;
            }
            return true;
        });
    if (r == E_FAIL)
        return E_FAIL;
    // A missing row is no failure: the method answers S_OK with found false.
    found = r == S_OK;
    return S_OK;
}

HResult TKindRules::AfterWrite(const QUuid& iid)
{
    refusal_ = TRuleRefusal();
    if (limits_.isEmpty())
        return S_OK;
    QList<TLimitAmount> after;
    int status = 0;
    bool found = false;
    if (ReadAmounts(iid, after, status, found) == E_FAIL)
        return E_FAIL;
    // Documents with a status outside this range aren't held to the limits.
    if (!found || status < VoucherStatus::Draft || status > VoucherStatus::Rechecked)
        return S_OK;
    for (int i = 0; i < limits_.size() && i < after.size(); ++i) {
        if (!after.at(i).applies)
            continue;
        // Kept as it was stored (amount and condition): not written now.
        if (hadRow_ && i < before_.size() && before_.at(i) == after.at(i))
            continue;
        if (limits_.at(i).Holds(after.at(i).amount))
            continue;
        refusal_.Title = limits_.at(i).Title;
        refusal_.Text = limits_.at(i).Text;
        // The first broken limit is the one reported. The row is already written by now, and
        // nothing here takes it back.
        return S_FALSE;
    }
    return S_OK;
}

std::optional<TKindLimit> TKindRules::BrokenLimit(const Ref<IInterface>& book, const QUuid& kind, const QString& column,
                                                  const Currency& amount)
{
    auto model = RegistryOfBook(book);
    if (!model)
        return std::nullopt;
    // A limit that also reads another column, its condition column included, is passed over,
    // because one amount can't decide it.
    for (const auto& limit : model->GetLimits(kind))
        if (limit.Reads() == QStringList{column} && !limit.Holds(amount))
            return limit;
    return std::nullopt;
}

std::optional<TKindLimit> TKindRules::BrokenLimit(const Ref<IInterface>& book, const QUuid& kind, const TLimitValues& values)
{
    auto model = RegistryOfBook(book);
    if (!model)
        return std::nullopt;
    const auto valueOf = [&values](const QString& column) -> std::optional<Currency> {
        for (const auto& [name, value] : values)
            if (name == column)
                return value;
        return std::nullopt;
    };
    // A limit is tested when the caller gave a value for each column it reads; one missing name
    // leaves it undecided and it is skipped.
    for (const auto& limit : model->GetLimits(kind)) {
        Currency amount;
        bool known = true;
        for (const QString& column : limit.Columns)
            if (const auto value = valueOf(column))
                amount += *value;
            else
                known = false;
        for (const QString& column : limit.Less)
            if (const auto value = valueOf(column))
                amount -= *value;
            else
                known = false;
        if (!limit.WhenColumn.isEmpty()) {
            const auto when = valueOf(limit.WhenColumn);
            // The condition arrives as Currency and is cut to a whole number: a Raw of 30000
            // becomes 3.
            known = known && when && limit.AppliesTo(int(when->Raw() / 10000));
        }
        if (known && !limit.Holds(amount))
            return limit;
    }
    return std::nullopt;
}
