#include "product/ProductShell.h"

#include "product/FmTavAccount.h"
#include "product/HomePageElement.h"
#include "product/TaskPanel.h"
#include "shell/FmMain.h"
#include "shell/SelectYearWithViewType.h"

void RegisterProductShellParts()
{
    THomePageElement::Register();
    TFmTavAccount::Register();
    TFmSelectYearwithViewType::RegisterYearViewAsker();
    TFmMain::SetTaskBarListFactory(
        [](const Ref<IAccountBookWindow>& window, const Ref<IOrvikAccountBookElement>&) -> Ref<IBarList> {
            auto list = std::make_shared<TDoxBarList>();
            list->SetWindow(window);
            return list;
        });
}
