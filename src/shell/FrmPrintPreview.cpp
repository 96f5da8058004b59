/*
 * Shows a printable document as a zoomable preview, with a thumbnail list on the left and a panel
 * that can be hidden on the right. The pages live in one shared TPicturePrinter: NewDocument puts
 * an empty one in place, and once it is filled ShowDocument repaints the preview through
 * PaintPages, rebuilds the thumbnails and applies the zoom again. The thumbnail list and the
 * preview keep each other on the same page through their signals. Printing, page setup, stopping,
 * closing and applying are only passed on as signals to the owner.
 */
#include "shell/FrmPrintPreview.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/ShellLog.h"

namespace {

constexpr int kThumbZoomPercent = 15;
constexpr int kLayerPanelWidth = 248;

// Paints each thumbnail straight from its page picture: only the thumbnails
// in sight are ever drawn.
class TPreviewThumbDelegate : public QStyledItemDelegate {
public:
    TPreviewThumbDelegate(QObject* parent, std::function<const TPicturePrinter*()> pages)
        : QStyledItemDelegate(parent), pages_(std::move(pages))
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The document is asked for on each call, because NewDocument replaces it; a pointer kept
        // from an earlier call could point to a document that is gone.
        const TPicturePrinter* pages = pages_();
        const int page = index.row();
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight());
        // Rows are rebuilt only in FillThumbnails, so after NewDocument the list can have more
        // rows than the document has pages. Such a row gets its background and nothing else.
        if (pages && page < pages->Count()) {
            const QSizeF size = pages->Page(page).SizeMM();
            // The margins here match those that sizeHint adds: 8 pixels on each side, 6 above,
            // then 2 and a line of 16 for the page number. A row 135 wide leaves 119 for the
            // paper, and an A4 page is then about 168 high.
            const qreal width = option.rect.width() - 16;
            const qreal height = width * size.height() / qMax<qreal>(1, size.width());
            const QRectF paper(option.rect.left() + 8, option.rect.top() + 6, width, height);
            painter->fillRect(paper, Qt::white);
            painter->setPen(Qt::gray);
            painter->drawRect(paper);
            TPicturePrinter::DrawPage(*painter, pages->Page(page), paper);
            painter->setPen(option.palette.color(QPalette::Text));
            painter->drawText(QRectF(option.rect.left(), paper.bottom() + 2, option.rect.width(), 16), Qt::AlignCenter,
                              QString::number(page + 1));
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const TPicturePrinter* pages = pages_();
        QSizeF size(210, 297);
        if (pages && index.row() < pages->Count())
            size = pages->Page(index.row()).SizeMM();
        // The page at 15 % of its size on the screen (96 pixels per inch).
        const int width = qRound(size.width() / 25.4 * 96 * kThumbZoomPercent / 100);
        const int height = qRound(size.height() / 25.4 * 96 * kThumbZoomPercent / 100);
        // For A4, 210 x 297 mm gives 119 x 168 pixels, so the row asks for 135 x 194. The extra 26
        // in height holds the upper margin and the page number; change it together with paint.
        return QSize(width + 16, height + 26);
    }

private:
    std::function<const TPicturePrinter*()> pages_;
};

}  // namespace

// The document exists from the start, empty, so a preview painted before the first NewDocument
// finds no pages and stops. The tool bar is built first, so nothing in BuildToolBar may use
// PrintPreview.
TFrmPrintPreview::TFrmPrintPreview(QWidget* parent) : QWidget(parent), document_(std::make_shared<TPicturePrinter>())
{
    setObjectName(QStringLiteral("Preview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildToolBar());
    layout->addWidget(BuildPreviewArea(), 1);
}

TFrmPrintPreview::~TFrmPrintPreview()
{
    // The delegate reads document_ through this object. The members go before the child widgets
    // do, so the list must let go of the delegate first.
    if (ThumbView)
        ThumbView->setItemDelegate(nullptr);
    delete previewPrinter_;
}

QToolBar* TFrmPrintPreview::BuildToolBar()
{
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("PreviewToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Ties a button straight to one of the form's signals; the object name is what Action() finds
    // it by.
    auto make = [this](const char* name, const QString& caption, auto signal) {
        auto* action = toolBar_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, signal);
        return action;
    };
    make("AcPreviewprint", QStringLiteral("打印..."), &TFrmPrintPreview::PrintRequested);
    make("AcPageSet", QStringLiteral("页面设置"), &TFrmPrintPreview::PageSetupRequested);
    auto* layout = toolBar_->addAction(QStringLiteral("布局设置"));
    layout->setObjectName(QStringLiteral("AcViewByDesignPrintLayer"));
    layout->setToolTip(QStringLiteral("布局视图"));
    layout->setCheckable(true);
    // Connected to toggled, not triggered, so a change of the check mark from code is announced as
    // well.
    connect(layout, &QAction::toggled, this, &TFrmPrintPreview::LayoutViewToggled);
    make("acStop", QStringLiteral("停止"), &TFrmPrintPreview::StopRequested);
    auto* whole = toolBar_->addAction(QStringLiteral("整页"));
    whole->setObjectName(QStringLiteral("AcWholePage"));
    connect(whole, &QAction::triggered, this, [this] { SetZoomText(QStringLiteral("整页")); });
    toolBar_->addWidget(new QLabel(QStringLiteral("  显示比例:"), toolBar_));
    ZoomComboBox = new QComboBox(toolBar_);
    ZoomComboBox->setObjectName(QStringLiteral("ZoomComboBox"));
    // ApplyZoom reads these texts: an entry ending in % is taken as a number, the other three are
    // compared word for word. A changed caption must be changed there and in the other places that
    // name it.
    ZoomComboBox->addItems({QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%"),
                            QStringLiteral("页宽"), QStringLiteral("页高"), QStringLiteral("整页")});
    // Setting the text from code does not raise textActivated, so no zoom is applied here, while
    // PrintPreview does not exist yet.
    ZoomComboBox->setCurrentText(QStringLiteral("100%"));
    ZoomComboBox->installEventFilter(this);
    connect(ZoomComboBox, &QComboBox::textActivated, this, [this](const QString& text) { ApplyZoom(text); });
    toolBar_->addWidget(ZoomComboBox);
    make("acClosePreview", QStringLiteral("关闭(&C)"), &TFrmPrintPreview::CloseRequested);
    return toolBar_;
}

QWidget* TFrmPrintPreview::BuildPreviewArea()
{
    splitter_ = new QSplitter(Qt::Horizontal, this);
    ThumbView = new QListWidget(splitter_);
    ThumbView->setObjectName(QStringLiteral("ThumbView"));
    // Pages may differ in size, so each row is measured by its own sizeHint.
    ThumbView->setUniformItemSizes(false);
    ThumbView->setItemDelegate(new TPreviewThumbDelegate(ThumbView, [this] { return document_.get(); }));
    connect(ThumbView, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 means that no row is current. The comparison with the current page ends the round
        // trip with previewChanged below: the side that is already right does nothing.
        if (row >= 0 && row + 1 != CurrentPage())
            SetCurrentPage(row + 1);
    });
    // QPrintPreviewWidget does not take over a printer handed to it, so the destructor deletes
    // this one.
    previewPrinter_ = new QPrinter(QPrinter::HighResolution);
    previewPrinter_->setOutputFormat(QPrinter::PdfFormat);
    previewPrinter_->setFullPage(true);
    PrintPreview = new QPrintPreviewWidget(previewPrinter_, splitter_);
    PrintPreview->setObjectName(QStringLiteral("PrintPreview"));
    PrintPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PrintPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { PaintPages(printer); });
    connect(PrintPreview, &QWidget::customContextMenuRequested, this, &TFrmPrintPreview::ShowContextMenu);
    connect(PrintPreview, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (ThumbView->currentRow() != CurrentPage() - 1)
            ThumbView->setCurrentRow(CurrentPage() - 1);
    });
    // The preview widget has no accessor for its inner view, so it is looked up as a child. Mouse
    // events arrive at the viewport, which is why the filter goes there.
    if (auto* view = PrintPreview->findChild<QGraphicsView*>())
        view->viewport()->installEventFilter(this);
    // The order of these calls sets the order of the panes; index 1 below, the pane that takes the
    // spare width, is the preview.
    splitter_->addWidget(ThumbView);
    splitter_->addWidget(PrintPreview);
    splitter_->addWidget(BuildLayerPanel(splitter_));
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({150, 600, kLayerPanelWidth});
    ShowLayerPanel(false);
    return splitter_;
}

QWidget* TFrmPrintPreview::BuildLayerPanel(QWidget* parent)
{
    PlPrintDocLayer = new QWidget(parent);
    PlPrintDocLayer->setObjectName(QStringLiteral("PlPrintDocLayer"));
    PlPrintDocLayer->setMinimumWidth(kLayerPanelWidth);
    auto* layout = new QVBoxLayout(PlPrintDocLayer);
    layout->setContentsMargins(2, 2, 2, 2);
    PlDocLayer = new QWidget(PlPrintDocLayer);
    PlDocLayer->setObjectName(QStringLiteral("PlDocLayer"));
    layout->addWidget(PlDocLayer, 1);
    auto* apply = new QPushButton(QStringLiteral("应用"), PlPrintDocLayer);
    apply->setObjectName(QStringLiteral("BtApplyLayer"));
    connect(apply, &QPushButton::clicked, this, &TFrmPrintPreview::ApplyRequested);
    layout->addWidget(apply);
    return PlPrintDocLayer;
}

// Only swaps the document and sets its paper; the preview is not painted again until ShowDocument.
// Whoever still holds the former document keeps it alive through the shared reference.
Ref<TPicturePrinter> TFrmPrintPreview::NewDocument(const TPaperSetup& paper)
{
    document_ = std::make_shared<TPicturePrinter>();
    document_->SetPageSetup(paper);
    return document_;
}

void TFrmPrintPreview::PaintPages(QPrinter* printer)
{
    GuardedRun(lcShell(), [&] {
        if (!document_ || document_->Count() == 0)
            return;
        // With the full page in use, the origin is the corner of the paper and not of the
        // printable area, as the page rectangles below expect. The layout is set before begin,
        // which already opens the first page.
        printer->setFullPage(true);
        printer->setPageLayout(PaperPageLayout(document_->Page(0).Paper));
        QPainter painter;
        if (!painter.begin(printer))
            return;
        for (int i = 0; i < document_->Count(); ++i) {
            // begin has opened the first page; a newPage before it would put a blank sheet in
            // front.
            if (i > 0)
                printer->newPage();
            // Millimetres become device dots: at 1200 dots per inch, a width of 210 mm is 210 *
            // 1200 / 25.4, about 9921 dots.
            const QSizeF size = document_->Page(i).SizeMM();
            TPicturePrinter::DrawPage(painter, document_->Page(i),
                                      QRectF(0, 0, size.width() * printer->logicalDpiX() / 25.4,
                                             size.height() * printer->logicalDpiY() / 25.4));
        }
        painter.end();
    });
}

void TFrmPrintPreview::ShowDocument()
{
    // The order matters: the pages must be laid out before the thumbnails ask for the current one,
    // and the zoom must be set before scrolling, because it changes the range of the scroll bars.
    PrintPreview->updatePreview();
    FillThumbnails();
    ApplyZoom(ZoomText());
    // A page wider than the view shows its middle first, and the view starts
    // at the top of the current page.
    if (auto* view = PrintPreview->findChild<QGraphicsView*>()) {
        QScrollBar* bar = view->horizontalScrollBar();
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
        ScrollToPageTop(*view);
    }
}

void TFrmPrintPreview::ScrollToPageTop(QGraphicsView& view)
{
    if (!view.scene() || PageCount() == 0)
        return;
    // The scene's top-level items are taken as the pages. They are sorted from top to bottom, then
    // left to right, so that their index matches the page number.
    QList<QGraphicsItem*> pages;
    for (QGraphicsItem* item : view.scene()->items())
        if (!item->parentItem())
            pages << item;
    std::sort(pages.begin(), pages.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->pos().y() < b->pos().y() || (a->pos().y() == b->pos().y() && a->pos().x() < b->pos().x());
    });
    const int index = CurrentPage() - 1;
    if (index < 0 || index >= pages.size())
        return;
    const QRectF page = pages[index]->sceneBoundingRect();
    QScrollBar* bar = view.verticalScrollBar();
    // The page's top is relative to the viewport, so it is added to the present scroll value. With
    // the bar at 500 and the top at 310, the bar goes to 800, leaving 10 pixels above the page.
    const int top = view.mapFromScene(page.topLeft()).y();
    bar->setValue(qBound(bar->minimum(), bar->value() + top - 10, bar->maximum()));
}

void TFrmPrintPreview::FillThumbnails()
{
    ThumbView->clear();
    const int count = document_ ? document_->Count() : 0;
    // The items stay empty: the delegate draws a page from the row number alone.
    for (int i = 0; i < count; ++i)
        ThumbView->addItem(new QListWidgetItem);
    if (count > 0)
        ThumbView->setCurrentRow(qMax(0, CurrentPage() - 1));
}

int TFrmPrintPreview::PageCount() const
{
    return document_ ? document_->Count() : 0;
}

// Pages count from 1, and 0 means an empty document. The preview's own number can lag behind a new
// document: on page 5 with only 2 pages now, the answer is 2.
int TFrmPrintPreview::CurrentPage() const
{
    return PageCount() == 0 ? 0 : qBound(1, PrintPreview->currentPage(), PageCount());
}

// A number out of range goes to the nearest page: of 4 pages, 0 gives 1 and 9 gives 4. An empty
// document ignores the call.
void TFrmPrintPreview::SetCurrentPage(int page)
{
    if (PageCount() > 0)
        PrintPreview->setCurrentPage(qBound(1, page, PageCount()));
}

QString TFrmPrintPreview::ZoomText() const
{
    return ZoomComboBox->currentText();
}

void TFrmPrintPreview::SetZoomText(const QString& text)
{
    ZoomComboBox->setCurrentText(text);
    // Needed because the box reports only the user's own choice through textActivated.
    ApplyZoom(text);
}

double TFrmPrintPreview::ZoomFactor() const
{
    return PrintPreview->zoomFactor();
}

void TFrmPrintPreview::ApplyZoom(const QString& text)
{
    if (text.endsWith(QLatin1Char('%'))) {
        PrintPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        // "150%" loses its last character and becomes 1.5.
        PrintPreview->setZoomFactor(text.chopped(1).toInt() / 100.0);
    } else if (text == QStringLiteral("页宽")) {
        PrintPreview->fitToWidth();
    } else if (text == QStringLiteral("整页")) {
        PrintPreview->fitInView();
    } else if (text == QStringLiteral("页高")) {
        // The preview widget has no mode for fitting the height, so the factor is worked out once,
        // from the current page and the present viewport. An A4 page at 96 dots per inch is about
        // 1122 pixels high; a viewport of 820 leaves 800, so the factor is about 0.71. It never
        // falls below 0.05.
        auto* view = PrintPreview->findChild<QGraphicsView*>();
        const QSizeF paper = PageCount() > 0 ? document_->Page(CurrentPage() - 1).SizeMM() : QSizeF(210, 297);
        const double pageHeight = paper.height() / 25.4 * PrintPreview->logicalDpiY();
        const int room = view ? view->viewport()->height() - 20 : PrintPreview->height();
        PrintPreview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        PrintPreview->setZoomFactor(qMax(0.05, room / qMax(1.0, pageHeight)));
    }
}

// Any zoom other than 100% goes to 100% first: from 150%, one double click gives 100% and the next
// the whole page.
void TFrmPrintPreview::ToggleZoom()
{
    if (ZoomText() == QStringLiteral("100%"))
        SetZoomText(QStringLiteral("整页"));
    else
        SetZoomText(QStringLiteral("100%"));
}

void TFrmPrintPreview::ShowLayerPanel(bool show)
{
    PlPrintDocLayer->setVisible(show);
}

bool TFrmPrintPreview::IsLayerPanelShown() const
{
    // isHidden tells the panel's own state; isVisible would also be false while the form itself is
    // not on screen.
    return !PlPrintDocLayer->isHidden();
}

bool TFrmPrintPreview::IsLayoutView() const
{
    return Action(QStringLiteral("AcViewByDesignPrintLayer"))->isChecked();
}

QAction* TFrmPrintPreview::Action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TFrmPrintPreview::ShowContextMenu(const QPoint& position)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PpmContext"));
    // Receivers fill the menu during this call. It lives on the stack, so they must not keep the
    // pointer; if it stays empty, nothing pops up.
    emit ContextMenuRequested(&menu);
    if (!menu.isEmpty())
        menu.exec(PrintPreview->mapToGlobal(position));
}

bool TFrmPrintPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ZoomComboBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // In a closed combo box the arrow keys would change the chosen zoom. Here they hand the
        // keyboard to the preview instead, and the key press itself is used up.
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
            PrintPreview->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick && watched != ZoomComboBox) {
        ToggleZoom();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_FrmPrintPreview.cpp"
