/*
 * Owns the chart view that chart pages draw into, and does the work that does not depend on the
 * kind of chart: resetting, the hint, mouse presses, copying and printing. A derived page calls
 * Clear(), then ShowChartElement(), which remembers the element and its items, and builds its
 * series from the list returned; ItemAt() later finds an item again by index. A filter on the
 * view's viewport records the pressed button and reports left clicks to ChartClicked(). Printing
 * lays out the live chart for the paper for a moment and then restores it.
 */
#include "shell/FrmViewPage_ChartBase.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGraphicsLayout>
#include <QMouseEvent>
#include <QtCharts/QChart>

#include "core/ChartInterfaces.h"
#include "core/Program.h"
#include "core/ViewElement.h"
#include "data/SqlCollectionOp.h"
#include "grid/PaperPrinter.h"
#include "grid/PdfFileOutput.h"
#include "shell/ChartNoteItem.h"
#include "shell/ShellLog.h"

namespace {

// Remembers the button of every press on the chart.
class TChartMouseFilter : public QObject {
public:
    // Writes the button through a pointer into the page, so that variable must stay alive for as
    // long as the filter is installed.
    TChartMouseFilter(QObject* parent, Qt::MouseButton* pressed, std::function<void(const QPoint&)> released)
        : QObject(parent), pressed_(pressed), released_(std::move(released))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            *pressed_ = mouse->button();
            // The press position is kept because the release reports where the click began, not
            // where the pointer ended up.
            start_ = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && released_)
                released_(start_);
        }
        // The event is only observed: the base class returns false, so it goes on to the chart,
        // and bars still get their clicks and hovering.
        return QObject::eventFilter(watched, event);
    }

private:
    Qt::MouseButton* pressed_;
    std::function<void(const QPoint&)> released_;
    QPoint start_;
};

// The width in pixels at which a chart is laid out for paper.
constexpr qreal kPrintedChartWidth = 900;

}  // namespace

TFrmViewPage_ChartBase::TFrmViewPage_ChartBase(QWidget* owner, const Ref<IViewWindow>& window)
    : view_(new QChartView(owner)), window_(window)
{
    view_->setObjectName(QStringLiteral("Chart1"));
    view_->hide();
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMouseTracking(true);
    // The note is created before ResetChart() runs at the end of the constructor, since that sets
    // its font, background and text.
    hint_ = new TChartNoteItem(view_->chart());
    hint_->setPos(5, 20);
    // The chart's own menu: read the chart again.
    auto* refresh = new QAction(QStringLiteral("刷新"), view_);
    refresh->setObjectName(QStringLiteral("acRefresh"));
    QObject::connect(refresh, &QAction::triggered, view_, [this] {
        if (auto window = Window())
            window->RefreshView();
    });
    view_->addAction(refresh);
    // The view's context menu is made of the actions added to it, here the refresh action alone.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    WatchMouse();
    ResetChart();
}

TFrmViewPage_ChartBase::~TFrmViewPage_ChartBase()
{
    if (!view_)
        return;
    // The filter holds a pointer to this page's pressed_ and a handler that captures the page, so
    // it is unhooked before the view is deleted. As a child of the view it is deleted along with
    // it.
    if (mouseFilter_)
        view_->viewport()->removeEventFilter(mouseFilter_);
    // The page owns its chart, in its container or taken out of it (a
    // container that takes in the next page's chart lets go of this one).
    delete view_.data();
}

void TFrmViewPage_ChartBase::WatchMouse()
{
    mouseFilter_ = new TChartMouseFilter(view_, &pressed_, [this](const QPoint& at) {
        // Qt does not support exceptions that leave an event handler, so the click runs under a
        // guard.
        GuardedRun(lcShell(), [&] {
            ChartClicked(at);
        });
    });
    // A graphics view receives its mouse events on the viewport. The filter sees a press before
    // the chart does, so the button is already stored when a bar reports its click.
    view_->viewport()->installEventFilter(mouseFilter_);
}

QChart* TFrmViewPage_ChartBase::Chart() const
{
    return view_ ? view_->chart() : nullptr;
}

bool TFrmViewPage_ChartBase::IsFocused()
{
    return view_ && view_->hasFocus();
}

void TFrmViewPage_ChartBase::ResetChart()
{
    QChart* chart = Chart();
    if (!chart)
        return;
    chart->removeAllSeries();
    // A removed axis is the caller's: left alive, the last chart's axes
    // stayed drawn over the next one's.
    for (QAbstractAxis* axis : chart->axes()) {
        // axes() returns a list of its own, so removing axes from the chart does not disturb the
        // loop.
        chart->removeAxis(axis);
        delete axis;
    }
    chart->setTitle(QString());
    // A theme overwrites colours and brushes already set, so it comes before the background and
    // legend settings below.
    chart->setTheme(QChart::ChartThemeLight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(QApplication::palette().color(QPalette::Base));
    chart->setBackgroundVisible(true);
    chart->setBackgroundPen(QPen(Qt::gray));
    chart->legend()->hide();
    chart->legend()->setBackgroundVisible(false);
    hint_->SetFont(QApplication::font());
    hint_->SetBackground(Qt::white);
    SetHint(QString());
}

void TFrmViewPage_ChartBase::Clear()
{
    // Forgets the element and its items as well, so ItemAt() finds nothing until the next
    // ShowChartElement().
    SetShown(nullptr, nullptr);
    ResetChart();
}

void TFrmViewPage_ChartBase::SetParentControl(QWidget* parent)
{
    SetControlChild(parent, view_);
}

void TFrmViewPage_ChartBase::SetShown(const Ref<IInterface>& element, const Ref<IInterfaceList>& items)
{
    shown_ = element;
    items_ = items;
}

Ref<IInterfaceList> TFrmViewPage_ChartBase::ShowChartElement(const QVariant& data, QString& caption)
{
    auto object = VariantToInterface(data);
    auto series = query<IChartSeriesElement>(object);
    // Data of another kind returns null and leaves the caption, the title and the shown element
    // untouched.
    if (!series)
        return nullptr;
    caption = series->GetSeriesCaption();
    Chart()->setTitle(caption);
    auto items = series->GetSeriesItems();
    // Stored before the test for an empty list: an element without items still counts as shown and
    // keeps its title, but the caller gets null and builds no bars. A list that is returned has at
    // least one item.
    SetShown(object, items);
    if (!items || items->Count() == 0)
        return nullptr;
    return items;
}

Ref<IInterface> TFrmViewPage_ChartBase::ItemAt(int index) const
{
    // An index out of range gives null, so callers may pass positions left over from an earlier
    // list.
    if (!shown_ || !items_ || index < 0 || index >= items_->Count())
        return nullptr;
    return items_->Get(index);
}

void TFrmViewPage_ChartBase::SetHint(const QString& text)
{
    if (hint_)
        hint_->SetText(text);
}

QString TFrmViewPage_ChartBase::HintText() const
{
    return hint_ ? hint_->Text() : QString();
}

bool TFrmViewPage_ChartBase::IsCommandSupported(const QUuid& command)
{
    return command == ViewCmd::CmdSelectAll || command == ViewCmd::CmdCopy || command == ViewCmd::CmdPageSetup
           || command == ViewCmd::CmdPrintPreview || command == ViewCmd::CmdPrint;
}

void TFrmViewPage_ChartBase::ExecuteCommand(const QUuid& command)
{
    GuardedRun(lcShell(), [&] {
        if (command == ViewCmd::CmdCopy)
            CopyToClipboard();
        else if (command == ViewCmd::CmdPrint)
            PrintDirect();
    });
}

void TFrmViewPage_ChartBase::RenderChart(QPainter& painter, const QRectF& target)
{
    QChart* chart = Chart();
    // The empty target is turned away here because its width is a divisor below.
    if (!chart || target.isEmpty())
        return;
    // Lay the chart out in the proportions of the paper for the drawing.
    const QSizeF shown = chart->size();
    // The width is fixed and the height follows the paper: a target of 600 by 800 gives a layout
    // of 900 by 1200. Text and bars thus keep their proportions to each other whatever the
    // resolution of the printer.
    const QSizeF paper(kPrintedChartWidth, kPrintedChartWidth * target.height() / target.width());
    // The hint belongs to the pointer on the screen, so it is hidden for the drawing and its
    // former state is put back afterwards.
    const bool hintShown = hint_ && hint_->isVisible();
    if (hint_)
        hint_->setVisible(false);
    chart->resize(paper);
    // A resize alone leaves the layout to be done later; activating it places title, axes and plot
    // before the scene is drawn.
    if (chart->layout())
        chart->layout()->activate();
    // Source and target have the same proportions, so ignoring the aspect ratio distorts nothing.
    chart->scene()->render(&painter, target, QRectF(chart->pos(), paper), Qt::IgnoreAspectRatio);
    // This is the chart on the screen, not a copy, so its size and layout are restored at once.
    chart->resize(shown);
    if (chart->layout())
        chart->layout()->activate();
    if (hint_)
        hint_->setVisible(hintShown);
}

HResult TFrmViewPage_ChartBase::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>&)
{
    try {
        // Nothing is drawn unless the document could be begun.
        if (!printer || printer->BeginDoc() != S_OK)
            return E_FAIL;
        if (auto paper = printer->GetPaper()) {
            const TPaperRect area = paper->GetPrintRect();
            if (QPainter* canvas = paper->GetCanvas())
                RenderChart(*canvas, QRectF(area.Left, area.Top, area.Width(), area.Height()));
        }
        printer->EndDoc();
        return S_OK;
    } catch (...) {
        // Exceptions are logged and turned into E_FAIL, the result PrintDirect() reads as a failed
        // print.
        LogCaughtException(lcShell());
        if (printer)
            printer->EndDoc();
        return E_FAIL;
    }
}

void TFrmViewPage_ChartBase::CopyToClipboard()
{
    // Copies the view as it looks on the screen, at its present size and with a hint that is
    // showing.
    if (view_)
        QApplication::clipboard()->setImage(view_->grab().toImage());
}

void TFrmViewPage_ChartBase::PrintDirect()
{
    bool toPdf = false;
    auto device = NewCheckedSystemPrinter(Chart() ? Chart()->title() : QString(), &toPdf);
    // Without a device there is nothing to print on, and the command ends without a message.
    if (!device)
        return;
    TPaperSetup paper;
    // The stored paper settings are loaded when there is a program; otherwise the defaults of
    // TPaperSetup apply.
    if (auto program = GetProgram())
        program->LoadPrintPaper(paper);
    QString why;
    if (!PrintOnto(*device, toPdf, [&](QPagedPaintDevice& onto) {
            auto printer = std::make_shared<TDevicePrinter>(&onto);
            printer->SetPageSetup(paper);
            const HResult r = Print(printer, nullptr);
            printer->EndDoc();
            // Tells PrintOnto() whether the drawing succeeded. If PrintOnto() returns false, the
            // user is told with the file name and the reason put in why.
            return r != E_FAIL;
        }, &why))
        TellPdfNotWritten(device->outputFileName(), why);
}
