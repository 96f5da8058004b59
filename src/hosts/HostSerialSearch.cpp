/*
 * Finds the host a user names on a form, through the account book held as a plain interface and
 * queried again in each lookup. CheckNamedHost is the form's entry: with a model chosen it goes to
 * FindHost, without one to HostOfSerial, which counts the exact matches first and lets that count
 * decide between taking the host directly and showing a pick list. A missing book or a failed read
 * ends as no host.
 */
#include "hosts/HostSerialSearch.h"

#include <QLineEdit>

#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/Program.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostsLog.h"
#include "product/TavAccountBookElement.h"

Ref<IHostElement> THostSerialSearch::FindHost(const QUuid& model, const QString& serial) const
{
    auto book = query<ITavAccountBookElement>(book_);
    auto host = book ? book->FindHostByModelAndSerial(model, serial) : nullptr;
    // Only E_FAIL drops the host; with another result of the reload the host is still returned.
    if (host && host->Reload() == E_FAIL)
        return nullptr;
    return host;
}

int THostSerialSearch::CountHostsBySerial(const QString& serial) const
{
    auto book = query<ITavAccountBookElement>(book_);
    return book ? book->CountHostsBySerial(serial) : 0;
}

Ref<IInterfaceList> THostSerialSearch::HostsBySerial(const QString& serial, bool exact) const
{
    // An exception is logged and becomes a null list, so callers handle a failed read just as they
    // do a missing book.
    try {
        auto book = query<ITavAccountBookElement>(book_);
        if (!book)
            return nullptr;
        auto program = GetProgram();
        auto progress = program ? program->NewProgressCallback() : nullptr;
        return exact ? book->Query_HostElementList(serial, progress) : book->Query_HostElementListByLike(serial, progress);
    } catch (...) {
        LogCaughtException(lcHosts(), "THostSerialSearch::HostsBySerial");
        return nullptr;
    }
}

Ref<IHostElement> THostSerialSearch::HostOfSerial(const QString& serial, bool& picked) const
{
    picked = false;
    const int count = CountHostsBySerial(serial);
    // The count picks the query: 0 exact matches for "123" searches numbers containing "123",
    // while 1 or more lists the exact ones only.
    auto hosts = HostsBySerial(serial, count > 0);
    if (!hosts)
        return nullptr;
    // The list is a second query after the count, so its size is tested again before the first
    // item is taken.
    if (count == 1)
        return hosts->Count() == 1 ? query<IHostElement>(hosts->Get(0)) : nullptr;
    const QString caption = count == 0 ? QStringLiteral("车号 包含 %1 的主机明细") : QStringLiteral("车号 = %1 的主机明细");
    auto list = TFilterCollection::CreateFromList(hosts.get(), caption.arg(serial));
    Ref<IInterface> chosen;
    auto program = GetProgram();
    const bool took = program && program->SelectElement(list, serial, chosen) == S_OK;
    // The list lets go of its items only after the pick; the chosen host lives on through its own
    // reference.
    list->ReleaseItems();
    auto host = took ? query<IHostElement>(chosen) : nullptr;
    picked = host != nullptr;
    return host;
}

Ref<IHostElement> THostSerialSearch::CheckNamedHost(TRegisterChoiceBox* model, QLineEdit* serial, const THostCheckFail& fail) const
{
    const QString required = QStringLiteral("必录项");
    const QString number = serial->text().trimmed();
    if (model->ChosenIID().isNull()) {
        if (number.isEmpty()) {
            fail(model, required, PickerRequiredText(QStringLiteral("主机型号")));
            return nullptr;
        }
        // This branch returns null even when a host was found: it only fills the boxes, and the
        // next check goes through FindHost with the model now chosen.
        bool picked = false;
        auto host = HostOfSerial(number, picked);
        // A host taken without the pick list matched the typed number exactly, so the box needs
        // changing only after a pick, where "123" may have led to a longer number.
        if (picked)
            serial->setText(host->GetSerialNumber());
        if (auto found = host ? host->GetModel() : nullptr)
            model->Choose(found->GetIID(), found->GetModelName());
        return nullptr;
    }
    if (number.isEmpty()) {
        fail(serial, required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机号")));
        return nullptr;
    }
    auto host = FindHost(model->ChosenIID(), number);
    if (!host)
        fail(serial, QStringLiteral("数据无效"), QStringLiteral("主机%1 %2  没有入库").arg(model->currentText(), number));
    return host;
}
