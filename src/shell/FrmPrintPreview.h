// The page "Preview" of the main window: the pages of a printout with their
// thumbnails on the left, the zoom ("50%" ... "整页"), the tool bar of the
// preview (print, page setup, layout view, stop, whole page, close) and, on
// the right, the panel that holds a printable element's options frame. The
// pages are kept as pictures by the preview's own printer; the window's print
// commands (shell/MainPrinting.h) decide what is printed into it.
#pragma once

#include <QWidget>
#include <functional>

#include "grid/PicturePrinter.h"

class QAction;
class QComboBox;
class QGraphicsView;
class QListWidget;
class QPrintPreviewWidget;
class QPushButton;
class QSplitter;
class QToolBar;

class TFrmPrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit TFrmPrintPreview(QWidget* parent = nullptr);
    ~TFrmPrintPreview() override;

    // The printer that printouts are printed into; its pages are what the
    // preview shows after ShowDocument.
    const Ref<TPicturePrinter>& Document() const { return document_; }
    // A fresh printer for the next printout: the old pages are dropped, the
    // paper is `paper` until the printable sets its own.
    Ref<TPicturePrinter> NewDocument(const TPaperSetup& paper);
    // Shows the pages of the document and their thumbnails.
    void ShowDocument();
    int PageCount() const;
    // 1-based; 0 when there are no pages.
    int CurrentPage() const;
    void SetCurrentPage(int page);

    // Zoom: "50%", "100%", "150%", "200%", "页宽", "页高" or "整页".
    QString ZoomText() const;
    void SetZoomText(const QString& text);
    // The preview's zoom (1 is the paper's own size).
    double ZoomFactor() const;
    // A double click on the pages: "整页" from "100%", else back to "100%".
    void ToggleZoom();

    // The panel of the options frame.
    QWidget* LayerHost() const { return PlDocLayer; }
    void ShowLayerPanel(bool show);
    bool IsLayerPanelShown() const;
    bool IsLayoutView() const;

    QAction* Action(const QString& objectName) const;
    QPrintPreviewWidget* PreviewWidget() const { return PrintPreview; }
    QListWidget* Thumbnails() const { return ThumbView; }
    QComboBox* ZoomBox() const { return ZoomComboBox; }

signals:
    void PrintRequested();
    void PageSetupRequested();
    void LayoutViewToggled(bool on);
    void StopRequested();
    void CloseRequested();
    void ApplyRequested();
    // The pages' context menu is about to show: fill it.
    void ContextMenuRequested(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* BuildToolBar();
    QWidget* BuildPreviewArea();
    QWidget* BuildLayerPanel(QWidget* parent);
    void PaintPages(QPrinter* printer);
    void FillThumbnails();
    // Scrolls the view to the top edge of the current page.
    void ScrollToPageTop(QGraphicsView& view);
    void ApplyZoom(const QString& text);
    void ShowContextMenu(const QPoint& position);

    Ref<TPicturePrinter> document_;
    QPrinter* previewPrinter_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QComboBox* ZoomComboBox = nullptr;
    QListWidget* ThumbView = nullptr;
    QPrintPreviewWidget* PrintPreview = nullptr;
    QWidget* PlPrintDocLayer = nullptr;
    QWidget* PlDocLayer = nullptr;
    QSplitter* splitter_ = nullptr;
};
