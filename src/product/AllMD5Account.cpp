/*
 * Lists the account book's users, one TAdvTavAccountElement for each row of TTavAccountSql::List.
 * NewUser makes the elements for all paths, so each one is bound to the list's book.
 */
#include "product/AllMD5Account.h"

#include <QDebug>

#include "product/AdvTavAccountElement.h"
#include "product/TavAccountSql.h"
#include "product/TavAuthority.h"
#include "product/ProductLog.h"

Ref<TAdvTavAccountElement> TMD5AccountCollection::NewUser(const QUuid& id)
{
    auto user = std::make_shared<TAdvTavAccountElement>();
    user->SetIID(id);
    user->SetAccountBook(GetAccountBook());
    return user;
}

HResult TMD5AccountCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    element.reset();
    try {
        auto user = NewUser(QUuid());
        // Values are assigned by position, so the select's column order has to match the field
        // indexes of SetFieldValue.
        for (int i = 0; i < row.size(); ++i)
            user->SetFieldValue(i, row[i]);
        // Set after the fields, marking the user as already loaded.
        user->Op().SetSyncState(SyncStateDone);
        element = user;
        return S_OK;
    } catch (const std::exception& e) {
        LogCaughtException(lcProduct());
        return E_FAIL;
    }
}

HResult TMD5AccountCollection::GetElementByIID(const QUuid& id, Ref<IInterface>& element)
{
    if (TDBCollection::GetElementByIID(id, element) == S_OK)
        return S_OK;
    element.reset();
    if (id.isNull())
        return S_FALSE;
    // Not in the loaded list: a fresh user is read by its id and handed out only when that
    // succeeds.
    auto user = NewUser(id);
    if (user->Op().Synchronize(0, nullptr) != S_OK)
        return S_FALSE;
    element = user;
    return S_OK;
}

Ref<IInterface> TMD5AccountCollection::CreateNewElement()
{
    return NewUser(QUuid());
}

bool TMD5AccountCollection::CanCreateNew()
{
    return TTavAccountElement::HasEditorFactory();
}

QUuid TMD5AccountCollection::GetRights()
{
    return TavRights::Accounts;
}

int TMD5AccountCollection::MapOperation(int code)
{
    return TTavAccountElement::OperationIndex(code);
}

TAllMD5Account::TAllMD5Account()
{
    SetIID(TavRights::Accounts);
}

QString TAllMD5Account::GetSelectSql()
{
    return TTavAccountSql::List();
}
