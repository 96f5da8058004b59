// The root of the navigator ("我的办公室"): the request centre, the module
// folders, the reports, basic information, the link men, the partner
// overview and system management, in that order, each as the user's rights
// allow. It has a fixed IID, so that the book finds it by that IID.
#pragma once

#include <QSet>
#include <optional>

#include "product/NavigatorTreeNode.h"

class TRootTreeNode : public TNavigatorTreeNode {
public:
    static const QUuid RootIID;
    static const QUuid RootTypeIID;

    TRootTreeNode();

    // The IIDs the navigator places: every manager it may show (shown or
    // not for this user) and the lists such a manager groups. The home page
    // lists the other modules apart. Worked out once per load.
    QSet<QUuid> PlacedModules();

protected:
    void AddChildren() override;

private:
    bool HasAnyOrganRight();

    std::optional<QSet<QUuid>> placed_;
};
