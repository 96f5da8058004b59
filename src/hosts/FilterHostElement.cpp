/*
 * Presents a host as a row of the search result and resolves the document its link opens.
 * Captions, values and column kinds are tied together only by the column index, so moving a column
 * means changing all three methods. The texts are read from the host on each call.
 */
#include "hosts/FilterHostElement.h"

#include "core/CellBits.h"
#include "hosts/HostsLog.h"
#include "product/TavVoucherKinds.h"

QString TFilterHostElement::GetColumnCaption(int index)
{
    static const char* const captions[] = {"供货商", "主机型号", "主机号", "发动机型号",
                                           "发动机号", "配置",     "保修单号", "停放地点"};
    return index >= 0 && index < 8 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TFilterHostElement::GetValue(int index)
{
    switch (index) {
    case 0: {
        auto provider = GetProvider();
        // A host without a provider shows an empty cell; the model column does the same.
        return provider ? provider->GetProviderName() : QString();
    }
    case 1: {
        auto model = GetModel();
        return model ? model->GetModelName() : QString();
    }
    case 2: return GetSerialNumber();
    case 3: return GetEngineModel();
    case 4: return GetEngineSerialNumber();
    case 5: return GetDisposition();
    case 6: return GetGuaranteSn();
    case 7: return GetPlaceText();
    default: return QVariant();
    }
}

int TFilterHostElement::GetColumnKind(int index)
{
    // Indexes 4 and 6 are the engine number and the guarantee number in GetValue.
    return index == 4 || index == 6 ? -1 : 0;
}

unsigned TFilterHostElement::GetColumnFlags(int)
{
    return CellBit::Text;
}

Ref<IInterface> TFilterHostElement::GetTarget()
{
    // The document is looked up when the link is followed, with null as the fallback result given
    // to Guarded.
    return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
        return GetDocument(TavKinds::HostInStorage);
    });
}
