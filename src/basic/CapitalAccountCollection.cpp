/*
 * Reads capital accounts from the book, makes blank ones, and serves them as the list held in the
 * module tree. A row of the list's select becomes an account through CreateElementFromRow, while a
 * look-up by IID takes a loaded account first and otherwise reads one with the account's own
 * select. GetChild turns a link segment into the list itself or, by that same look-up, into an
 * account. SaveOrder goes the other way: it hands the rows, in the order the table shows them, to
 * the shared order task.
 */
#include "basic/CapitalAccountCollection.h"

#include <QMenu>

#include "basic/BasicLog.h"
#include "basic/CapitalAccountElement.h"
#include "basic/RegisterOrder.h"
#include "core/CellBits.h"
#include "core/Guid.h"
#include "core/TickCount.h"
#include "data/RvDBPathFolder.h"

TCapitalAccountCollection::TCapitalAccountCollection()
{
    SetIID(TavRegisters::CapitalAccounts);
}

Ref<TCapitalAccountElement> TCapitalAccountCollection::NewAccount(bool listRow)
{
    // List rows and look-ups by IID get the list-row class; a blank account for "new" gets the
    // plain element.
    Ref<TCapitalAccountElement> account = listRow ? std::make_shared<TAdvCapitalAccountElement>()
                                                  : std::make_shared<TCapitalAccountElement>();
    account->SetAccountBook(GetAccountBook());
    return account;
}

HResult TCapitalAccountCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcBasic(), E_FAIL, [&] {
        auto account = NewAccount(true);
        // Values are matched by position alone, so the select must name its columns in the order
        // of ColumnList.
        for (int i = 0; i < row.size(); ++i)
            account->SetFieldFromRow(i, row[i]);
        account->MarkRead();
        element = std::static_pointer_cast<IInterface>(account);
        return S_OK;
    });
}

HResult TCapitalAccountCollection::GetElementByIID(const QUuid& id, Ref<IInterface>& element)
{
    if (TDBCollection::GetElementByIID(id, element) == S_OK)
        return S_OK;
    // Clearing the result here leaves the caller with null on each S_FALSE or failure below.
    element.reset();
    if (id.isNull())
        return S_FALSE;
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        auto account = NewAccount(true);
        // The IID has to be set before Synchronize, because the account's select is built from it.
        account->SetIID(id);
        if (account->GetOP().Synchronize(0, nullptr) != S_OK)
            return S_FALSE;
        element = std::static_pointer_cast<IInterface>(account);
        return S_OK;
    });
}

Ref<IInterface> TCapitalAccountCollection::CreateNewElement()
{
    return std::static_pointer_cast<IInterface>(NewAccount(false));
}

QUuid TCapitalAccountCollection::GetRights()
{
    return TavRegisters::CapitalAccounts;
}

int TCapitalAccountCollection::MapOperation(int code)
{
    switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 9: return 2;
    default: return -1;
    }
}

// ---- TAllCapitalAccount ------------------------------------------------------------

QString TAllCapitalAccount::GetSelectSql()
{
    // Equal frequencies fall back to EstablishTime: of accounts with frequencies 2, 5 and 2, the 5
    // comes first, then the older 2, then the newer.
    return QStringLiteral("select ") + TCapitalAccountElement::ColumnList()
        + QStringLiteral(" From ECapitalAccount order by Frequency DESC, EstablishTime asc ;");
}

QString TAllCapitalAccount::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavRegisters::CapitalAccounts), GUIDToString(GetIID()));
}

QString TAllCapitalAccount::GetColumnCaption(int index)
{
    return index == 0 ? QStringLiteral("名称") : index == 1 ? QStringLiteral("类型") : QString();
}

QVariant TAllCapitalAccount::GetValue(int index)
{
    return index == 0 ? QVariant(GetCaption()) : index == 1 ? QVariant(QStringLiteral("文件夹")) : QVariant(QString());
}

unsigned TAllCapitalAccount::GetColumnFlags(int)
{
    return CellBit::Text;
}

Ref<IInterface> TAllCapitalAccount::GetChild(const QString& segment)
{
    return Guarded<Ref<IInterface>>(lcBasic(), nullptr, [&]() -> Ref<IInterface> {
        lastAccess_ = GetTickCount64();
        const QString text = segment.toLower();
        // "folders[<its own IID>]", the list's own link: the list itself.
        if (text.startsWith(QLatin1String("folders")))
            return BracketedIID(text) == GetIID() ? SelfRef() : nullptr;
        // "items" may stand anywhere in the segment, whereas "folders" must begin it and is tested
        // first.
        if (!text.contains(QLatin1String("items")))
            return nullptr;
        const QUuid id = BracketedIID(text);
        Ref<IInterface> element;
        if (id.isNull() || GetElementByIID(id, element) != S_OK)
            return nullptr;
        return element;
    });
}

HResult TAllCapitalAccount::SaveOrder()
{
    return Guarded(lcBasic(), E_FAIL, [&] {
        TRegisterOrderTask task;
        task.Right = TavRegisters::CapitalAccounts;
        if (auto cells = GetCellSet())
            if (auto rows = cells->GetRows())
                for (int i = 0, n = rows->Count(); i < n; ++i)
                    task.Rows << rows->Get(i);
        // Has to agree with the Frequency DESC of GetSelectSql, so that the first row shown is
        // also the first one read back.
        task.Descending = true;
        task.TaskText = QStringLiteral("开始保存资金账户目录顺序");
        task.ProgressText = QStringLiteral("正在设置资金账户顺序...");
        task.IsRecord = [](IInterface* element) { return query<ICapitalAccountElement>(element) != nullptr; };
        return SaveRegisterOrder(static_cast<IAccountBookSyntax*>(this), task);
    });
}

void TAllCapitalAccount::AddOwnMenuItems(QMenu& menu)
{
    TCapitalAccountCollection::AddOwnMenuItems(menu);
    menu.addSeparator();
    QAction* item = menu.addAction(QStringLiteral("保存当前目录顺序(&Q)"));
    // The captured reference keeps the list alive, and so `this` valid, while the action can still
    // fire. The menu is the connection's context, so the reference is dropped when the menu is
    // destroyed.
    auto owner = RefOf(static_cast<IAccountBookSyntax*>(this));
    QObject::connect(item, &QAction::triggered, &menu, [this, owner](bool) { SaveOrder(); });
}
