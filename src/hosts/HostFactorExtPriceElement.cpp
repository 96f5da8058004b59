/*
 * Adds to the table-driven base what is particular to a price adjustment: its editor, its
 * captions, its price heading and its HTML card. GetViewData fills the card from CardValues, which
 * gets the heading through GetPriceHeading, and appends the attachments. The object at the end
 * registers the kind's list row, converter and manager.
 */
#include "hosts/HostFactorExtPriceElement.h"

#include "core/FormatRoutines.h"
#include "core/OrvikDataView.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/HostCard.h"
#include "product/HostKindTables.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvHostFactorExtPriceElement.h"
#include "hosts/HostFactorExtPriceConvert.h"
#include "hosts/HostFactorExtPriceManager.h"
#include "hosts/KindRegistration.h"

const QUuid THostFactorExtPriceElement::TypeIID = TavKinds::HostFactorExtPrice;

Ref<IInterface> THostFactorExtPriceElement::GetEditor()
{
    return (new TFmHostFactorExtPrice(nullptr))->EditUI();
}

QString THostFactorExtPriceElement::PriceTypeCaption(int priceType)
{
    static const char* const captions[] = {"主机结算价", "运费", "保证金", "其他费用"};
    return priceType >= 0 && priceType < 4 ? QString::fromUtf8(captions[priceType]) : QString();
}

Ref<IPriceHeadingElement> THostFactorExtPriceElement::GetPriceHeading()
{
    // The kept heading serves only while its IID equals the record's; after a change the book is
    // asked again. A null IID or a missing book clears it, and a null result is looked up anew at
    // each call.
    if (heading_ && heading_->GetIID() == record_.PriceHeadingIID)
        return heading_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    heading_ = book && !record_.PriceHeadingIID.isNull() ? book->GetPriceHeading(record_.PriceHeadingIID) : nullptr;
    return heading_;
}

QString THostFactorExtPriceElement::PriceHeadingName()
{
    auto heading = GetPriceHeading();
    return heading ? heading->GetHeadingName() : QString();
}

QStringList THostFactorExtPriceElement::CardValues()
{
    auto heading = query<IElement>(GetPriceHeading());
    QString status;
    GetStatusHtml(status);
    // The order is the card's argument order, from %0 the number to %8 the status. Inserting a
    // value shifts the later ones, so the template text and the {8} in GetViewData, the index of
    // the status HTML, must change with it.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            QStringLiteral("%1--%2").arg(heading ? heading->GetCaption() : QString(), GetPriceTypeCaption()),
            record_.Summary,
            FormatMoneyShort(record_.Amount),
            GetModelName(),
            GetHostNo(),
            status};
}

void THostFactorExtPriceElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), QString(), [&]() -> QString {
        return FillHostCard(QStringLiteral("HostFactorExtPrice.htm"), CardValues(), {8},
                            QStringLiteral("<h3>主机结算调价单 %0:s</h3><p>%1:s %6:s %7:s</p><p>%3:s %5:s</p><p>%4:s</p>"
                                           "<p>%8:s</p>"))
            + GetAttachmentsHtml();
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostFactorExtPriceClasses(TKindClassSet::Hosts, [] {
    RegisterKind<TAdvHostFactorExtPriceElement, THostFactorExtPriceConvert, THostFactorExtPriceManager>(TavKinds::HostFactorExtPrice, 49, "THostFactorExtPriceManager");
});
