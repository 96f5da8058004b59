// The ">>" button beside the "continue" box of an edit form: shown while the
// box is ticked, it drops down the hold menu of the element being entered
// (what the next new element keeps: "自动编号", "保持…", IHoldMenuAble).
#pragma once

#include <QToolButton>
#include <functional>

#include "core/CoreInterfaces.h"
#include "core/ListItemInterfaces.h"

class QCheckBox;

class THoldMenuButton : public QToolButton {
    Q_OBJECT
public:
    // The hold menu of the element now in the form; null when it has none.
    using TMenuSource = std::function<Ref<IContextMenuAble>()>;

    THoldMenuButton(QCheckBox* keepOn, TMenuSource source, QWidget* parent);
    // Drops the hold menu down under the button.
    void ShowHoldMenu();

private:
    TMenuSource source_;
};
