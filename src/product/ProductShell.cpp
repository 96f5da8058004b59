/*
 * Runs the static registration calls of three product parts, one after another, at start-up.
 */
#include "product/ProductShell.h"

#include "product/FmTavAccount.h"
#include "product/HomePageElement.h"
#include "shell/SelectYearWithViewType.h"

void RegisterProductShellParts()
{
    THomePageElement::Register();
    TFmTavAccount::Register();
    TFmSelectYearwithViewType::RegisterYearViewAsker();
}
