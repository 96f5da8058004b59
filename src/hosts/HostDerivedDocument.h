// A document made from another one (the delivery note's move note and
// customer agreement): its new-one capability opens its form in the derived
// mode and saves it, with the document it is made from checked in the same
// write transaction (still standing as its copy shows, in the user's sale
// places), and the saved document is shown in the main window the user
// logged in with.
#pragma once

#include "core/CoreInterfaces.h"
#include "core/Result.h"

// 0 when saved and shown; 1, after the message "不支持引入建立", when the
// document cannot be made that way; else the capability's result (a
// cancelled form, a refusal for lack of right, a save that failed).
HResult SaveDerivedAndShow(const Ref<IInterface>& document, const Ref<IInterface>& book, const Ref<IInterface>& source);
