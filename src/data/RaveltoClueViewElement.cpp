/*
 * Wraps an element so that a page can show its relation diagram, passing on the element's
 * identity, hint and synchronization. Printing goes to a function that is registered once for all
 * such pages, so SetPrinter must come before CanPrint answers true.
 */
#include "data/RaveltoClueViewElement.h"

#include <QDebug>

#include "core/SynchronizeRoutines.h"
#include "data/DataLog.h"
#include "platform/Registrations.h"

namespace {

TRaveltoClueViewElement::TPrinter& CluePrinter()
{
    static TRaveltoClueViewElement::TPrinter printer;
    return printer;
}

} // namespace

void TRaveltoClueViewElement::SetPrinter(TPrinter printer)
{
    // Keep is called before the assignment, while the holder still contains the earlier printer.
    TRegistrations::Keep(CluePrinter());
    CluePrinter() = std::move(printer);
}

Ref<IInterface> TRaveltoClueViewElement::QueryInterface(const InterfaceId& id)
{
    // The page re-reads the shown element.
    if (id.Is<ISynchronizationAble>())
        return query<ISynchronizationAble>(shown_);
    return TInterfacedElement::QueryInterface(id);
}

QString TRaveltoClueViewElement::GetCaption()
{
    // Without a shown element only the suffix " -关系图" remains.
    return (shown_ ? shown_->GetCaption() : QString()) + QStringLiteral(" -关系图");
}

bool TRaveltoClueViewElement::CanPrint()
{
    return static_cast<bool>(CluePrinter());
}

HResult TRaveltoClueViewElement::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // Checked here as well as in CanPrint, because calling an empty std::function would throw.
        if (!CluePrinter()) {
            qCWarning(lcData()) << "relation diagrams cannot be printed yet";
            return E_NOTIMPL;
        }
        return CluePrinter()(shown_, printer, progress);
    });
}
