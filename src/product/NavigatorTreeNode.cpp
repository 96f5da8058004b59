/*
 * Builds navigator folders whose children are worked out on load and shown as a table of links.
 * Loading clears the child list and lets the derived class fill it through the helpers here, which
 * find managers in the account book, nest folders and ask for the user's rights. A folder's path
 * depends on its parent's, so a parent binds a child folder before loading it.
 */
#include "product/NavigatorTreeNode.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "product/ProductLog.h"
#include "product/TavKindRegistry.h"

const QList<QUuid>& NavigatorKinds::Managers()
{
    // Built at the first call and kept, so the kind registry must be complete by then; rows added
    // later are not seen.
    static const QList<QUuid> all = [] {
        QList<QUuid> managers{ReqCentre, HostChargeAgreementWithChild, HostStorage, ReceivePayAble, BizChart, Models,
                              AccountHeadings, PriceHeadings, HostCharges, CapitalAccounts, WorkProcesses, LinkMen,
                              OrganView, Accounts, LoginLog};
        // The managers of the document kinds, where their rows place them.
        for (const TTavKindRow& kind : TavKindRegistry::Rows())
            if (kind.Navigator)
                managers.append(kind.Table.TypeIID);
        return managers;
    }();
    return all;
}

TNavigatorTreeNode::TNavigatorTreeNode(const QString& caption, const QString& hint, const QUuid& typeIID)
    : caption_(caption), hint_(hint), typeIID_(typeIID)
{
}

QUuid TNavigatorTreeNode::GetTypeIID()
{
    return typeIID_.isNull() ? FolderTypeIID() : typeIID_;
}

QString TNavigatorTreeNode::GetHref()
{
    const QString own = GUIDToString(GetIID());
    // A node without a parent path counts as the root and answers its bare IID.
    return parentHref_.isEmpty() ? own : QStringLiteral("%1.FOLDERS[%2]").arg(parentHref_, own);
}

void TNavigatorTreeNode::GetViewData(QVariant& data)
{
    data = Guarded(lcProduct(), QString(), [&] {
        EnsureLoaded();
        QString rows;
        auto items = GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
            auto child = items->Get(i);
            auto href = query<IHrefElement>(child);
            auto element = query<IElement>(child);
            // A child needs both interfaces to get a row; others are skipped on the page but stay
            // in the list.
            if (!href || !element)
                continue;
            // One arg call fills the four places together, so a "%1" inside a caption or hint
            // stays plain text.
            rows += QStringLiteral("<tr><td><a title=\"%1\" href=\"zuride:%2\">%3</a></td><td>%4</td></tr>")
                        .arg(element->GetHint().toHtmlEscaped(), href->GetHref().toHtmlEscaped(),
                             element->GetCaption().toHtmlEscaped(), element->GetTypeName().toHtmlEscaped());
        }
        return QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"98%\">"
                              "<tr><td class=\"th\" colspan=\"2\"><font size=+2> %1</font></td></tr>%2</table>")
            .arg(GetCaption().toHtmlEscaped(), rows);
    });
}

HResult TNavigatorTreeNode::DoLoad()
{
    const HResult hr = Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        GetItems()->Clear();
        AddChildren();
        return S_OK;
    });
    // AddChildren may have failed after adding some children, and those must not stay behind.
    if (hr == E_FAIL)
        GetItems()->Clear();  // no half-made tree
    return hr;
}

Ref<IAccountElement> TNavigatorTreeNode::Account()
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    return book ? book->GetAccount() : nullptr;
}

Ref<IInterface> TNavigatorTreeNode::LookUp(const QUuid& type)
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    Ref<IInterface> found;
    // Only S_OK counts as found; a missing book gives null as well.
    if (!book || book->GetSyntax(GUIDToString(type), found) != S_OK)
        return nullptr;
    return found;
}

bool TNavigatorTreeNode::AddManager(const QUuid& type)
{
    auto manager = LookUp(type);
    if (!manager)
        return false;
    GetItems()->Add(manager);
    return true;
}

bool TNavigatorTreeNode::AddFolder(const Ref<TNavigatorTreeNode>& folder)
{
    // Book and path must be set before the load: the folder looks up its managers through the
    // book, and folders nested in it take their path from its own while it loads.
    folder->SetAccountBook(GetAccountBook());
    folder->SetParentHref(GetHref());
    folder->EnsureLoaded();
    // Can only be judged after the load, which decides the children.
    if (!folder->HasChildren())
        return false;
    GetItems()->Add(query<IInterface>(folder));
    return true;
}

bool TNavigatorTreeNode::CheckView(const QUuid& right)
{
    auto account = Account();
    return account && account->CheckRight(right, 0);
}

bool TNavigatorTreeNode::HasAnyRight(const QUuid& right)
{
    auto account = Account();
    return account && account->HasAnyRight(right);
}
