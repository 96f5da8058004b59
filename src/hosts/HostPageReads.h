// What the documents of many hosts give the rows of a list's screen, read
// for all of its hosts together (a statement per 200 hosts) instead of once
// a row: the date of each host's newest live document of a kind, that
// document itself, and the sums of a table's amounts naming each host. Each
// answers what a host's own look-up (THostElement) reads alone, and none
// when a statement fails: the rows then look up alone.
#pragma once

#include <optional>
#include <utility>

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/Currency.h"
#include "core/Interface.h"

class IHostElement;
class ITavAccountBookElement;

class THostPageReads {
public:
    // GetLastDocDate and HasDocument of the hosts: each of them that has a
    // posted or rechecked document of the kind, with the newest one's date
    // (invalid when none is dated).
    static std::optional<QHash<QUuid, QDateTime>> LastDocuments(ITavAccountBookElement& book, const QUuid& kind,
                                                                const QList<QUuid>& hosts);
    // LastDocuments as the short dates the lists show, empty for none; and
    // the same of one host, read alone.
    static std::optional<QHash<QUuid, QString>> DateTexts(const Ref<ITavAccountBookElement>& book, const QUuid& kind,
                                                          const QList<QUuid>& hosts);
    static QString DateText(IHostElement& host, const QUuid& kind);
    // GetDocument of the hosts: the newest posted or rechecked document of
    // the kind of each host that has one, read as the book reads it alone
    // (null where the user does not see it, at a sale place outside his
    // range); what they show of other tables is read for them together.
    static std::optional<QHash<QUuid, Ref<IInterface>>> NewestDocuments(ITavAccountBookElement& book, const QUuid& kind,
                                                                         const QList<QUuid>& hosts);
    // The sums of each of `amounts` (expressions over the columns of
    // `table`, NULL for a row left out) over the posted and rechecked rows
    // of `table` naming each host, in their order (0 for a host without
    // such rows): what a host's sums (THostElement) read alone, each of
    // them a statement of its own.
    static std::optional<QHash<QUuid, QList<Currency>>> Sums(ITavAccountBookElement& book, const QString& table,
                                                             const QStringList& amounts, const QList<QUuid>& hosts);
    // The dated amounts of the posted and rechecked rows of `table` naming
    // each host and meeting `where`: what a host's sums of a period are
    // added from (its host's price received before a day, say).
    using TDatedAmounts = QList<std::pair<QDateTime, Currency>>;
    static std::optional<QHash<QUuid, TDatedAmounts>> DatedAmounts(ITavAccountBookElement& book, const QString& table,
                                                                   const QString& where, const QList<QUuid>& hosts);
    // The sum of the amounts dated before `moment`.
    static Currency SumBefore(const TDatedAmounts& amounts, const QDateTime& moment);
    // "case when <condition> then <amount> end": an amount of Sums counted
    // only where the condition holds.
    static QString Where(const QString& condition, const QString& amount);
};
