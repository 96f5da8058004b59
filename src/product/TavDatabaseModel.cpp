/*
 * Feeds the base model the registry's tables once, at construction.
 */
#include "product/TavDatabaseModel.h"

#include "product/TavKindRegistry.h"

TTavDatabaseModel::TTavDatabaseModel() : TRvDatabaseModel(TavKindRegistry::Tables()) {}
