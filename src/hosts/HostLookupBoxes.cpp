/*
 * Turns the model and serial number boxes into a host of the account book, and fills the boxes
 * from a host chosen in a list. Find is the check: with a model chosen it asks the book for the
 * exact pair, without one it first sends the typed number through SearchBySerial. VerifyOn raises
 * a flag for the length of a click, which lets Find continue after such a search. PickCustomerHost
 * and PickModel serve the pickers, and Show writes a host into both boxes.
 */
#include "hosts/HostLookupBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "core/Guid.h"
#include "core/ListItemCollection.h"
#include "core/Program.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostsLog.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"

THostCheckTexts THostLookupBoxes::RequiredTexts()
{
    const QString required = QStringLiteral("必录项");
    // The values follow the member order of THostCheckTexts. The serial number text is completed
    // here, while the last one keeps %1 and %2 for Find to fill in.
    return {required, PickerRequiredText(QStringLiteral("主机型号")), required,
            QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机号")), QStringLiteral("数据无效"),
            QStringLiteral("主机%1 %2  没有入库")};
}

Ref<IHostElement> THostLookupBoxes::SearchBySerial(const QString& serial, bool& anyFound)
{
    // Starts as true so that a missing book or a failed query is not reported as a number no host
    // carries; only an empty result list clears it.
    anyFound = true;
    auto book = book_ ? book_() : nullptr;
    if (!book)
        return nullptr;
    const int count = book->CountHostsBySerial(serial);
    auto program = GetProgram();
    auto progress = program ? program->NewProgressCallback() : nullptr;
    auto hosts = count > 0 ? book->Query_HostElementList(serial, progress) : book->Query_HostElementListByLike(serial, progress);
    if (!hosts)
        return nullptr;
    anyFound = hosts->Count() > 0;
    Ref<IHostElement> chosen;
    // Only an exact match is taken without asking. If no number equals 123 but a single host's
    // number contains it, the count is 0 and the user still confirms that host in the window.
    if (count == 1) {
        if (hosts->Count() == 1)
            chosen = query<IHostElement>(hosts->Get(0));
    } else if (anyFound) {
        const QString caption = count == 0 ? QStringLiteral("车号 包含 %1 的主机明细") : QStringLiteral("车号 = %1 的主机明细");
        auto list = TFilterCollection::CreateFromList(hosts.get(), caption.arg(serial));
        Ref<IInterface> picked;
        if (program && program->SelectElement(list, serial, picked) == S_OK)
            chosen = query<IHostElement>(picked);
        list->ReleaseItems();
        // The typed text may be only part of the number, so the full one replaces it.
        if (chosen)
            serial_->setText(chosen->GetSerialNumber());
    }
    auto model = chosen ? chosen->GetModel() : nullptr;
    if (!model)
        return nullptr;
    ChooseRowIID(model_, model->GetIID(), model->GetModelName());
    return chosen;
}

Ref<IHostElement> THostLookupBoxes::Find(const THostCheckTexts& texts)
{
    if (ChosenRowIID(model_).isNull()) {
        const QString typed = serial_->text().trimmed();
        if (typed.isEmpty()) {
            fail_(model_, texts.NoModelTitle, texts.NoModelText);
            return nullptr;
        }
        bool anyFound = true;
        if (!SearchBySerial(typed, anyFound)) {
            // A null host with anyFound still true means, for example, a cancelled selection, and
            // shows no balloon.
            if (!anyFound)
                fail_(serial_, texts.NotFoundTitle, texts.NotFoundFormat.arg(QString(), typed));
            return nullptr;
        }
        // The host found is in the boxes now.
        if (!verifying_ || ChosenRowIID(model_).isNull())
            return nullptr;
    }
    // Read afresh, since the search may have replaced the typed text.
    const QString serial = serial_->text().trimmed();
    if (serial.isEmpty()) {
        fail_(serial_, texts.NoSerialTitle, texts.NoSerialText);
        return nullptr;
    }
    auto book = book_ ? book_() : nullptr;
    auto host = book ? book->FindHostByModelAndSerial(ChosenRowIID(model_), serial) : nullptr;
    // The book keeps hosts for the login: read the row again.
    if (host && host->Reload() == E_FAIL)
        host.reset();
    // A host not in the book and one whose reload failed end in the same balloon.
    if (!host)
        fail_(serial_, texts.NotFoundTitle, texts.NotFoundFormat.arg(model_->currentText(), serial));
    return host;
}

void THostLookupBoxes::VerifyOn(QPushButton* button, std::function<void()> verify)
{
    // The button is the context object, so the connection ends with it. The handler uses `this`,
    // so the boxes must live as long as the button can be clicked.
    QObject::connect(button, &QPushButton::clicked, button, [this, verify = std::move(verify)] {
        // Restores the flag however `verify` ends, so a later Find outside the click stops after a
        // search again.
        const QScopedValueRollback<bool> during(verifying_, true);
        verify();
    });
}

void THostLookupBoxes::Show(const Ref<IHostElement>& host)
{
    if (!host)
        return;
    auto model = host->GetModel();
    ChooseRowIID(model_, model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    serial_->setText(host->GetSerialNumber());
}

Ref<IHostElement> THostLookupBoxes::PickCustomerHost(const Ref<ICustElement>& cust)
{
    auto program = GetProgram();
    if (!cust || !program)
        return nullptr;
    Ref<IInterfaceList> hosts;
    if (cust->Query_HostElementList(program->NewProgressCallback().get(), hosts) == E_FAIL || !hosts)
        return nullptr;
    auto list = TFilterCollection::CreateFromList(hosts.get(), QStringLiteral("%1 购车明细").arg(cust->GetCustomerName()));
    Ref<IInterface> picked;
    const HResult r = program->SelectElement(list, QString(), picked);
    list->ReleaseItems();
    auto host = r == S_OK ? query<IHostElement>(picked) : nullptr;
    // Show ignores a null host, so a cancelled selection leaves the boxes as they were.
    Show(host);
    return host;
}

Ref<IInterface> THostLookupBoxes::PickModel(const Ref<ICustElement>& cust, const QString& word)
{
    // With a customer the boxes are filled along the way by PickCustomerHost; the register path
    // only returns the model and leaves them to the caller.
    if (cust) {
        auto host = PickCustomerHost(cust);
        return host ? host->GetModel() : nullptr;
    }
    auto* picker = qobject_cast<TRegisterChoiceBox*>(model_);
    return picker ? picker->PickFromRegister(word) : nullptr;
}
