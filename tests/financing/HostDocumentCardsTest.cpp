// Every host document kind renders its card through IDoc, which is what a
// list of the kind shows in "单据模式": a document of each kind, made as
// the kind's converter makes it, answers its card there.
#include "core/CellSetInterfaces.h"
#include "financing/MortgageFixture.h"
#include "hosts/FreightInVocieReceivedConvert.h"
#include "hosts/HostFactorExtPriceConvert.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/HostMoveStorageConvert.h"
#include "hosts/HostPayMoneyConvert.h"
#include "hosts/HostProviderAgreementConvert.h"
#include "hosts/PrePaidConvert.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/HostInVocieOutConvert.h"
#include "sales/HostLeasingReceivedConvert.h"
#include "sales/HostReceiveMoneyConvert.h"
#include "sales/JournalAccountConverts.h"
#include "sales/PreReceivedConvert.h"
#include "support/TestText.h"

namespace {

// Builds one new document per host document kind through that kind's converter and compares the
// page it gives through IDoc with the one it gives through IViewElement. A table pairs each kind's
// label with a factory; one loop runs each factory on the fixture's book and makes the same checks
// on the result.
class HostDocumentCardsTest : public MortgageFixture {};

// Wraps a converter type in a plain function, so that unrelated converter classes fit in one
// table. The converter is built only when the function is called and lives for that call; the
// returned reference is what keeps the document.
template <class TConvert>
std::function<Ref<IInterface>(const Ref<IInterface>&)> NewOf()
{
    return [](const Ref<IInterface>& book) -> Ref<IInterface> {
        TConvert convert(book);
        return convert.CreateNew();
    };
}

TEST_F(HostDocumentCardsTest, EveryHostDocumentKindAnswersItsCard)
{
    struct Case {
        // Only labels failures; it is not compared with the document.
        const char* kind;
        std::function<Ref<IInterface>(const Ref<IInterface>&)> make;
    };
    const Case cases[] = {
        {"主机入库单", NewOf<THostInStorageConvert>()},
        {"主机调拨单", NewOf<THostMoveStorageConvert>()},
        {"主机结算合同", NewOf<THostProviderAgreementConvert>()},
        {"主机结算调价单", NewOf<THostFactorExtPriceConvert>()},
        {"主机付款单", NewOf<THostPayMoneyConvert>()},
        {"主机进项发票", NewOf<THostInVocieReceivedConvert>()},
        {"运费进项发票", NewOf<TFreightInVocieReceivedConvert>()},
        {"预付主机款单", NewOf<TPrePaidConvert>()},
        {"主机交车单", NewOf<THostToCustConvert>()},
        {"主机客户合同", NewOf<THostCustAgreementConvert>()},
        {"主机费用明细", NewOf<THostChargeAgreementConvert>()},
        {"主机收款单", NewOf<THostReceiveMoneyConvert>()},
        {"主机销项发票", NewOf<THostInVocieOutConvert>()},
        {"客户预收款单", NewOf<TPreReceivedConvert>()},
        {"代垫还款单", NewOf<THostLeasingReceivedConvert>()},
        {"主机资金凭证", NewOf<THostJournalAccountConvert>()},
        {"主机融资合同", NewOf<THostMortgageAgreementConvert>()},
    };
    for (const Case& c : cases) {
        // Names the kind in any failure below, as the checks are the same for every row.
        SCOPED_TRACE(c.kind);
        const Ref<IInterface> document = c.make(book);
        // A failed ASSERT ends the whole test, so the kinds after this one go unchecked, while a
        // failed EXPECT lets the loop go on.
        ASSERT_TRUE(document);
        auto card = query<IDoc>(document);
        ASSERT_TRUE(card) << "the kind answers IDoc";
        QVariant viewData;
        query<IViewElement>(document)->GetViewData(viewData);
        const QString html = card->GetDocHtml();
        // Without this check, two empty pages would compare equal below and pass.
        EXPECT_FALSE(html.isEmpty());
        EXPECT_EQ(html, viewData.toString()) << "the card of IDoc is the document's own page";
    }
}

} // namespace
