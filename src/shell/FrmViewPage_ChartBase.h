// What the chart pages of the view notebook share: the chart control and the
// window, the shown chart element and its items, the hint box over the chart,
// the five commands (select all, copy as a picture, page setup, preview,
// print) and printing the chart onto one page.
#pragma once

#include <QPointer>
#include <QtCharts/QChartView>

#include "core/PrintInterfaces.h"
#include "core/ViewWindow.h"
#include "shell/ViewPage.h"

class TChartNoteItem;

class TFrmViewPage_ChartBase : public TInterfacedObject,
                               public virtual IViewPage,
                               public virtual ICmdTarget,
                               public virtual IPrintAble {
public:
    TFrmViewPage_ChartBase(QWidget* owner, const Ref<IViewWindow>& window);
    ~TFrmViewPage_ChartBase() override;

    // IViewPage
    bool IsFocused() override;
    void Clear() override;
    void SetParentControl(QWidget* parent) override;
    // ICmdTarget: select all, page setup and preview do nothing here (the
    // window previews through IPrintAble); copy puts the chart on the
    // clipboard as a picture; print sends it to the system printer.
    bool IsCommandSupported(const QUuid& command) override;
    void ExecuteCommand(const QUuid& command) override;
    // IPrintAble: the chart fills the printable area of one page.
    QString GetPrintCaption() override { return QString(); }
    bool CanPrint() override { return true; }
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) override;

    QChartView* ChartView() const { return view_; }
    QChart* Chart() const;
    // The text of the hint box (empty when hidden).
    QString HintText() const;
    // The chart element shown and its items.
    Ref<IInterface> Shown() const { return shown_; }
    Ref<IInterface> ItemAt(int index) const;
    // Draws the chart into `target` of a painter.
    void RenderChart(QPainter& painter, const QRectF& target);
    // The chart as a picture on the clipboard.
    void CopyToClipboard();
    // The chart on one page of the system printer, on the user's paper.
    void PrintDirect();

protected:
    // Removes the series and axes and sets the chart up afresh.
    void ResetChart();
    // Keeps the element whose items are shown (null to forget it).
    void SetShown(const Ref<IInterface>& element, const Ref<IInterfaceList>& items);
    // Takes the chart element of `data`: keeps it, titles the chart with its
    // caption and answers its items; null when it is no chart element or has
    // no items.
    Ref<IInterfaceList> ShowChartElement(const QVariant& data, QString& caption);
    void SetHint(const QString& text);
    Ref<IViewWindow> Window() const { return window_.lock(); }
    // The mouse button of the last press on the chart.
    Qt::MouseButton PressedButton() const { return pressed_; }
    // Called on a left button release with the press position (view coordinates).
    virtual void ChartClicked(const QPoint& position) {}

private:
    void WatchMouse();

    QPointer<QChartView> view_;
    std::weak_ptr<IViewWindow> window_;
    Ref<IInterface> shown_;
    Ref<IInterfaceList> items_;
    TChartNoteItem* hint_ = nullptr;
    Qt::MouseButton pressed_ = Qt::NoButton;
    QObject* mouseFilter_ = nullptr;
};
