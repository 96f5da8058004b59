// The list of candidate rows of a spreadsheet import, shown in the import
// wizard's preview, and the storing of its accepted rows into the target
// folder. The register's collection (TImportCustCollection,
// TImportLinkManCollection) makes the rows from the sheet.
#pragma once

#include "basic/TavDBPathFolder.h"
#include "core/ListItemCollection.h"
#include "platform/XlsWorkbook.h"

class IRWELement;
class TImportRowBase;

class TImportCollection : public TViewListItemCollection {
public:
    explicit TImportCollection(const Ref<TTavDBPathFolder>& folder);

    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QStringLiteral("数据过滤"); }
    Ref<TTavDBPathFolder> Folder() const { return folder_; }

    // The caption of the storing task and the prefix of its progress lines.
    virtual QString ImportTaskText() = 0;
    virtual QString ImportProgressText() = 0;

    // Stores every row that passes its check (asked again just before its
    // save) into the target folder, all in one write transaction, with
    // progress; a row whose save fails is skipped. The stored records then
    // join the folder's lists. 0 done; 1 stopped by the user (nothing is
    // stored); E_FAIL when the transaction failed (nothing is stored).
    HResult ImportRows();
    // After ImportRows: the rows stored and the rows skipped.
    int StoredCount() const { return stored_; }
    int SkippedCount() const { return skipped_; }
    // A target whose text the save cut to its column in stored rows.
    struct TCut {
        QString Caption;
        int Width = 0;
        int Rows = 0;
    };
    // After ImportRows: the targets cut, in target order.
    QList<TCut> Cuts() const { return cuts_; }
    // The captions of the targets a row cannot do without that the mapping
    // gave no sheet column: every row is refused for want of them.
    QStringList UnmappedRequired();

protected:
    // A fresh row bound to the folder's book and filed in the folder.
    void PrepareRow(TTavBaseElement& row);
    // Fills a row's targets from a sheet row by the mapping (per target the
    // sheet column, or -1), which the collection keeps.
    void FillTargets(TImportRowBase& row, const QVariantList& values, const QList<int>& mapping);

private:
    HResult StoreRows(QList<Ref<IInterface>>& stored, bool& stopped);
    // Stores one accepted row; counts the targets its save cuts.
    bool StoreRow(TImportRowBase& row, IRWELement& store, QList<int>& cutRows);

    Ref<TTavDBPathFolder> folder_;
    QList<int> mapping_;
    int stored_ = 0;
    int skipped_ = 0;
    QList<TCut> cuts_;
};
