// The product's base of every basic-data record: a record of one register
// with its texts (caption, hint, search text), its HTML card filled from the
// register's template, its picture and the reading of its row by column
// (the eight common columns, then the register's own).
//
// A register derives its element from this class and supplies its kind GUID,
// its own fields (SetOwnField), its statements (insert, update: from its
// declared table, product/RegisterKindTables), its texts,
// its card (name and values) and its form (GetEditor); TAdvRegisterElement
// adds its list columns (see docs/architecture.md, "How to add a register").
#pragma once

#include <QStringList>

#include "core/HoldMenuOp.h"
#include "data/RaveltoBaseElement.h"
#include "data/RegisterTable.h"
#include "platform/TextCut.h"

// A text of a record that a save cuts to its column, and the column's width.
struct TCutField {
    QString* Text;
    int Width;
};

class TTavBaseElement : public TRaveltoBaseElement {
public:
    // The type GUID of basic-data records (their picture).
    static const QUuid BasicElementTypeIID;

    // Texts: the caption, the hint and the text a search looks in.
    virtual QString GetCaptionText() { return QString(); }
    virtual QString GetHintText() { return QString(); }
    QString GetCaption() override { return GetCaptionText(); }
    QString GetHint() override { return GetHintText(); }
    QUuid GetTypeIID() override { return BasicElementTypeIID; }

    // IViewElement: the card.
    void GetViewData(QVariant& data) override { data = GetHtml(); }
    // The register's template filled with the card values, every value
    // escaped for HTML; a plain table of the values when the template is
    // missing. The card of a record found gone says so first (GoneText).
    virtual QString GetHtml();
    // The template's name in the resource library ("AccountHeading.htm").
    virtual QString GetCardName() = 0;
    // What the card of a record another program deleted says above it.
    QString GoneText();
    // The values of the placeholders %0:s, %1:s ..., as stored.
    virtual QStringList GetCardValues() = 0;
    // True for a value that the program builds as HTML (a link to another
    // record): it goes into the card as it is, every other value escaped.
    virtual bool IsCardHtml(int index) { return false; }
    // The picture's name in the resource library ("AccountHeadingELEMENT.BMP").
    virtual QString GetIconName() { return QString(); }
    // "res://<library>/<picture>", empty without a picture.
    QString GetIconUrl() override;

    // Column 0 the IID, 1 to 7 the common columns, from 8 on the register's
    // own fields; a Null value leaves its field as it is.
    void SetFieldFromRow(int column, const QVariant& value) override;
    // Field `index` of the register's own columns (column 8 is index 0).
    virtual void SetOwnField(int index, const QVariant& value) = 0;
    // Whether the list rows of a disabled record are drawn grey.
    virtual bool MarksDisabledRows() { return true; }
    // The usage check of a register: each statement counts the documents
    // that name the record, in order. False with the reason when one counts
    // any ("被系统引用，建议使用禁用") or cannot be read (a failed count
    // never passes as "not used").
    bool CheckNotInUse(const QStringList& countSqls, QString& reason);
    // The rights and built-in rows (TDBBaseElement), then the documents
    // standing in the books that name the record as their kinds declare it
    // (the document registry's references to the register's table that keep
    // its rows) and the register's own uses (GetOwnUseSqls). A count that
    // cannot be read refuses.
    bool CanDelete(QString& reason) override;
    // The counts of everything that keeps the record in use: the declared
    // documents' counts, then the register's own.
    QStringList GetUseCountSqls();
    // The counts of what keeps a record in use beyond the documents that
    // declare it (rows of hosts …); none unless the register has some.
    virtual QStringList GetOwnUseSqls() { return {}; }
    // The record counts as read (made from a list row).
    void MarkRead();
    // The usage check of a register: true when the count statement answers
    // 0; a count above 0 refuses with "被系统引用，建议使用禁用", and a count
    // that cannot be read refuses too (the record may be in use).
    bool CheckNotInUse(const QString& countSql, QString& reason);
    // The record's book as the product's, null when none.
    Ref<IInterface> ProductBook() { return GetAccountBook(); }

    // The remarks of every register hold at most this many characters (their
    // column on SQL Server); a save cuts longer ones, on both engines.
    static constexpr int CommentsWidth = 1000;
    // The texts a save cuts to their columns, each with its width: the
    // remarks, then the register's own (a register adds its texts to the
    // base's list).
    virtual QList<TCutField> CutFields() { return {{&Prem().Comments, CommentsWidth}}; }
    // Cuts every text of CutFields on a character boundary; answers 0.
    int CheckFields() override;

    // The reasons a delete is refused for a record that documents name.
    static QString InUseReason() { return QStringLiteral("被系统引用，建议使用禁用"); }
    static QString UseUnknownReason() { return QStringLiteral("无法确认是否被系统引用，建议使用禁用"); }

protected:
    // The register's insert and update from its declared table; empty without a connection.
    template <class TRecord>
    QString DeclaredInsertSql(const TRegisterTable<TRecord>& table, const TRecord& record)
    {
        auto conn = GetDataConn();
        return conn ? table.InsertSql(*conn, *this, record) : QString();
    }
    template <class TRecord>
    QString DeclaredUpdateSql(const TRegisterTable<TRecord>& table, const TRecord& record)
    {
        auto conn = GetDataConn();
        return conn ? table.UpdateSql(*conn, *this, record) : QString();
    }

    // True when every count (of the documents that name the record) reads 0;
    // the first count that is not 0 refuses with InUseReason, a count that
    // cannot be read (an error, no row, Null) with UseUnknownReason.
    bool NoDocumentUses(const QStringList& countSqls, QString& reason);
};

// The hold flags of a register that numbers its records, both on at first.
namespace NumberingHold {
enum Index : int { AutoNumber = HoldFlag::AutoNumber, KeepQuoteMode = 1, Count = 2 };
constexpr bool IsDefault(int index) { return index == AutoNumber || index == KeepQuoteMode; }
}  // namespace NumberingHold
// Their captions: "自动编号", "保持报价方式"; empty for any other flag.
QString NumberingHoldCaption(int index);
