// The marker interfaces of the debt and host check plans (no questions of
// their own), beside the intention plan's in HostInterfaces.h.
#pragma once

#include "core/Interface.h"

class ICRMDebtElement : public virtual IInterface {};

class ICRMHostCheckElement : public virtual IInterface {};
