/*
 * Builds the link line of a customer's card and answers what its links ask for. GetLinkLine writes
 * paths such as self.c_a into the card; GetAttrbute takes the segment after the dot and hands back
 * a ledger, a plan, a command or a page explaining a refusal. Before a ledger or plan goes out,
 * KeptElsewherePage holds the sale place of the live plan against the user's range. The command
 * leads to NewCRMRelationship, which asks for the customer's row, the right and the plan count
 * anew, since the card may have been drawn well before the click.
 */
#include "basic/CustCardLinks.h"

#include "basic/BasicLog.h"
#include "basic/CustElement.h"
#include "basic/CustLinkClasses.h"
#include "core/ActionEvent.h"
#include "core/FormatRoutines.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "core/ViewWindow.h"
#include "data/NowPowserViewElement.h"
#include "product/HostInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"

namespace {

// The page shown in place of a relationship plan kept by another sale
// place: the plain message with the sale place's anchor in it.
class TCustOtherSalePlacePage : public TNowPowserViewElement {
public:
    TCustOtherSalePlacePage(const QString& salePlaceName, const QString& salePlaceAnchor)
        : TNowPowserViewElement(QStringLiteral("客户关系"), QStringLiteral("该客户归口 %1 管理").arg(salePlaceName)),
          anchor_(salePlaceAnchor)
    {
    }
    void GetViewData(QVariant& data) override
    {
        // The anchor goes in unescaped because it is HTML already: OtherSalePlacePage passes
        // either the sale place's own link or an escaped name.
        data = QStringLiteral("你无相关权限查阅!<br>") + QStringLiteral("该客户归口 %1 管理").arg(anchor_);
    }

private:
    QString anchor_;
};

QString CustLinkAnchor(const QString& title, const QString& path, const QString& text)
{
    // All three values are escaped, so a quote in a title cannot end the attribute and an angle
    // bracket stays text.
    return FormatIndexed(QStringLiteral("<a title=\"%0:s\" href=\"zuride:%1:s\">%2:s</a>"),
                         {title.toHtmlEscaped(), path.toHtmlEscaped(), text.toHtmlEscaped()});
}

}  // namespace

Ref<IAccountElement> TCustCardLinks::LoggedInUser()
{
    auto book = query<IOrvikAccountBookElement>(cust_.GetAccountBook());
    return book ? book->GetAccount() : nullptr;
}

int TCustCardLinks::CountLivePlans()
{
    // The count is read here and not through the customer's QueryCount, which turns a failure into
    // 0: NewCRMRelationship would take that 0 for "no plan yet" and start a second one.
    return Guarded(lcBasic(), -1, [&]() -> int {
        auto conn = cust_.GetDataConn();
        if (!conn)
            return -1;
        const QVariant value = conn->QueryValue(cust_.GetCRMRelationshipCountSql());
        return IsIntegralVariant(value) ? value.toInt() : -1;
    });
}

QString TCustCardLinks::GetLinkLine()
{
    return Guarded(lcBasic(), QString(), [&]() -> QString {
        // The ledger link is written for every user, even without a login; whether he may see the
        // ledger is decided by GetAttrbute when the link is followed.
        QString line = QStringLiteral(" ")
            + CustLinkAnchor(QStringLiteral("客户总账"), QStringLiteral("%1.c_a").arg(QStringLiteral("self")),
                             QStringLiteral("客户总账"));
        auto user = LoggedInUser();
        if (!user || !user->HasAnyRight(TCustElement::RelationshipRightIID))
            return line;
        // A customer another program deleted starts nothing: his card
        // shows no button that makes a plan.
        if (IsGone())
            return line;
        // An unreadable count (-1) falls to the button branch like 0 does; the command behind the
        // button counts again and refuses if it still cannot read.
        if (CountLivePlans() > 0) {
            line += QStringLiteral(" ")
                + CustLinkAnchor(QStringLiteral("客户关系"), QStringLiteral("%1.relationship").arg(QStringLiteral("self")),
                                 QStringLiteral("客户关系"));
        } else if (user->CheckRight(TCustElement::RelationshipRightIID, 1)) {
            line += QStringLiteral(" ")
                + FormatIndexed(QStringLiteral("<a title=\"%0:s\" href=\"zuride:%1:s\"><Span class=\"btn\">%2:s</span></a>"),
                                {QStringLiteral("客户关系维护..."),
                                 QStringLiteral("%1.buildrelationship").arg(QStringLiteral("self")),
                                 QStringLiteral("客户关系维护...")});
        }
        return line;
    });
}

HResult TCustCardLinks::KeptElsewherePage(Ref<IInterface>& page)
{
    page.reset();
    QUuid salePlace;
    // A missing row and a Null sale place both arrive as S_OK with the null GUID, so the plan
    // count below is needed to tell "no plan" from "plan without a sale place".
    if (cust_.QueryGuid(cust_.GetCRMRelationshipSalePlaceSql(), salePlace) != S_OK)
        return E_FAIL;
    if (CountLivePlans() <= 0)
        return S_OK;  // no live plan: nothing names a sale place
    // Without a user of the product's book nobody is in range.
    auto user = query<ITavAccountElement>(LoggedInUser());
    if (!user || !user->InSalePlaceRange(salePlace))
        page = OtherSalePlacePage(salePlace);
    return S_OK;
}

Ref<IInterface> TCustCardLinks::OtherSalePlacePage(const QUuid& salePlace)
{
    QString name, anchor;
    auto book = query<ITavAccountBookElement>(cust_.GetAccountBook());
    if (book) {
        auto place = book->GetSalePlace(salePlace);
        if (auto element = query<IElement>(place))
            name = element->GetCaption();
        if (auto link = query<ISalePlaceElement>(place))
            anchor = link->GetLinkHtml();
    }
    // A sale place without a link of its own is shown by its caption, escaped here because the
    // page inserts this argument as HTML.
    return std::make_shared<TCustOtherSalePlacePage>(name, anchor.isEmpty() ? name.toHtmlEscaped() : anchor);
}

HResult TCustCardLinks::GetAttrbute(const QString& segment, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        if (segment.compare(QLatin1String("c_a"), Qt::CaseInsensitive) == 0) {
            // This comes before the rights, so a customer kept by another sale place gets the page
            // naming that place and not the one about missing rights. A set element means the page
            // is the answer.
            const HResult kept = KeptElsewherePage(element);
            if (kept != S_OK || element)
                return kept;
            auto user = LoggedInUser();
            // One of the ledger rights with any operation is enough; without a user the loop finds
            // none and the refusal page follows.
            for (const QUuid& right : TCustElement::LedgerRights()) {
                if (user && user->HasAnyRight(right))
                    return cust_.GetCustLedger(element);
            }
            element = std::make_shared<TNowPowserViewElement>(QStringLiteral("无权查看"),
                                                              QStringLiteral("无权查看，需要具有客户合同查看权限方可"));
            return S_OK;
        }
        if (segment.compare(QLatin1String("relationship"), Qt::CaseInsensitive) == 0) {
            // GetCRMRelationship does not look at the sale place itself, so the check has to be
            // made before it is called.
            const HResult kept = KeptElsewherePage(element);
            if (kept != S_OK || element)
                return kept;
            return cust_.GetCRMRelationship(element);
        }
        if (segment.compare(QLatin1String("buildrelationship"), Qt::CaseInsensitive) == 0) {
            if (!buildCommand_) {
                // The customer owns this object and so the command; a strong reference in the
                // command would close a circle and keep the customer alive for good. Once he is
                // gone, the command does nothing.
                std::weak_ptr<IInterface> weak = cust_.SelfRef();
                buildCommand_ = std::make_shared<TActionEvent>([weak](IActionEvent*, const Ref<IInterface>& sender) {
                    if (auto self = std::dynamic_pointer_cast<TCustElement>(weak.lock()))
                        self->NewCRMRelationship(sender);
                });
            }
            element = buildCommand_;
            return S_OK;
        }
        // An unknown segment is no failure: the element stays null and S_FALSE says so.
        return S_FALSE;
    });
}

bool TCustCardLinks::IsGone()
{
    return cust_.IsGone() || cust_.IsDeleted();
}

bool TCustCardLinks::FoundGone()
{
    // Synchronize's outcome is not taken from its result but from the state it leaves on the
    // customer, which IsGone reads afterwards. A customer already known gone is not read again.
    if (!IsGone())
        cust_.GetOP().Synchronize(0, nullptr);
    if (!IsGone())
        return false;
    cust_.GetOP().TellRefusal(TSQLBaseElementOP::TRefusal::Gone, QString());
    return true;
}

HResult TCustCardLinks::NewCRMRelationship(const Ref<IInterface>& sender)
{
    Q_UNUSED(sender);
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        // A button of a card shown before another program deleted the
        // customer opens no form: the customer is read again first.
        if (FoundGone())
            return S_FALSE;
        auto user = LoggedInUser();
        if (!user || !user->CheckRight(TCustElement::RelationshipRightIID, 1)) {
            ProgramMessageBox(QStringLiteral("无权新客户关系管理"), QStringLiteral("无权处理"), MsgBox::OK);
            return S_FALSE;
        }
        // Only an exact 0 goes on: 1 or more means a plan exists, -1 that nobody can tell, and
        // each gets its own message.
        const int plans = CountLivePlans();
        if (plans != 0) {
            // A count that cannot be read starts no second plan either.
            ProgramMessageBox(plans > 0 ? QStringLiteral("该客户已建立客户关系管理") : QStringLiteral("无法确认该客户是否已建立客户关系管理"),
                              QStringLiteral("中断处理"), MsgBox::OK);
            return S_FALSE;
        }
        auto book = query<IOrvikAccountBookElement>(cust_.GetAccountBook());
        // The new plan is dated by the book's clock; the machine's date serves only when there is
        // no such book.
        const QDate today = book ? book->GetOpNow() : QDate::currentDate();
        auto plan = TCustLinkClasses::NewRelationshipPlan(cust_.GetAccountBook(), cust_.GetIID(), today);
        if (!plan) {
            ProgramMessageBox(QStringLiteral("客户关系维护尚未安装,不能新建客户关系。"), ProgramTitle(), MsgBox::IconInformation);
            return E_NOTIMPL;
        }
        auto newOne = query<INewOneAble>(plan);
        if (!newOne) {
            ProgramMessageBox(QStringLiteral("不支持引入建立"), QStringLiteral("不支持引入建立"), MsgBox::IconInformation);
            return S_FALSE;
        }
        // The plan's form in new mode, then its save.
        if (newOne->NewOne() != 0)
            return S_FALSE;
        // The plan is already through NewOne at this point, so S_FALSE from here on only tells
        // that it could not be shown.
        auto window = query<IViewWindow>(book ? book->GetLoginWindow() : nullptr);
        auto history = window ? window->GetCurrent() : nullptr;
        if (!history)
            return S_FALSE;
        history->Add(plan);
        if (const auto& handler = cust_.GetClickHandler())
            handler(nullptr);
        return S_OK;
    });
}
