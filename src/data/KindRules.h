// What a document kind declares in the document registry, beside its
// sale-place columns, about the documents it keeps, and the test of it
// inside the write transaction of every save (TSQLVoucherOP::Store):
// - one-live rules: at most one live document per key (a host, a customer,
//   a host's period). The data base holds them too (an index or a trigger,
//   on both engines), so two programs cannot both get through; the save
//   tests them first and refuses with the kind's own message, and a refusal
//   of the engine for one of them reads as that message as well;
// - limits: the bounds and signs of the kind's amounts, tested on the row as
//   the save stored it, whatever made the document (form, split, batch,
//   derived document). Forms ask the same declaration for their balloons.
// A kind gets both by declaring them; nothing else of the kind has to ask.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include "core/Currency.h"
#include "core/Interface.h"
#include "core/Result.h"

class ISqlDataConn;

// At most one live document of the kind per value of the key columns.
struct TOneLiveRule {
    // The key; a document whose key holds a null value is not tested.
    QStringList KeyColumns;
    // The statuses that make a document live (posted and rechecked).
    QList<int> LiveStatuses{0, 1};
    // The key of a document as it is about to be written, one value per
    // column (QUuid or int); empty when the document has none.
    std::function<QVariantList(const Ref<IInterface>& document)> KeyOf;
    // Reads the texts that fill %1, %2 … of Text, with the key's literals as
    // %1, %2 …; empty: the key's values fill them.
    QString SubjectSql;
    // The kind's own message for a second live document.
    QString Title;
    QString Text;
    // What the engine's text holds when the data base refuses the row for
    // this rule (an index's name, a trigger's message).
    QStringList EngineMarks;
};

// One bound of an amount of the kind: the amount (one column, or the sum of
// several, less the sum of the `Less` columns) must be above, at least, at
// most, other than or equal to `Bound`; a limit with a condition holds only
// on rows whose `WhenColumn` has one of the `WhenIn` values (a pay style).
struct TKindLimit {
    enum class TTest { Above, AtLeast, AtMost, NotEqual, Equal };
    QStringList Columns;
    TTest Test = TTest::Above;
    Currency Bound;
    // The kind's own message (the balloon of its form: title, then text).
    QString Title;
    QString Text;
    // Columns taken off the amount (the down payment off the price).
    QStringList Less{};
    // The condition; an empty column: always.
    QString WhenColumn{};
    QList<int> WhenIn{};

    bool Holds(const Currency& amount) const;
    // Every column the limit reads: its own, those it takes off, its condition's.
    QStringList Reads() const;
    // Whether a row whose condition column holds `value` is bound by the limit.
    bool AppliesTo(int value) const { return WhenColumn.isEmpty() || WhenIn.contains(value); }
};

// The values a form holds, by the column each is written to (a condition's
// column by its whole number as an amount), for asking the kind's limits.
using TLimitValues = QList<std::pair<QString, Currency>>;

// Why a save was refused by one of the kind's rules.
struct TRuleRefusal {
    QString Title;
    QString Text;
    // The engine's text, when the data base refused the row.
    QString Detail;

    bool IsEmpty() const { return Title.isEmpty() && Text.isEmpty(); }
    // Title and text as one message.
    QString Message() const;
    // Tells the user (a stop box under `caption`, the engine's text as detail).
    void Tell(const QString& caption) const;
};

class TKindRules {
public:
    // The rules of `kind` in the registry of `book`.
    TKindRules(const Ref<IInterface>& book, ISqlDataConn& conn, const QUuid& kind);

    bool IsEmpty() const { return rules_.isEmpty() && limits_.isEmpty(); }

    // Inside the write transaction, before the document's statements run:
    // S_FALSE (with the refusal) when the document, live once saved with
    // `status`, would be a second live document of its key; a row already
    // live under that key stays as it is (books made before a rule keep
    // their rows). Also reads what the limits compare with. E_FAIL when a
    // statement fails.
    HResult BeforeWrite(const Ref<IInterface>& document, const QUuid& iid, int status);
    // Inside the same transaction, after them: S_FALSE (with the refusal)
    // when an amount the save wrote (new, or changed) breaks a limit; an
    // amount stored before and not written again is left as it is, and so
    // are rows that are not draft, posted or rechecked.
    HResult AfterWrite(const QUuid& iid);
    // After a write the engine refused: true, with the refusal, when its
    // text is that of a one-live rule of the kind.
    bool ExplainFailure(const Ref<IInterface>& document, const QString& engineText);
    const TRuleRefusal& Refusal() const { return refusal_; }

    // The first limit of `kind` on `column` alone that `amount` breaks.
    static std::optional<TKindLimit> BrokenLimit(const Ref<IInterface>& book, const QUuid& kind, const QString& column,
                                                 const Currency& amount);
    // The first limit of `kind`, in declared order, that reads only columns
    // `values` holds and that they break: a form's balloon says what the
    // save would refuse.
    static std::optional<TKindLimit> BrokenLimit(const Ref<IInterface>& book, const QUuid& kind, const TLimitValues& values);

private:
    QStringList KeyLiterals(const QVariantList& key) const;
    QString KeyCondition(const TOneLiveRule& rule, const QStringList& literals, const QString& alias) const;
    QString LiveCondition(const TOneLiveRule& rule) const;
    HResult TestRule(const TOneLiveRule& rule, const Ref<IInterface>& document, const QUuid& iid);
    void Refuse(const TOneLiveRule& rule, const QStringList& literals, const QVariantList& key);
    // A limit's amount in a stored row, and whether its condition binds the row.
    struct TLimitAmount {
        Currency amount;
        bool applies = true;
        bool operator==(const TLimitAmount&) const = default;
    };
    // The amount of each limit in the stored row; false when there is no row.
    HResult ReadAmounts(const QUuid& iid, QList<TLimitAmount>& amounts, int& status, bool& found);

    ISqlDataConn& conn_;
    QString view_;
    QList<TOneLiveRule> rules_;
    QList<TKindLimit> limits_;
    QList<TLimitAmount> before_;
    bool hadRow_ = false;
    TRuleRefusal refusal_;
};
