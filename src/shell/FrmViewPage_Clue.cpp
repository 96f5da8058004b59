/*
 * Shows the relation diagram of one element as a picture in a scroll area and turns clicks on it
 * into navigation. SetData has TClueOp lay out the parts, then hands them to the image in one go;
 * a release of the mouse comes back through ClickAt, which either adds another diagram to the
 * window's history or opens an element. The layout can let other events in while it reads, so
 * layingOut_ holds off clicks and requests_ tells an overtaken layout that it is out of date.
 */
#include "shell/FrmViewPage_Clue.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "data/RvInterfaces.h"
#include "data/SqlAccountBookElement.h"
#include "grid/ClueOp.h"
#include "shell/ShellLog.h"

namespace {

// The unit length of a diagram on the screen, in pixels.
constexpr int kClueUnit = 110;

}  // namespace

TFrmViewPage_Clue::TFrmViewPage_Clue(QWidget* owner, const Ref<IViewWindow>& window) : window_(window)
{
    BuildPage(owner);
}

TFrmViewPage_Clue::~TFrmViewPage_Clue()
{
    // The widgets belong to their Qt parents and may outlive this page or be gone already, hence
    // the QPointer test. The release handler captures this, so it has to be cut off here.
    if (image_)
        image_->disconnect();
}

void TFrmViewPage_Clue::BuildPage(QWidget* owner)
{
    pages_ = new QTabWidget(owner);
    pages_->setObjectName(QStringLiteral("ClueViewPage"));
    pages_->tabBar()->hide();
    pages_->setDocumentMode(true);
    pages_->hide();

    panel_ = new QScrollArea;
    panel_->setObjectName(QStringLiteral("PlClue"));
    panel_->setFrameShape(QFrame::NoFrame);
    panel_->setBackgroundRole(QPalette::Base);
    panel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    panel_->setWidgetResizable(false);
    panel_->setFocusPolicy(Qt::StrongFocus);

    image_ = new TWorkFlowImage;
    image_->setObjectName(QStringLiteral("WorkFlowImage"));
    image_->SetCanvasColor(panel_->palette().color(QPalette::Base));
    panel_->setWidget(image_);
    pages_->addTab(panel_, QStringLiteral("ClueViewPage"));

    QObject::connect(image_, &TWorkFlowImage::MouseReleased, image_,
                     [this](Qt::MouseButton button, const QPoint& point) { ClickAt(button, point); });
}

QWidget* TFrmViewPage_Clue::Panel() const
{
    return panel_;
}

bool TFrmViewPage_Clue::IsFocused()
{
    // isAncestorOf does not count the panel itself, so its own focus is asked for separately.
    return panel_ && (panel_->hasFocus() || panel_->isAncestorOf(QApplication::focusWidget()));
}

void TFrmViewPage_Clue::Clear()
{
    if (image_)
        image_->ClearParts();
}

void TFrmViewPage_Clue::SetParentControl(QWidget* parent)
{
    SetControlChild(parent, pages_);
}

// Answers 0 on every path; a failure shows only in the log. Data that is no IClueElement leaves
// the present diagram standing.
int TFrmViewPage_Clue::SetData(const QVariant& data)
{
    try {
        auto clue = query<IClueElement>(VariantToInterface(data));
        if (!clue || !image_)
            return 0;
        auto window = window_.lock();
        // Each layout takes a number. If request 1 is still reading when request 2 comes in and
        // finishes, request 1 then finds 1 != 2 and drops its parts instead of covering the newer
        // diagram.
        const int request = ++requests_;
        Ref<IInterfaceList> parts;
        QRect extent;
        ++layingOut_;
        // Reading the elements lets the window system work; the shown parts
        // stay as they are until the new ones are all there.
        const HResult r = TClueOp::LayoutRelations(clue, parts, extent, kClueUnit,
                                                   window ? window->GetProgressCallback() : nullptr);
        --layingOut_;
        // The image is tested again because it may have been deleted while the elements were read.
        if (!image_ || request != requests_)
            return 0;
        // An incomplete reading is logged, but the parts that did arrive are still shown.
        if (r != S_OK)
            qCWarning(lcShell()) << "the relation diagram could not be read completely";
        image_->SetParts(parts);
        image_->SetImageSize(RightEdge(extent), BottomEdge(extent));
        image_->SetCanvasColor(panel_->palette().color(QPalette::Base));
        image_->ClearCanvas();
        image_->Redraw();
    } catch (...) {
        layingOut_ = 0;
        LogCaughtException(lcShell());
    }
    return 0;
}

void TFrmViewPage_Clue::ClickAt(Qt::MouseButton button, const QPoint& point)
{
    GuardedRun(lcShell(), [&] {
        if (button != Qt::LeftButton || layingOut_ > 0 || !image_)
            return;
        auto part = image_->PartAt(point);
        if (!part)
            return;
        const int kind = part->HitTest(point);
        if (kind == DivHitNone)
            return;
        auto target = part->GetTargetAt(point);
        // A hit on a DivHitClueElement area leads to that element's diagram; any other hit opens
        // the target itself.
        if (kind == DivHitClueElement) {
            ShowDiagramOf(target);
            return;
        }
        if (auto window = window_.lock(); window && target)
            window->OpenElement(target);
    });
}

void TFrmViewPage_Clue::ShowDiagramOf(const Ref<IInterface>& element)
{
    // A card whose element has no diagram of its own leads nowhere.
    if (!query<IClueElement>(element))
        return;
    // Each step may yield null and the next one passes it on, so the single test before Add covers
    // a closed window, a window without an account book and a book that gives no view.
    auto window = window_.lock();
    auto bookWindow = query<IAccountBookWindow>(window);
    auto book = bookWindow ? query<ISqlAccountBookElement>(bookWindow->GetAccountBook()) : nullptr;
    auto view = book ? book->GetClueView(element) : nullptr;
    auto history = window ? window->GetCurrent() : nullptr;
    if (view && history)
        history->Add(view);
}

bool TFrmViewPage_Clue::IsCommandSupported(const QUuid& command)
{
    return command == ViewCmd::CmdCopy || command == ViewCmd::CmdRefresh;
}

void TFrmViewPage_Clue::ExecuteCommand(const QUuid& command)
{
    GuardedRun(lcShell(), [&] {
        if (command == ViewCmd::CmdCopy)
            CopyPicture();
        else if (command == ViewCmd::CmdRefresh && image_)
            image_->Redraw();
    });
}

void TFrmViewPage_Clue::CopyPicture()
{
    // Without a picture the clipboard keeps what it holds.
    if (image_ && !image_->Picture().isNull())
        QApplication::clipboard()->setImage(image_->Picture());
}
