// The product's base of every register folder: the folder links
// ("<kind>.folders[<IID>]"), the records and sub-folders made from list rows
// and read by IID, the blank record of "new", moving records into the folder
// by drag and drop, and the command that stores the order of the folder's
// rows.
//
// A register derives its folder from this class and supplies its kind GUID,
// how its records and folders are made (MakeElement, MakeFolder), which
// elements are its records (IsRegisterElement) and, where they differ, its
// list statements and fixed attributes of new records. Its manager is
// TTavFolderManager<its folder>.
#pragma once

#include <functional>

#include "basic/TavBaseElement.h"
#include "core/DropTargetContainer.h"
#include "data/RvDBPathFolder.h"

class TTavDBPathFolder : public TRVDBPathFolder, public virtual IHrefElement, public virtual IDropTargetContainer {
public:
    // IHrefElement: "<kind>.folders[<IID>]".
    QString GetHref() override;
    // The caption of the register's kind (the manager's caption).
    virtual QString GetKindCaption() { return GetRecordTypeName(); }

    // ISqlPathFolder: records and folders of the register.
    HResult CreateRecordFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    HResult GetRecordByIID(const QUuid& id, Ref<IInterface>& element) override;
    std::optional<QHash<QUuid, Ref<IInterface>>> GetRecordsByIIDs(const QList<QUuid>& ids) override;
    Ref<IInterface> CreateNewRecord() override;
    // A child folder from its row: the book's folder of that IID (the same
    // object wherever the folder is shown during the login).
    HResult CreateFolderFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // A folder of the register by IID, through the account book (the same
    // object for the whole login).
    HResult GetFolderByIID(const QUuid& id, Ref<IInterface>& element) override;

    // A record of the register (its list-row class), not yet bound.
    virtual Ref<TTavBaseElement> MakeElement() = 0;
    // A folder of the same class, not yet bound.
    virtual Ref<TTavDBPathFolder> MakeFolder() = 0;
    // The register's fixed attributes of a record made new in this folder.
    virtual void PrepareNewElement(TTavBaseElement& element) {}
    // Whether the element is one of the register's records.
    virtual bool IsRegisterElement(IInterface* element) = 0;
    // Whether a record may be filed here (records of another kind of the
    // register's folders may not).
    virtual bool AcceptsElement(IInterface* element) { return IsRegisterElement(element); }

    // IDropTargetContainer: a drag whose first element is a record of the
    // register can be moved here.
    int CanDrop(const QMimeData* data) override;
    HResult Drop(const QMimeData* data, int& effect) override;
    // Files the records of the list that this folder accepts here: one
    // statement; then they leave the lists that held them and join this
    // folder's. S_FALSE when none is accepted; nothing changes on failure.
    HResult MoveHere(const QList<Ref<IInterface>>& elements);
    // Records stored into this folder join the lists and tables that show
    // it (a list not read yet finds them when it is read); every view of
    // the folder is told.
    void JoinRecords(const QList<Ref<IInterface>>& stored);

    // Storing the order of the rows as the folder's table shows them.
    virtual bool OffersOrderSaving() { return false; }
    // True when the register lists by Frequency descending: the order is
    // then stored reversed, so that it reads back as it was stored.
    virtual bool IsOrderDescending() { return false; }
    // "保存<caption>目录顺序" and "正在设置<caption>顺序...".
    virtual QString GetOrderTaskText();
    virtual QString GetOrderProgressText();
    // Checks the rights (operations 3 and 0 of the register's right), then
    // gives every record row its position; 0 done, 1 refused or stopped.
    HResult SaveOrder();

    // The spreadsheet import of records into the folder ("批量数据导入...(&I)").
    virtual bool OffersImport() { return false; }
    // Runs the import of a register into a folder: 0 imported, 1 cancelled.
    using TImportRunner = std::function<HResult(TTavDBPathFolder& folder)>;
    // Sets (or with an empty runner removes) the import of the register of
    // that kind GUID.
    static void SetImportRunner(const QUuid& kind, TImportRunner runner);
    // Checks the rights (operations 3 and 0 of the register's right), then
    // runs the register's import; without one the user is told that the
    // import is not available and nothing changes (1).
    HResult ImportRecords();

protected:
    // Three separators and "保存当前目录顺序(&Q)" when the register offers it;
    // with the import "-", "批量数据导入...(&I)", "-" and the order item.
    void AddGridMenuItems(QMenu& menu) override;
    // Binds a record made here to the folder's book.
    void Bind(TTavBaseElement& element);
};
