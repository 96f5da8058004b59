// The page element that shows the relation diagram of an element: the
// documents it was made from and those made from it. The grid layer lays
// the diagram out; it registers how a diagram is printed.
#pragma once

#include <functional>

#include "core/CellSetInterfaces.h"
#include "core/SmartElement.h"
#include "core/ViewElement.h"
#include "data/RvInterfaces.h"

class TRaveltoClueViewElement : public TInterfacedElement,
                                public virtual IElement,
                                public virtual IUniqueObject,
                                public virtual IViewElement,
                                public virtual IPrintAble {
public:
    // Prints the diagram of the shown element on a page.
    using TPrinter = std::function<HResult(const Ref<IClueElement>& shown, const Ref<IPrinter>& printer,
                                           const Ref<IProgressTaskCallback>& progress)>;
    static void SetPrinter(TPrinter printer);

    explicit TRaveltoClueViewElement(Ref<IClueElement> shown) : shown_(std::move(shown)) {}
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    const Ref<IClueElement>& Shown() const { return shown_; }
    // IUniqueObject and IElement: the shown element's identity and hint.
    QUuid GetIID() override { return shown_ ? shown_->GetIID() : QUuid(); }
    QString GetCaption() override;
    QString GetHint() override { return shown_ ? shown_->GetHint() : QString(); }
    QString GetTypeName() override { return QStringLiteral("线索导航图"); }
    // IViewElement: the relation-diagram page over the shown element.
    int GetViewKind() override { return ViewKindClue; }
    void GetViewData(QVariant& data) override { data = InterfaceToVariant(shown_); }
    // IPrintAble: the caption; E_NOTIMPL while no layer prints diagrams.
    QString GetPrintCaption() override { return GetCaption(); }
    bool CanPrint() override;
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) override;

private:
    Ref<IClueElement> shown_;
};
