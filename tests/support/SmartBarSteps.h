// A user's steps on the main window's smart bar: the captions of its tabs,
// and a click on the tab with a caption.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>

#include "grid/BtnPart_NormalTabSheet.h"
#include "grid/BtnPart_ActiveTabSheet.h"
#include "grid/WorkFlowImage.h"

inline TWorkFlowImage* SmartBarOf(QWidget& window)
{
    return window.findChild<TWorkFlowImage*>(QStringLiteral("SmartBar"));
}

// The texts of the bar's tabs, in order.
inline QStringList SmartBarTabs(QWidget& window)
{
    QStringList texts;
    auto* bar = SmartBarOf(window);
    auto parts = bar && bar->isVisible() ? bar->Parts() : nullptr;
    for (int i = 0, n = parts ? parts->Count() : 0; i < n; ++i) {
        const Ref<IInterface> part = parts->Get(i);
        if (auto link = std::dynamic_pointer_cast<TBtnPart_NormalTabSheet>(part))
            texts << link->ShownText();
        else if (auto caption = std::dynamic_pointer_cast<TBtnPart_ActiveTabSheet>(part))
            texts << caption->ShownText();
    }
    return texts;
}

// Clicks the link tab with that caption; false when the bar has none.
inline bool ClickSmartBarTab(QWidget& window, const QString& caption)
{
    auto* bar = SmartBarOf(window);
    auto parts = bar ? bar->Parts() : nullptr;
    for (int i = 0, n = parts ? parts->Count() : 0; i < n; ++i) {
        auto link = std::dynamic_pointer_cast<TBtnPart_NormalTabSheet>(parts->Get(i));
        if (link && link->ShownText() == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, link->GetBounds().center());
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}
