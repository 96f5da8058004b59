// The list of every valid document of a kind ("所有<caption>") as the login's
// navigator holds it under the kind's node: the list a user clicks there.
#pragma once

#include <QUuid>

#include "core/Interface.h"

class IOrvikAccountBookElement;

// Null when the login has no node of the kind, or its node no such list.
Ref<IInterface> KindAllList(IOrvikAccountBookElement& book, const QUuid& kind);
