// The main window as elements, pages and the program see it: IAccountBookWindow
// (and IViewWindow), its progress sink, its task panel and the data
// connection's sink. Every call goes to the window while it exists. The
// adapter also owns the window's two idle tasks: the shown element and the
// row in focus are refreshed when their data changed.
#pragma once

#include <memory>

#include "core/FormAdapter.h"
#include "core/ProgressTaskCallback.h"
#include "core/ViewWindow.h"
#include "data/DataConn.h"
#include "shell/FmMain.h"

class TIdleAdviseSink;

class TFmMainIntf : public TFormAdapter<TFmMain>,
                    public virtual IAccountBookWindow,
                    public virtual IProgressTaskCallback,
                    public virtual ITaskPanel,
                    public virtual IDataConnSink {
public:
    explicit TFmMainIntf(TFmMain* window);
    ~TFmMainIntf() override;

    // The idle tasks, for the program's idle queue.
    Ref<IInterface> ElementTask();
    Ref<IInterface> FocusTask();

    // IViewWindow
    Ref<IRoute> GetCurrent() override { return Forward(&TFmMain::History); }
    Ref<IRoute> GetForward() override { return Forward(&TFmMain::FocusElements); }
    void RefreshView() override { Forward(&TFmMain::RefreshView); }
    void ShowCurrentElement() override { Forward(&TFmMain::ShowCurrentElement); }
    void OpenElement(const Ref<IInterface>& element) override { Forward(&TFmMain::OpenElement, element); }
    Ref<IProgram> GetProgram() override;
    Ref<IProgressTaskCallback> GetProgressCallback() override;
    void SetMessageText(const QString& text) override { Forward(&TFmMain::SetMessageText, text); }
    void SetStatusText(const QString& text) override { Forward(&TFmMain::SetStatusText, text); }
    QWidget* GetForm() override { return Form(); }

    // IAccountBookWindow
    Ref<IInterface> GetSelectedElement() override { return Forward(&TFmMain::SelectedElement); }
    void ShowHint(const QString& title, const QString& text, int iconKind) override
    {
        Forward(&TFmMain::ShowHint, title, text, iconKind);
    }
    void CloseAccountBook() override { Forward(&TFmMain::CloseAccountBook); }
    Ref<IOrvikAccountBookElement> GetAccountBook() override { return Forward(&TFmMain::AccountBook); }
    HResult SetAccountBook(const Ref<IInterface>& book) override
    {
        return ForwardOr(S_FALSE, &TFmMain::SetAccountBook, book);
    }

    // IProgressTaskCallback: the window's progress.
    int BeginTask(const QString& text) override { return OnProgress(&TMainProgress::BeginTask, text); }
    int SetProgress(unsigned position, unsigned max, const QString& text) override
    {
        return OnProgress(&TMainProgress::SetProgress, position, max, text);
    }
    int StepProgress(int index, const QString& text) override { return OnProgress(&TMainProgress::StepProgress, index, text); }
    int SetCaption(const QString& text) override { return OnProgress(&TMainProgress::SetCaption, text); }
    bool IsStopped() override { return ForwardOr(true, [](TFmMain& w) { return w.Progress().IsStopped(); }); }
    void EndTask() override { OnProgress(&TMainProgress::EndTask); }

    // ITaskPanel
    void RefreshActiveTaskBar() override { Forward(&TFmMain::RefreshActiveTaskBar); }
    void SaveState() override { Forward(&TFmMain::SaveTaskPanelState); }
    void LoadState() override { Forward(&TFmMain::LoadTaskPanelState); }
    void SetTaskBars(const Ref<IBarList>& bars) override { Forward(&TFmMain::SetTaskBars, bars); }
    int GetActiveIndex() override { return Forward(&TFmMain::GetActiveIndex); }
    void SetActiveIndex(int index) override { Forward(&TFmMain::SetActiveIndex, index); }

    // IDataConnSink
    void ConnectionChanged(std::uint8_t status) override { Forward(&TFmMain::ConnectionStatusChanged, status); }

private:
    // A call to the window's progress while the window exists.
    template <class TCall, class... TArgs>
    std::invoke_result_t<TCall, TMainProgress&, const TArgs&...> OnProgress(TCall call, const TArgs&... args)
    {
        return Forward([&](TFmMain& w) { return std::invoke(call, w.Progress(), args...); });
    }

    std::unique_ptr<TIdleAdviseSink> elementTask_;
    std::unique_ptr<TIdleAdviseSink> focusTask_;
};
