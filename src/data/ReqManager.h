// The approval centre: the folder under which a user finds the requests that
// wait for his reply, those he has replied to and those he raised. Its
// children are the three lists the account book registered for the login;
// the product derives its own centre from it.
#pragma once

#include "core/BaseElement.h"
#include "data/DBSimpleFolder.h"

class TReqManager : public TDBSimpleFolder, public virtual IHrefIconElement {
public:
    TReqManager();
    QString GetTitleText() override { return QStringLiteral("审批中心"); }
    virtual QString GetHintText() { return QStringLiteral("包括：\r\n"); }
    QString GetHint() override { return GetHintText(); }
    // IHrefIconElement: no icon of its own.
    QString GetIconUrl() override { return QString(); }
    QUuid GetTypeIID() override;

protected:
    // The waiting, the handled and the own-requests list, as the book finds
    // them by their IIDs; a list it does not find is left out.
    HResult DoLoad() override;
};
