// The navigator bar of the main window's task panel ("导航", the first bar):
// it shows the navigator frame in the panel's container for its window.
#pragma once

#include <QPointer>

#include "core/BarList.h"
#include "core/ViewWindow.h"
#include "shell/FrmTaskPanel_Navagator.h"

class TTaskBar_Navagator : public TInterfacedObject, public virtual ITaskBar {
public:
    // `window` may be null: the frame is then bound to no window.
    TTaskBar_Navagator(int index, const Ref<IAccountBookWindow>& window);
    ~TTaskBar_Navagator() override;

    // The expanded nodes, kept in the user's options.
    void SaveState() override;
    void LoadState() override;
    // Selects the node of the element the window shows.
    void Refresh() override;
    int GetIndex() override { return index_; }
    QString GetCaption() override { return QStringLiteral("导航"); }
    // Moves the tree onto `parent` and builds it there; null takes it back.
    void SetParentControl(QWidget* parent) override;
    // Empties the tree and lets the window go.
    void Clear() override;

    TFrmTaskPanel_Navagator* Frame() const { return frame_; }

private:
    int index_;
    QPointer<TFrmTaskPanel_Navagator> frame_;
};
