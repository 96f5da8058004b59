// The kinds of document a user makes from another one: a split (a
// prepayment into a payment, pre-received money into money received or an
// advance repayment), a document derived from another (a delivery note's
// customer agreement, an agreement's mortgage …) and one a request or a
// plan builds. Each path declares its pairs where its kinds are put into
// the program, with the batch it runs once the new document is prepared
// (the save behind its form), so whatever every save must hold (a number
// no live document has, the sale places, a source still standing) can be
// proved for every pair a path offers.
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

struct TDerivedKind {
    // The kind made from and the kind made.
    QUuid Source;
    QUuid Produced;
    // How the user makes it, for messages ("分解", "生成", "申请生成").
    QString Path;
    // The path's save of a prepared `document` made from the stored
    // `source` (both bound to one book): S_OK written; S_FALSE refused
    // (the user was told); E_FAIL failed.
    std::function<HResult(const Ref<IInterface>& source, const Ref<IInterface>& document)> Save;
};

class TDerivedKinds {
public:
    // Adds the pair, or replaces the one of the same kinds and path.
    static void Register(const TDerivedKind& kind);
    static const QList<TDerivedKind>& All();
    // The save a derived form ends with: the document's checked save with
    // the source named, so the source is checked in the same transaction.
    static HResult SaveFrom(const Ref<IInterface>& source, const Ref<IInterface>& document);
};
