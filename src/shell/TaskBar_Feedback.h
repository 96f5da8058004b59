// The feedback bar of the main window's task panel ("反馈"): it shows the
// feedback frame in the panel's container for the window it was made for.
#pragma once

#include <QPointer>

#include "core/BarList.h"
#include "core/ViewWindow.h"
#include "shell/FrmTaskPanel_FeedBack.h"


class TTaskBar_Feedback : public TInterfacedObject, public virtual ITaskBar {
public:
    // `window` may be null: the frame is then bound to no window.
    TTaskBar_Feedback(int index, const Ref<IAccountBookWindow>& window);
    ~TTaskBar_Feedback() override;

    void SaveState() override {}
    void LoadState() override {}
    void Refresh() override {}
    int GetIndex() override { return index_; }
    QString GetCaption() override { return QStringLiteral("反馈"); }
    // Moves the frame's panel into `parent` (reset when it moves there); a
    // null parent takes it back as Clear does.
    void SetParentControl(QWidget* parent) override;
    // Takes the panel back onto the frame and lets the window go.
    void Clear() override;

    TFrmTaskPanel_FeedBack* Frame() const { return frame_; }

private:
    int index_;
    QPointer<TFrmTaskPanel_FeedBack> frame_;
};
