// The node of a register with several folder trees (the two trees of the
// account headings, of the price headings): a list of the trees' managers,
// taken from the account book's module tree each time it loads. Paths and
// searches below it go to the trees.
#pragma once

#include <QList>
#include <QUuid>

#include "data/DBCollection.h"
#include "data/DbManager.h"

class TTavGroupManager : public TDbManager, public virtual IAuthorityAble {
public:
    // `iid` is the register's kind GUID; `trees` the folder-kind GUIDs of its
    // trees' managers, in order.
    TTavGroupManager(const QUuid& iid, const QString& caption, const QList<QUuid>& trees);

    // IAuthorityAble, answered only by the node of one register: its right,
    // which its users need to see it and pick from it; it guards no command.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QUuid GetRights() override { return GetRightIID(); }
    int MapOperation(int) override { return -1; }
    // The right of the register the node holds; null for a node over several
    // registers (each tree then guards itself).
    virtual QUuid GetRightIID() { return QUuid(); }

    QString GetTitleText() override { return caption_; }

protected:
    HResult DoLoad() override;
    // Whether the tree of that GUID is listed at this load (all of them
    // unless a group limits them, by the user's rights for one). A tree the
    // logged-in user may not see is never listed, so neither browsing nor a
    // word searched through the node reaches its rows.
    virtual bool ListsTree(const QUuid&) { return true; }

private:
    QString caption_;
    QList<QUuid> trees_;
};
