// What the logged-in user's sale places allow of one stored document, read
// from the kind's declaration in the document registry (its sale-place
// columns): whether he sees the document's row, and whether he may write it
// (the first column, the place the document is entered for, in his range).
// A kind without sale-place columns, and a user who sees every sale place,
// are not limited. Every read and every write of the document operation
// object asks it, so a kind gets it by declaring its columns.
#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

class IRvAccountBookElement;
class ISqlDataConn;

class TVoucherScope {
public:
    // The scope of documents of `kind` in `book` (null: nothing is limited).
    TVoucherScope(const Ref<IInterface>& book, ISqlDataConn& conn, const QUuid& kind);

    // Whether the user's sale places limit the documents of the kind at all.
    bool Limited() const { return limited_; }
    // S_OK when the user sees the stored row of `document` (or nothing is
    // limited); S_FALSE when he does not, or the row is not there; E_FAIL
    // when it cannot be read.
    HResult Sees(const QUuid& document);
    // What a stored row of the kind meets when the user sees it (Sees), for
    // a statement over the kind's view that reads many: "(1=1)" when
    // nothing is limited.
    QString SeenCondition() const { return limited_ ? condition_ : QStringLiteral("(1=1)"); }
    // S_OK when the user may write the stored row of `document`, or when it
    // is not there (yet); S_FALSE, with the caption of the row's sale place,
    // when that place is outside his range; E_FAIL when it cannot be read.
    HResult MayWrite(const QUuid& document, QString& place);

    // The WHERE text of a statement over the view of `kind` written by hand
    // (a list of one owner, a sum shown to the user): `conditions` and, when
    // the kind is limited, the logged-in user's sale-place condition, each in
    // parentheses, joined by "and". Checks that decide whether an action is
    // allowed read every row and do not use it.
    static QString Where(const Ref<IInterface>& book, const QUuid& kind, QStringList conditions);
    // The same condition for a statement that always carries one (a report,
    // a kanban over rows that hold the kind's sale-place columns): "(1=1)"
    // when the kind is not limited or the user sees every sale place, "(1=0)"
    // when nobody is logged in or the user has no sale place.
    static QString Condition(const Ref<IInterface>& book, const QUuid& kind);

    // The refusal of a write for a sale place outside the user's range.
    static QString RefusalText(const QString& place);
    static QString RefusalCaption() { return QStringLiteral("权限不足"); }

private:
    Ref<IRvAccountBookElement> book_;
    ISqlDataConn& conn_;
    QUuid kind_;
    QString view_;
    QStringList columns_;
    QString condition_;
    bool limited_ = false;
};
