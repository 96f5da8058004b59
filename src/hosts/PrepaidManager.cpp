/*
 * Sets up the navigator node of the prepayments with a fixed id for each standard list. The list
 * of prepayments that can still be split is added through the hook for leading lists, which puts
 * it ahead of the standard ones, and is bound to the node's account book.
 */
#include "hosts/PrepaidManager.h"

#include "hosts/SpliteAblePrepaid.h"

namespace {

TKindListIds PrepaidListIds()
{
    TKindListIds ids;
    ids.ThisWeek = QUuid(QStringLiteral("{558C73D4-32BE-4C07-9DD1-3202501ECE9E}"));
    ids.ThisMonth = QUuid(QStringLiteral("{2D1F103C-F634-43C9-96CC-AF7E0B920152}"));
    ids.PriorMonth = QUuid(QStringLiteral("{E00843D1-39FA-4892-991A-070BEB7E2097}"));
    ids.ThisYear = QUuid(QStringLiteral("{B2C96619-F557-4F87-99ED-D401D1BBE403}"));
    ids.All = QUuid(QStringLiteral("{5E3880A3-FCDD-454B-83EF-E61CAF290CD2}"));
    return ids;
}

} // namespace

TPrepaidManager::TPrepaidManager() : TKindListsManager(TPrepaidElement::TypeIID, PrepaidListIds()) {}

void TPrepaidManager::AddLeadingLists()
{
    AddList(NewBoundList<TSpliteAblePrepaid>(GetAccountBook()));
}
