// Steps of a user on the main window's command bar: its buttons, the ones
// enabled, and a click on the button with a caption.
#pragma once

#include <QTest>
#include <vector>

#include "grid/BtnPart_SpeedBtn.h"
#include "shell/CommandBar.h"
#include "shell/FmMain.h"

inline std::vector<Ref<TBtnPart_SpeedBtn>> CommandBarButtons(TFmMain& window)
{
    std::vector<Ref<TBtnPart_SpeedBtn>> buttons;
    const auto& parts = window.CommandBar()->Image()->Parts();
    for (int i = 0; i < parts->Count(); ++i)
        buttons.push_back(std::dynamic_pointer_cast<TBtnPart_SpeedBtn>(parts->Get(i)));
    return buttons;
}

inline QStringList EnabledCommandBarButtons(TFmMain& window)
{
    QStringList shown;
    for (const auto& button : CommandBarButtons(window))
        if (button && button->IsEnabled())
            shown << button->ShownText();
    return shown;
}

// Clicks the button showing `caption`, as the mouse does.
inline void ClickCommandBarButton(TFmMain& window, const QString& caption)
{
    for (const auto& button : CommandBarButtons(window))
        if (button && button->ShownText() == caption)
            QTest::mouseClick(window.CommandBar()->Image(), Qt::LeftButton, {}, button->GetBounds().center());
}
