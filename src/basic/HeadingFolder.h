// What the folders of the account headings and the price headings share:
// each folder kind files the headings of one direction, lists them in its
// register's order, gives new headings its direction and takes only headings
// of its direction by drag and drop.
#pragma once

#include "basic/HeadingElement.h"
#include "basic/TavDBPathFolder.h"

// Marks the folders of income headings (and of raising price headings).
class IIncomeHeadingFolder : public virtual IInterface {};
// Marks the folders of expense headings (and of lowering price headings).
class IChargeHeadingFolder : public virtual IInterface {};

class THeadingFolder : public TTavDBPathFolder {
public:
    // The direction of the folder's headings.
    virtual bool FolderDirection() = 0;
    // The register's GUID: the right that guards its folder commands.
    virtual QUuid GetRegisterIID() = 0;
    // The order of the list statement ("Frequency Asc,EstablishTime Asc").
    virtual QString GetOrderClause() = 0;
    QUuid GetRightIID() override { return GetRegisterIID(); }

    // The headings of the folder's direction filed in it, in the register's order.
    QString GetRecordSelectSql() override;
    QString GetRecordCountSql() override;
    void PrepareNewElement(TTavBaseElement& element) override;
    // Only headings of the folder's register and direction.
    bool AcceptsElement(IInterface* element) override;
};
