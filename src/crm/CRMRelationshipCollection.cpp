/*
 * Gives the lists of relationship plans their rights kind and converter, and adds a list read from
 * its own view, R_NoAgreementCRMRelationship. That list builds its row statement and its count
 * statement over the same Condition, so the count is limited exactly as the rows are.
 */
#include "crm/CRMRelationshipCollection.h"

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "crm/CRMRelationshipConvert.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"

const QUuid TNoAgreementCRMRelationship::ListIID{QStringLiteral("{298D184A-EDCD-4386-94C3-BB15B143442C}")};

QUuid TCRMRelationshipCollection::GetRights()
{
    return TavKinds::CRMRelationship;
}

Ref<IVoucherConvert> TCRMRelationshipCollection::CreateConverter()
{
    return std::make_shared<TCRMRelationshipConvert>(GetAccountBook());
}

TNoAgreementCRMRelationship::TNoAgreementCRMRelationship() : TCRMRelationshipCollection(ListIID)
{
    // Column 15 is the common column "制单人" after the 13 own columns.
    GetListItemOP().SetInitialSort(15, 2);
}

QString TNoAgreementCRMRelationship::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::CRMRelationship), GUIDToString(ListIID));
}

QString TNoAgreementCRMRelationship::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_Notice.BMP").arg(program ? program->GetResourceDllName() : QString());
}

QString TNoAgreementCRMRelationship::Condition()
{
    QString condition;
    // An empty condition would leave "Where  ()", which is not valid SQL, so a condition that
    // holds for each row takes its place.
    if (!GetSalePlaceCondition(condition) || condition.trimmed().isEmpty())
        condition = QStringLiteral("(1=1)");
    return condition;
}

QString TNoAgreementCRMRelationship::GetSelectSql()
{
    // VrDate orders the rows newest first, and EstablishTime settles the order of plans that share
    // a VrDate.
    return QStringLiteral("select ") + GetFieldList()
        + QStringLiteral(" From R_NoAgreementCRMRelationship Where  (%1) order by VrDate desc  ,EstablishTime desc;").arg(Condition());
}

QString TNoAgreementCRMRelationship::GetCountSql()
{
    return QStringLiteral("select Count(1) From R_NoAgreementCRMRelationship Where  (%1);").arg(Condition());
}
