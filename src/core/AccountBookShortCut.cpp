/*
 * Presents one registered account book as a list row with a context menu, and opens, tests or
 * unregisters the book behind it. Locator is the key throughout: the program's options, the
 * default setting and the settings key all find the book by it. The program is held weakly, so
 * methods that need it lock it first and skip that work when it is gone.
 */
#include "core/AccountBookShortCut.h"

#include <QAction>
#include <QMenu>

#include "core/CoreLog.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "core/SettingsStore.h"

// Equal to AccountBookTypeIID in core/AccountBookElement.h, so a shortcut and an open book carry
// the same type.
const QUuid TAccountBookElementShortCut::TypeIID = QUuid(QStringLiteral("{CD7ECA74-B24C-4EFF-B904-DE0A667D95B9}"));

TAccountBookElementShortCut::TAccountBookElementShortCut(const Ref<IProgram>& program) : program_(program) {}

Ref<TAccountBookElementShortCut> TAccountBookElementShortCut::Make(const Ref<IProgram>& program, const QString& locator)
{
    auto s = std::make_shared<TAccountBookElementShortCut>(program);
    // The identity is new on each call, so two shortcuts made for one locator differ in IID;
    // compare Locator to recognise the same book.
    s->iid_ = NewGUID();
    s->Locator = locator;
    if (program) {
        TUNCINFO entry;
        program->GetOption()->ReadUNC(locator, entry);
        s->Caption = entry.Text;
    }
    return s;
}

Ref<IInterface> TAccountBookElementShortCut::GetTarget()
{
    auto program = program_.lock();
    if (!program)
        return nullptr;
    auto info = program->OpenAccountBook(Locator, program->NewProgressCallback());
    // Only a failed opening is recorded here, as status 1 and at once in the settings; a success
    // leaves the status as it was.
    if (!info) {
        LastVisitStats = 1;
        SaveToRegistry();
    }
    return info;
}

QString TAccountBookElementShortCut::GetUNCText()
{
    // The 4 skips the marker itself: "X;SRV:host1" gives "host1". A locator without the marker is
    // returned whole.
    const int at = Locator.indexOf(QStringLiteral("SRV:"));
    return at >= 0 ? Locator.mid(at + 4) : Locator;
}

QString TAccountBookElementShortCut::GetColumnCaption(int index)
{
    return index == 0 ? QStringLiteral("帐套名称") : index == 1 ? QStringLiteral("路径") : QString();
}

QVariant TAccountBookElementShortCut::GetValue(int index)
{
    return index == 0 ? QVariant(Caption) : index == 1 ? QVariant(Locator) : QVariant();
}

HResult TAccountBookElementShortCut::AddMenuItems(QMenu& menu, const InterfaceId&, int, int)
{
    // A menu action may fire after the shortcut is gone. The handler therefore locks the weak
    // pointer first, and the lock keeps the object alive while the command runs through the
    // captured this. With the menu as context object, the connections end when it is destroyed.
    std::weak_ptr<TInterfacedObject> weak = weak_from_this();
    auto guarded = [weak, this](void (TAccountBookElementShortCut::*op)()) {
        return [weak, this, op] {
            if (auto self = weak.lock()) {
                GuardedRun(lcCore(), [&] {
                    (this->*op)();
                });
            }
        };
    };
    QObject::connect(menu.addAction(QStringLiteral("设置为默认帐套(&F)...")), &QAction::triggered, &menu,
                     guarded(&TAccountBookElementShortCut::SetAsDefault));
    QObject::connect(menu.addAction(QStringLiteral("帐套测试(&T)")), &QAction::triggered, &menu,
                     guarded(&TAccountBookElementShortCut::TestBook));
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("删除帐套注册(&D)...")), &QAction::triggered, &menu,
                     guarded(&TAccountBookElementShortCut::DeleteRegistration));
    return S_OK;
}

void TAccountBookElementShortCut::SetAsDefault()
{
    auto program = program_.lock();
    if (!program)
        return;
    const QString text = QStringLiteral("确认将该帐套\r\n\r\n%1\r\n%2\r\n\r\n设置为默认帐套").arg(Caption, Locator);
    if (program->MessageBox(text, QStringLiteral("确认设置为默认帐套"), MsgBox::OKCancel | MsgBox::IconQuestion) == MsgBox::IdOK)
        program->GetOption()->SetDefaultUNC(Locator);
}

void TAccountBookElementShortCut::TestBook()
{
    if (auto program = program_.lock())
        program->TestAccountBook(Locator);
}

void TAccountBookElementShortCut::DeleteRegistration()
{
    if (auto program = program_.lock())
        program->GetOption()->DeleteUNC(Locator);
    // The object stays in whatever list holds it, so the row itself shows the removal; status 2 is
    // set in memory and not written here.
    Caption = QStringLiteral("已删除");
    LastVisitStats = 2;
}

bool TAccountBookElementShortCut::IsDefault()
{
    auto program = program_.lock();
    // The comparison is exact, so a default stored with different letter case does not match.
    return program && program->GetOption()->GetDefaultUNC() == Locator;
}

void TAccountBookElementShortCut::SaveToRegistry()
{
    auto program = program_.lock();
    if (!program)
        return;
    TSettingsKey key(TSettingsRoot::LocalMachine, program->GetRegistryKey(), {QStringLiteral("AccountBook"), Locator});
    key.WriteString(QStringLiteral("Caption"), Caption);
    key.WriteString(QStringLiteral("Version"), Version);
    key.WriteValue(QStringLiteral("LastVisitDateTime"), LastVisitDateTime);
    key.WriteInteger(QStringLiteral("LastVisitStats"), LastVisitStats);
    // The value name is part of the stored data; another spelling would no longer reach values
    // already written.
    key.WriteInteger(QStringLiteral("Frenqency"), Frequency);
}
