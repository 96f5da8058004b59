/*
 * Starts new approval requests and offers the ways to reach them. Link words and menu items all
 * end in NewRequest, which takes the maker registered for the kind, prepares the document, has it
 * edited and puts it in the login window's history. Navigation items hold the book weakly and look
 * for their target only when followed. Register enters the centre and its three lists in the
 * module tree, whose factories make fresh objects bound to the given book.
 */
#include "product/TavReqManager.h"

#include <QMap>
#include <QMenu>

#include "core/AccountBookElement.h"
#include "core/ActionEvent.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/NotThereYetElement.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "core/ViewWindow.h"
#include "data/RaveltoVoucher.h"
#include "data/ReqListCollection.h"
#include "platform/CaughtException.h"
#include "platform/Registrations.h"
#include "product/ProductLog.h"
#include "product/RptBuilder.h"
#include "product/TavAuthority.h"
#include "product/TavModuleTree.h"

namespace {

QMap<TTavRequestKind, TTavRequestKindMaker>& RequestKindMakers()
{
    static QMap<TTavRequestKind, TTavRequestKindMaker> makers;
    return makers;
}

// A navigation item whose target the book names by an identity, found when followed.
void AddBookNavItem(const Ref<IInterfaceList>& list, const Ref<IInterface>& book, const QString& caption,
                    std::function<Ref<IInterface>(const Ref<IInterface>& book)> find)
{
    TShortCutBuilder builder;
    builder.Caption = caption;
    std::weak_ptr<IInterface> weakBook = book;
    // The weak reference keeps a navigation item from holding the book alive. A book that is gone
    // gives null, while a living book without the target gives a placeholder bearing the item's
    // caption.
    builder.Target = [weakBook, find, caption]() -> Ref<IInterface> {
        auto owner = weakBook.lock();
        if (!owner)
            return nullptr;
        // A list or report not in the program yet says so.
        auto found = find(owner);
        return found ? found : std::make_shared<TNotThereYetElement>(caption);
    };
    list->Add(builder.Build());
}

Ref<IInterface> SyntaxOf(const Ref<IInterface>& book, const QUuid& id)
{
    // The result code of GetSyntax is not looked at; callers tell a miss by the null reference,
    // which is also the answer when the book lacks the interface.
    Ref<IInterface> found;
    if (auto owner = query<IOrvikAccountBookElement>(book))
        owner->GetSyntax(GUIDToString(id), found);
    return found;
}

}  // namespace

QString TTavReqManager::KindCaption(TTavRequestKind kind)
{
    switch (kind) {
    case TTavRequestKind::HostToCust: return QStringLiteral("主机交车申请");
    case TTavRequestKind::Fees: return QStringLiteral("费用报销申请");
    case TTavRequestKind::Comm: return QStringLiteral("一般事项申请");
    }
    // The switch has no default, so a compiler can warn when a new kind lacks a caption; a value
    // outside the enumeration gets an empty text.
    return QString();
}

void TTavReqManager::RegisterRequestKind(TTavRequestKind kind, TTavRequestKindMaker maker)
{
    TRegistrations::Keep(RequestKindMakers());
    // Create alone decides: a maker that has Defaults but no Create takes the kind away.
    if (maker.Create)
        RequestKindMakers().insert(kind, std::move(maker));
    else
        RequestKindMakers().remove(kind);
}

Ref<IInterface> TTavReqManager::NewRequestAction(TTavRequestKind kind)
{
    return std::make_shared<TActionEvent>([kind](IActionEvent*, const Ref<IInterface>& data) {
        // The centre arrives as the action's data and is not captured, so the action keeps no
        // reference to it. Data of another type makes the action do nothing.
        if (auto centre = std::dynamic_pointer_cast<TTavReqManager>(data))
            centre->NewRequest(kind);
    });
}

Ref<IInterface> TTavReqManager::GetChild(const QString& segment)
{
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        if (segment.compare(QLatin1String("buildtocustreq"), Qt::CaseInsensitive) == 0)
            return NewRequestAction(TTavRequestKind::HostToCust);
        if (segment.compare(QLatin1String("buildCommRequest"), Qt::CaseInsensitive) == 0)
            return NewRequestAction(TTavRequestKind::Comm);
        if (segment.compare(QLatin1String("buildFeesRequest"), Qt::CaseInsensitive) == 0)
            return NewRequestAction(TTavRequestKind::Fees);
        return TReqManager::GetChild(segment);
    });
}

HResult TTavReqManager::AddMenuItems(QMenu& menu, const InterfaceId&, int, int)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        menu.addSeparator();
        // The menu items must not keep the centre alive, so each handler locks this reference when
        // triggered and does nothing if the centre is gone.
        std::weak_ptr<IInterface> weak = SelfRef();
        const struct {
            const char* caption;
            TTavRequestKind kind;
        } items[] = {{"发起 主机交车申请(&T)", TTavRequestKind::HostToCust},
                     {"发起 费用报销申请(&F)", TTavRequestKind::Fees},
                     {"发起 一般事项申请(&C)", TTavRequestKind::Comm}};
        for (const auto& item : items) {
            // The kind is copied for the handler, because the items array is local and has ended
            // by the time an item is triggered. The menu is the context object of the connection,
            // so the connection ends with it.
            const TTavRequestKind kind = item.kind;
            QObject::connect(menu.addAction(QString::fromUtf8(item.caption)), &QAction::triggered, &menu, [weak, kind] {
                GuardedRun(lcProduct(), [&] {
                    if (auto centre = std::dynamic_pointer_cast<TTavReqManager>(weak.lock()))
                        centre->NewRequest(kind);
                });
            });
        }
        return S_OK;
    });
}

void TTavReqManager::GetNavBars(const Ref<IInterfaceList>& list)
{
    GuardedRun(lcProduct(), [&] {
        if (!list)
            return;
        TShortCutBuilder title;
        title.Caption = QStringLiteral("审批中心");
        // The title is added before the account is checked, so a centre without a book or account
        // still shows its heading and nothing below it.
        list->Add(title.BuildText());
        auto book = GetAccountBook();
        auto orvik = query<IOrvikAccountBookElement>(book);
        auto account = orvik ? orvik->GetAccount() : nullptr;
        if (!account)
            return;
        // Either of the two rights is enough for the to-do item.
        if (account->HasAnyRight(TavRights::ToDo1) || account->HasAnyRight(TavRights::ToDo2))
            AddBookNavItem(list, book, QStringLiteral("待办事项"),
                           [](const Ref<IInterface>& b) { return SyntaxOf(b, TavReqCentre::ToDoListIID); });
        if (account->HasAnyRight(TavRights::ToCheck))
            AddBookNavItem(list, book, QStringLiteral("待查事项"),
                           [](const Ref<IInterface>& b) { return SyntaxOf(b, TavRights::ToCheck); });
        if (account->CheckRight(TavReqCentre::BusinessReportRight, 1))
            AddBookNavItem(list, book, QStringLiteral("年报"), [](const Ref<IInterface>& b) -> Ref<IInterface> {
                // The year is read when the item is followed, not when the bar is built. If
                // GetOpNow has passed from 2023 to 2024 in between, the 2024 report opens.
                auto owner = query<IOrvikAccountBookElement>(b);
                return owner ? TRptBuilder::AddYearRpt(b, owner->GetOpNow().year()) : nullptr;
            });
    });
}

int TTavReqManager::NewRequest(TTavRequestKind kind)
{
    return Guarded<int>(lcProduct(), E_FAIL, [&]() -> int {
        // An unregistered kind yields an empty maker, so it takes the same path as a Create that
        // returns null: the user gets a message and the caller E_NOTIMPL.
        const auto maker = RequestKindMakers().value(kind);
        auto request = maker.Create ? maker.Create() : nullptr;
        if (!request) {
            auto program = GetProgram();
            ProgramMessageBox(QStringLiteral("%1 尚未提供，暂不能发起。").arg(KindCaption(kind)),
                              program ? program->GetCaption() : QString(), MsgBox::IconInformation);
            return E_NOTIMPL;
        }
        auto book = GetAccountBook();
        auto orvik = query<IOrvikAccountBookElement>(book);
        // The request is bound to the book before anything else is filled in, so the steps that
        // follow, such as drawing a number, work on a bound document.
        request->SetAccountBook(book);
        QUuid iid;
        TUniqueElement::NewGUID(iid);
        request->SetIID(iid);
        // The date is the start of the book's current day, not the moment of creation; without the
        // book's interface it is an invalid QDateTime.
        request->Prem().VrDate = orvik ? orvik->GetOpNow().startOfDay() : QDateTime();
        request->SetStatus(0);
        // Only fee requests draw their number here. When GetNewSN does not answer S_OK, the
        // request goes on to the editor without one.
        if (kind == TTavRequestKind::Fees) {
            QString serial;
            if (request->GetNewSN(serial) == S_OK)
                request->SetSN(serial);
        }
        // The kind's own defaults come after the common fields, so they can read those values and
        // overwrite them.
        if (maker.Defaults)
            maker.Defaults(*request);
        auto newOne = query<INewOneAble>(request->GetNewOneAble());
        // A document without an editor ends with S_FALSE, which is 1, the same value callers get
        // for a cancelled request.
        if (!newOne)
            return S_FALSE;
        const int result = newOne->NewOne();
        // Any result but S_OK leaves here, before the history is touched, so only a request the
        // editor completed is added to it.
        if (result != S_OK)
            return result;
        auto window = query<IViewWindow>(orvik ? orvik->GetLoginWindow() : nullptr);
        // The history entry is optional: with no login window or no current route it is skipped,
        // and the call still returns S_OK because the editor has already succeeded.
        if (auto route = window ? window->GetCurrent() : nullptr)
            route->Add(std::static_pointer_cast<IInterface>(request));
        return S_OK;
    });
}

void TTavReqManager::Register()
{
    // Once while these registrations stand (a test's scope puts them back).
    static bool done = false;
    if (!TRegistrations::FirstTime(done))
        return;
    // The two helpers are copied into the factories by [=], since those run at a login, long after
    // Register has returned. Without an account this one gives the null GUID.
    const auto linkMan = [](const Ref<IAccountElement>& account) {
        return account ? account->GetLinkManIID() : QUuid();
    };
    // A module that takes no book is returned unbound, not dropped, so the factory's result does
    // not depend on that interface.
    const auto bound = [](const Ref<IInterface>& module, const Ref<IInterface>& book) {
        if (auto syntax = query<IAccountBookSyntax>(module))
            syntax->SetAccountBook(book);
        return module;
    };
    // Places 55 to 58 belong to these four entries; a module of another name already holding one
    // of them would make that registration fail. The three lists receive the account's link man
    // when they are constructed, while the centre at 58 takes only the book.
    TTavModuleTree::Register({55, true, QStringLiteral("TToHandingCollection"),
                              [=](const Ref<IInterface>& book, const Ref<IAccountElement>& account) {
                                  return bound(std::make_shared<TToHandingCollection>(linkMan(account)), book);
                              }});
    TTavModuleTree::Register({56, true, QStringLiteral("THandedCollection"),
                              [=](const Ref<IInterface>& book, const Ref<IAccountElement>& account) {
                                  return bound(std::make_shared<THandedCollection>(linkMan(account)), book);
                              }});
    TTavModuleTree::Register({57, true, QStringLiteral("TReqBySelfCollection"),
                              [=](const Ref<IInterface>& book, const Ref<IAccountElement>& account) {
                                  return bound(std::make_shared<TReqBySelfCollection>(linkMan(account)), book);
                              }});
    TTavModuleTree::Register({58, true, QStringLiteral("TTavReqManager"),
                              [=](const Ref<IInterface>& book, const Ref<IAccountElement>&) {
                                  // TTavReqManager also inherits IViewElement2 and
                                  // IContextMenuAble, so the step through TCommCollection fixes
                                  // the base by which IInterface is reached.
                                  return bound(std::static_pointer_cast<IInterface>(
                                                   std::static_pointer_cast<TCommCollection>(
                                                       std::make_shared<TTavReqManager>())),
                                               book);
                              }});
}
