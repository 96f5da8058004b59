// Which register rows a document kind names, declared once in the kind's
// registry row (TVourcherTable::RegisterRefs, `.Names(...)` of a kind's
// row), and the two ends that hold a named row:
// - a save or post of a document that names a register row no longer stored
//   is refused inside its write transaction, with the register's name
//   (TRegisterRefCheck, applied by TSQLVoucherOP to every kind);
// - a register refuses to delete a row that a document standing in the books
//   names through a reference that keeps its row, counting the documents by
//   these declarations inside the delete's write transaction
//   (RegisterRefs::StandingUseCountSql).
// So no order of two users' actions leaves a standing document naming a row
// its lists and card read that is gone, and a kind that names a register is
// held by declaring it.
#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

class ISqlDataConn;

// A column of a document kind that names a row of a register.
struct TRegisterRef {
    // The document's column that holds the row's IID; for rows named inside
    // an XML text, the column of that text.
    QString Column;
    // The register's table ("EBank").
    QString Register;
    // The register as a refusal names it ("金融机构").
    QString Caption;
    // A condition on the document's row under which the column names this
    // register ("OrganType=104"); empty: always.
    QString When{};
    // For rows named inside an XML text: the attribute of its elements that
    // holds the IID ("HostChargeIID"); empty: the column holds the IID.
    QString XmlAttribute{};
    // The register's delete counts the documents naming a row through this
    // reference. False where the document keeps what it shows as text of its
    // own (a fund voucher's counterpart, OrganName; a plan's link man, his
    // name) or where the register counts other uses (a provider and a model
    // the hosts): the row may be deleted while such documents name it, and
    // only a save or post naming it when it is gone is refused.
    bool KeepsRow = true;
};

// One use of a register: a kind's view and the reference it declares.
struct TRegisterUse {
    QString View;
    TRegisterRef Ref;
};

namespace RegisterRefs {

// The count of the documents standing in the books (live, and both halves
// of a red pair) that name `row` through `use`.
QString StandingUseCountSql(ISqlDataConn& conn, const TRegisterUse& use, const QUuid& row);
// The IIDs the `attribute` of an XML text names, each once, in their order.
QList<QUuid> NamedInXml(const QString& xml, const QString& attribute);

}  // namespace RegisterRefs

// The check of one kind's references on a stored document.
class TRegisterRefCheck {
public:
    // The references `kind` declares in the registry of `book`.
    TRegisterRefCheck(const Ref<IInterface>& book, const QUuid& kind);

    bool IsEmpty() const { return refs_.isEmpty(); }
    // Inside the write transaction, on the row as stored: S_OK when every
    // register row the document `iid` names is stored; S_FALSE when one is
    // not (Missing() says which reference); E_FAIL when a statement fails.
    HResult Check(ISqlDataConn& conn, const QUuid& iid);
    const TRegisterRef& Missing() const { return missing_; }
    // The refusal: "数据无效" and a text naming the register.
    static QString RefusalTitle();
    static QString RefusalText(const TRegisterRef& ref);

private:
    HResult CheckColumns(ISqlDataConn& conn, const QString& iid);
    HResult CheckXml(ISqlDataConn& conn, const QString& iid, const TRegisterRef& ref);

    QString view_;
    QList<TRegisterRef> refs_;
    TRegisterRef missing_;
};
