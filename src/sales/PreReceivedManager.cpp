/*
 * Sets up the navigator node and puts the list of still splittable documents ahead of the standard
 * ones.
 */
#include "sales/PreReceivedManager.h"

#include "sales/SpliteAblePreReceived.h"

TPreReceivedManager::TPreReceivedManager()
    : TKindListsManager(TPreReceivedElement::TypeIID, {.PriorMonth = QUuid(QStringLiteral("{39E43095-FF8C-43F3-8B3B-61D81663D8E0}"))})
{
}

void TPreReceivedManager::AddLeadingLists()
{
    AddList(NewBoundList<TSpliteAblePreReceived>(GetAccountBook()));
}
