// The rows of many keys (the hosts, the requests … of a list's first
// screen) read in a few statements instead of one a key:
// "<head> in (<keys>)<tail>", 200 keys to a statement, null and repeated
// keys left out.
#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/Interface.h"

class ISqlDataConn;
class ISqlFields;

class TKeyedRead {
public:
    // Hands each row read to `row`; false when a statement fails.
    static bool Run(ISqlDataConn& conn, const QString& caption, const QString& head, const QList<QUuid>& keys,
                    const QString& tail, const std::function<void(const ISqlFields&)>& row);
    // Run's rows made into elements by `make` (null: left out), each by the
    // key in the row's first column, the first row of a key kept. None when
    // a statement fails or there is no connection.
    static std::optional<QHash<QUuid, Ref<IInterface>>> Elements(
        const Ref<ISqlDataConn>& conn, const QString& caption, const QString& head, const QList<QUuid>& keys,
        const QString& tail, const std::function<Ref<IInterface>(const QUuid& key, const ISqlFields& fields)>& make);
    // An element (ISqlReadAbleElement) given the row's columns after the
    // first, as its own read gives them, and marked read; false when it
    // reads no row.
    static bool Fill(const Ref<IInterface>& element, const ISqlFields& fields);
};
