// The documents of a kind that name each of many keys (a host's newest
// agreement, a customer's live plan, for the rows of a list's screen), read
// in a statement per 200 keys instead of once a row, each as the book reads
// a document alone: where the user does not see the document a key decides
// on (it is at a sale place outside his range), the key has none, as its
// look-up alone finds none. What the documents show of other tables is then
// read for them together.
#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/Interface.h"

class ITavAccountBookElement;

class TKeyedDocuments {
public:
    // The document of the kind each key has in the kind's column `column`,
    // of those meeting `where`, the first by `order` (empty: the view's
    // order); a key without one is not there. None when a statement fails
    // or the kind is not in the program.
    static std::optional<QHash<QUuid, Ref<IInterface>>> Read(ITavAccountBookElement& book, const QUuid& kind,
                                                             const QString& column, const QList<QUuid>& keys,
                                                             const QString& where, const QString& order = QString());
};
