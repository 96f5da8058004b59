#include "core/Program.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QUrl>
#include <QRegularExpression>
#include <QSet>
#include <QtDebug>
#include <cmath>

#include "core/AccountBookShortCut.h"
#include "core/BalloonHint.h"
#include "core/BaseElement.h"
#include "core/CellSetInterfaces.h"
#include "core/CollectionOp.h"
#include "core/CoreLog.h"
#include "core/DateTimeText.h"
#include "core/FormatRoutines.h"
#include "core/HashObject.h"
#include "core/Guid.h"
#include "core/IdleQueue.h"
#include "core/ListItemCollection.h"
#include "core/ListItemInterfaces.h"
#include "core/MessageBoxForm.h"
#include "core/SettingsStore.h"
#include "core/SynchronizeRoutines.h"
#include "core/TextRoutines.h"
#include "platform/GbkCodec.h"
#include "platform/Registrations.h"

namespace {
TProgressFactory& DialogFactory()
{
    static TProgressFactory f;
    return f;
}
TControlProgressFactory& ControlFactory()
{
    static TControlProgressFactory f;
    return f;
}
Ref<IProgram>& ProgramSlot()
{
    static Ref<IProgram> program;
    return program;
}

bool IsNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return v.typeId() == qMetaTypeId<Currency>();
    }
}

bool IsDateTime(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}


QString PlainText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().ToPlainString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    if (IsDateTime(v)) {
        return PlainDateTimeText(VariantToDateTime(v));
    }
    return v.toString();
}

QString GroupDigitThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// ",0.########" / ",0.00" style text of a decimal string "-1234.5678".
QString FormatGrouped(QString fixed, int minDecimals)
{
    bool negative = fixed.startsWith(u'-');
    if (negative)
        fixed.remove(0, 1);
    QString intPart = fixed.section(u'.', 0, 0);
    QString frac = fixed.section(u'.', 1);
    while (frac.size() > minDecimals && frac.endsWith(u'0'))
        frac.chop(1);
    QString out = GroupDigitThousands(intPart.isEmpty() ? QStringLiteral("0") : intPart);
    if (!frac.isEmpty())
        out += u'.' + frac;
    if (negative && out.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        out.prepend(u'-');
    return out;
}

double RoundHalfAway(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}
}

TTindarelProgam::TTindarelProgam() = default;

TTindarelProgam::~TTindarelProgam()
{
    if (life_)
        life_->EndAll();
    idle_.reset();
    if (tray_)
        tray_->hide();
    tray_.reset();
    if (balloon_)
        balloon_->Hide();
    balloon_.reset();
}

void TTindarelProgam::Initialize()
{
    InitConstants(const_);
    iid_ = const_.ProgramIID;
    if (!IsNullGUID(const_.ProgramIID)) {
        lock_ = std::make_unique<QLockFile>(InstanceLockPath());
        lock_->setStaleLockTime(0);
        lock_->tryLock(0);
    }
    AdviseStartTasks();
}

QString TTindarelProgam::InstanceLockPath() const
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + u'/' + GUIDToString(const_.ProgramIID) + QStringLiteral(".lock");
}

QString TTindarelProgam::GetHint()
{
    return QStringLiteral("Tindarel管理软件 之 %1，").arg(const_.Title) + const_.WebAddress;
}

QString TTindarelProgam::GetDataPath()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return base + u'/' + ClassNameOf(typeid(*this));
}

QString TTindarelProgam::FormatUNC(const QString& text, int kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("JET4:") + text;
    case 2:
        return QStringLiteral("SRV:") + text;
    case 3:
        return QStringLiteral("LITE:") + text;
    default:
        return QString();
    }
}

Ref<IAccountBookInfoElement> TTindarelProgam::OpenAccountBook(const QString& locator, const Ref<IProgressTaskCallback>& progress)
{
    return Guarded<Ref<IAccountBookInfoElement>>(lcCore(), nullptr, [&] {
        return UNCToInfoElement(locator, progress);
    });
}

Ref<IAccountBookInfoElement> TTindarelProgam::UNCToInfoElement(const QString&, const Ref<IProgressTaskCallback>&)
{
    return nullptr;
}

Ref<IInterface> TTindarelProgam::CreateAccountBook(const Ref<IAccountBookInfoElement>& info)
{
    return Guarded<Ref<IInterface>>(lcCore(), nullptr, [&] {
        return InfoElementToAccountBookElement(info);
    });
}

Ref<IInterface> TTindarelProgam::InfoElementToAccountBookElement(const Ref<IAccountBookInfoElement>&)
{
    return nullptr;
}

bool TTindarelProgam::IsAccountBookSupported(const Ref<IAccountBookInfoElement>& info)
{
    return info && info->GetTypeIID() == const_.AccountBookTypeIID;
}

Ref<IInterface> TTindarelProgam::NewShortCut(const QString& locator)
{
    auto self = std::dynamic_pointer_cast<IProgram>(SelfRef());
    if (!self)
        return nullptr;
    return TAccountBookElementShortCut::Make(self, locator);
}

Ref<IInterfaceList> TTindarelProgam::GetRecentAccountBooks()
{
    auto list = NewInterfaceList();
    const QString lines = GetOption()->GetUNCList();
    for (const auto& line : lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (auto shortcut = NewShortCut(line))
            list->Add(shortcut);
    return list;
}

bool TTindarelProgam::AskYesNo(const QString& text, const QString& caption, QString& reason)
{
    reason.clear();
    return MessageBox(text, caption, MsgBox::YesNo | MsgBox::IconWarning) == MsgBox::IdYes;
}

int TTindarelProgam::MessageBox(const QString& text, const QString& caption, int flags)
{
    return MessageBoxWithDetail(text, QString(), caption, flags);
}

int TTindarelProgam::MessageBoxWithDetail(const QString& text, const QString& detail, const QString& caption, int flags)
{
    if (detailAnswerer_ || answerer_) {
        return Guarded<int>(lcCore(), MsgBox::IdCancel, [&]() -> int {
            if (detailAnswerer_)
                return detailAnswerer_(text, detail, caption, flags);
            // A plain answerer reads what the box shows: the message, then the detail.
            return answerer_(detail.isEmpty() ? text : text + QStringLiteral("\r\n") + detail, caption, flags);
        });
    }
    TMessageBoxForm box(QApplication::activeWindow(), text, caption, flags, detail);
    return box.Ask();
}

TCtrBalloon* TTindarelProgam::Balloon()
{
    if (!balloon_)
        balloon_ = std::make_unique<TCtrBalloon>();
    return balloon_.get();
}

void TTindarelProgam::ShowControlBalloon(QWidget* control, const QString& title, const QString& text)
{
    if (!control)
        return;
    auto* b = Balloon();
    b->AutoCloseMode = TAutoCloseMode::acAction;
    b->BalloonIcon = TBalloonFlags::bfInfo;
    b->SetTitle(title);
    b->SetPrompt(DisplayText(text).split(u'\n'));
    b->ShowAtControl(control);
    // Bring forward the pages that hold the control, then focus it.
    for (QWidget* child = control, *parent = control->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            if (stack->indexOf(child) >= 0)
                stack->setCurrentWidget(child);
        }
    }
    control->setFocus(Qt::OtherFocusReason);
}

void TTindarelProgam::ShowTrayBalloon(const QString& title, const QString& text)
{
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        tray_->setIcon(QApplication::windowIcon());
    }
    tray_->show();
    tray_->showMessage(title, text, QSystemTrayIcon::Information, 30 * 1000);
}

void TTindarelProgam::ShowBalloonAt(int x, int y, int iconKind, const QString& text, const QString& title)
{
    auto* b = Balloon();
    b->AutoCloseMode = TAutoCloseMode::acTimeOut;
    b->BalloonIcon = iconKind >= 0 && iconKind <= 3 ? static_cast<TBalloonFlags>(iconKind) : TBalloonFlags::bfInfo;
    b->SetTitle(title);
    b->SetPrompt(DisplayText(text).split(u'\n'));
    b->ShowAt(x, y);
}

void TTindarelProgam::FormatValue(unsigned flags, const QVariant& value, QString& text)
{
    const bool isCurrency = value.typeId() == qMetaTypeId<Currency>();
    if (flags & CellBit::Number) {
        if (!IsNumeric(value)) {
            text = PlainText(value);
        } else if (flags & CellBit::Percent) {
            // Money stays exact; near the ends of its range it is shown as a
            // floating number like any other.
            Currency hundredfold;
            bool exact = false;
            if (isCurrency) {
                try {
                    exact = (value.value<Currency>() * 100).TryRounded(2, hundredfold);
                } catch (const std::out_of_range&) {
                }
            }
            if (exact)
                text = hundredfold.ToString().chopped(2);
            else
                text = QString::number(RoundHalfAway(value.toDouble() * 100.0, 2), 'f', 2);
            text += u'%';
        } else {
            const QString fixed = isCurrency ? value.value<Currency>().ToString()
                                             : QString::number(RoundHalfAway(value.toDouble(), 8), 'f', 8);
            text = FormatGrouped(fixed, 0);
        }
        return;
    }
    if (flags & CellBit::Money) {
        if (!IsNumeric(value)) {
            text = PlainText(value);
            return;
        }
        Currency c = isCurrency ? value.value<Currency>() : Currency();
        if ((!isCurrency && !Currency::TryFromDouble(value.toDouble(), c)) || !c.TryRounded(2, c)) {
            text = PlainText(value);  // no amount: NaN, or beyond the money range
            return;
        }
        const QString fixed = c.ToString();
        text = FormatGrouped(fixed.left(fixed.size() - 2), 2);
        return;
    }
    if ((flags & CellBit::Text) || !(flags & CellBit::DateTime) || !IsDateTime(value)) {
        text = PlainText(value);
        return;
    }
    const QDateTime dt = VariantToDateTime(value);
    const bool empty = !dt.isValid() || dt == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    text = empty ? QString() : PlainText(value);
}

namespace {
// What a higher layer registered with the program, one slot per kind of hook.
template <class THook>
THook& RegisteredHook()
{
    static THook hook;
    return hook;
}

// A search result taken without asking: a list row that is no collection
// and not disabled.
bool IsPickableMatch(const Ref<IInterface>& element)
{
    auto base = query<IBaseElement>(element);
    return query<IPriorityListItem>(element) && !query<ICollection>(element)
           && !(base && base->GetStatus() == BaseStatus::Disabled);
}

void SynchronizeCellSetOf(IInterface* element, const Ref<IInterface>& progress)
{
    if (auto cellSet = query<ICellSet>(element))
        if (auto sync = cellSet->GetSynchronizationAble())
            SynchronizeIfChanged(sync.get(), progress);
}

// Brings a folder and every folder below it up to date; `seen` keeps a
// folder that is reached twice from being read again.
void SynchronizeFolderTree(const Ref<IInterface>& folder, const Ref<IInterface>& progress, QSet<IInterface*>& seen)
{
    IInterface* root = RefOf(folder.get()).get();
    if (!root || seen.contains(root))
        return;
    seen.insert(root);
    SynchronizeCellSetOf(folder.get(), progress);
    auto asFolder = query<IFolder>(folder);
    auto children = asFolder ? asFolder->GetChildFolders() : nullptr;
    auto items = children ? children->GetItems() : nullptr;
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto child = items->Get(i); query<IFolder>(child))
            SynchronizeFolderTree(child, progress, seen);
}
}  // namespace

void TTindarelProgam::SetElementPicker(TElementPicker picker)
{
    TRegistrations::Keep(RegisteredHook<TElementPicker>());
    RegisteredHook<TElementPicker>() = std::move(picker);
}

void TTindarelProgam::SetPickGuard(TPickGuard guard)
{
    RegisteredHook<TPickGuard>() = std::move(guard);
}

void TTindarelProgam::SetSelectedRangeMaker(TSelectedRangeMaker maker)
{
    TRegistrations::Keep(RegisteredHook<TSelectedRangeMaker>());
    RegisteredHook<TSelectedRangeMaker>() = std::move(maker);
}

HResult TTindarelProgam::PageSetup(TPageSetupRec& setup)
{
    // Without a dialog the record is the user's stored paper.
    if (!RegisteredHook<TPageSetupDialog>()) {
        LoadPrintPaper(setup);
        return S_OK;
    }
    return Guarded(lcCore(), E_FAIL, [&] {
        return RegisteredHook<TPageSetupDialog>()(setup);
    });
}

void TTindarelProgam::SetPageSetupDialog(TPageSetupDialog dialog)
{
    TRegistrations::Keep(RegisteredHook<TPageSetupDialog>());
    RegisteredHook<TPageSetupDialog>() = std::move(dialog);
}

void TTindarelProgam::SetPopUpFactory(TPopUpFactory factory)
{
    TRegistrations::Keep(RegisteredHook<TPopUpFactory>());
    RegisteredHook<TPopUpFactory>() = std::move(factory);
}

void TTindarelProgam::SetUpgradeWizard(TUpgradeWizardRunner runner)
{
    TRegistrations::Keep(RegisteredHook<TUpgradeWizardRunner>());
    RegisteredHook<TUpgradeWizardRunner>() = std::move(runner);
}

HResult TTindarelProgam::ShowUpgradeWizard()
{
    const TUpgradeWizardRunner runner = RegisteredHook<TUpgradeWizardRunner>();
    if (!runner) {
        qCInfo(lcCore()) << "No upgrade wizard registered";
        return E_NOTIMPL;
    }
    return Guarded(lcCore(), E_FAIL, [&] {
        return runner(*this);
    });
}

HResult TTindarelProgam::PickElements(const Ref<IInterface>& source, const QString& word, bool multi,
                                      Ref<IInterfaceList>& elements)
{
    elements.reset();
    if (!RegisteredHook<TElementPicker>())
        return E_NOTIMPL;
    // Folders are picked from as folders, anything else only when it is a collection.
    const bool isFolder = query<IFolder>(source) != nullptr;
    if (!source || (!isFolder && !query<ICollection>(source)))
        return S_FALSE;
    // A picker offers what the source's own list shows the user: nothing
    // without its right (neither the window nor a match by the word).
    if (const TPickGuard& guard = RegisteredHook<TPickGuard>(); guard && !guard(source))
        return S_FALSE;
    auto progress = NewProgressCallback();
    if (progress)
        progress->BeginTask(QStringLiteral("初始化"));
    Ref<IInterfaceList> found;
    bool taken = false;
    try {
        if (!word.isEmpty()) {
            if (auto filter = query<IFilterAble>(source)) {
                filter->FilterByText(word, progress, found);
            } else if (isFolder) {
                // A folder is searched with every folder below it: a
                // register's rows wherever they are filed.
                found = FilterFolderTree(source, word, progress);
            }
            taken = found && found->Count() == 1 && IsPickableMatch(found->Get(0));
        }
        if (!taken) {
            if (isFolder) {
                QSet<IInterface*> seen;
                SynchronizeFolderTree(source, progress, seen);
            } else {
                SynchronizeCellSetOf(source.get(), progress);
            }
        }
    } catch (...) {
        LogCaughtException(lcCore());
        found.reset();
        taken = false;
    }
    if (progress)
        progress->EndTask();
    if (taken) {
        elements = found;
        return S_OK;
    }
    auto self = std::dynamic_pointer_cast<IProgram>(SelfRef());
    const HResult r = RegisteredHook<TElementPicker>()(self, source, word, found, multi, elements);
    if (r != S_OK)
        elements.reset();
    return r == S_OK && (!elements || elements->Count() == 0) ? S_FALSE : r;
}

HResult TTindarelProgam::SelectElement(const Ref<IInterface>& source, const QString& word, Ref<IInterface>& element)
{
    element = nullptr;
    return Guarded(lcCore(), E_FAIL, [&] {
        Ref<IInterfaceList> picked;
        const HResult r = PickElements(source, word, false, picked);
        if (r == S_OK && picked && picked->Count() > 0)
            element = picked->Get(0);
        return r;
    });
}

HResult TTindarelProgam::SelectElements(const Ref<IInterface>& source, const QString& word, Ref<IInterfaceList>& elements)
{
    try {
        return PickElements(source, word, true, elements);
    } catch (...) {
        LogCaughtException(lcCore());
        elements = nullptr;
        return E_FAIL;
    }
}

Ref<ICollection> TTindarelProgam::KeepForLife(const Ref<ICollection>& collection)
{
    if (auto life = query<ILifeELement>(collection))
        life->RegisterLife(GetLifeManager());
    return collection;
}

Ref<ICollection> TTindarelProgam::NewSelectedRange(const Ref<IInterfaceList>& items, const Ref<IInterface>& source)
{
    if (!RegisteredHook<TSelectedRangeMaker>())
        return nullptr;
    return Guarded<Ref<ICollection>>(lcCore(), nullptr, [&] {
        return KeepForLife(RegisteredHook<TSelectedRangeMaker>()(items.get(), source.get()));
    });
}

namespace {
// A filter collection of the items, looking like `source` when there is one;
// without one its own column layout is read at once. Null when it cannot be made.
template <class TCollection>
Ref<ICollection> MakeFilterCollection(const QString& caption, const Ref<IInterfaceList>& items, const Ref<IInterface>& source)
{
    try {
        auto collection = TCollection::CreateFromView(items.get(), source.get());
        collection->SetCaption(caption);
        if (!source)
            collection->GetColumnModel();
        return collection;
    } catch (...) {
        LogCaughtExceptionUnder(lcCore(), QStringLiteral("Making a filter collection ") + caption);
        return nullptr;
    }
}
}  // namespace

Ref<ICollection> TTindarelProgam::NewGridFilterCollection(const QString& caption, const Ref<IInterfaceList>& items,
                                                          const Ref<IInterface>& source)
{
    return KeepForLife(MakeFilterCollection<TFilterViewByGridViewCollection>(caption, items, source));
}

Ref<ICollection> TTindarelProgam::NewFilterCollection(const QString& caption, const Ref<IInterfaceList>& items,
                                                      const Ref<IInterface>& source)
{
    return KeepForLife(MakeFilterCollection<TFilterCollection>(caption, items, source));
}

bool TTindarelProgam::HashMatches(const QString& text, const Ref<IInterface>& object)
{
    return ::HashMatches(text, object.get());
}

IMSNPopUp* TTindarelProgam::PopUp()
{
    if (!popUp_ && RegisteredHook<TPopUpFactory>()) {
        // Links of notices come back to the program while it lives.
        std::weak_ptr<TInterfacedObject> weak = weak_from_this();
        popUp_ = RegisteredHook<TPopUpFactory>()([weak, this](const QString& link) {
            if (auto self = weak.lock())
                HandleLink(link);
        });
    }
    return popUp_.get();
}

bool TTindarelProgam::ShowNotice(const QString& title, const std::function<bool(IMSNPopUp&)>& show)
{
    try {
        auto* popUp = PopUp();
        if (!popUp) {
            qCInfo(lcCore()) << "Notice not shown, no notice manager:" << title;
            return false;
        }
        return show(*popUp);
    } catch (...) {
        LogCaughtExceptionUnder(lcCore(), QStringLiteral("Showing a notice ") + title);
        return false;
    }
}

bool TTindarelProgam::PopupMessage2(const TMSNMSG& message)
{
    return ShowNotice(message.Title, [&message](IMSNPopUp& popUp) { return popUp.ShowPopUp(message); });
}

bool TTindarelProgam::PopupMessage(const TGIFMSG& message)
{
    return ShowNotice(message.Title, [&message](IMSNPopUp& popUp) { return popUp.ShowGifPopUp(message); });
}

HResult TTindarelProgam::SavePrintPaper(const TPageSetupRec& setup)
{
    TSettingsKey margins(TSettingsRoot::CurrentUser, const_.RegistryKey + QStringLiteral("\\PrintOption\\MarginMM"));
    margins.WriteInteger(QStringLiteral("Left"), setup.Left);
    margins.WriteInteger(QStringLiteral("Top"), setup.Top);
    margins.WriteInteger(QStringLiteral("Right"), setup.Right);
    margins.WriteInteger(QStringLiteral("Bottom"), setup.Bottom);
    TSettingsKey paper(TSettingsRoot::CurrentUser, const_.RegistryKey + QStringLiteral("\\PrintOption\\Paper"));
    paper.WriteInteger(QStringLiteral("PaperType"), setup.PaperType);
    paper.WriteInteger(QStringLiteral("PaperWidthMM"), setup.PaperWidthMM);
    paper.WriteInteger(QStringLiteral("PaperHeightMM"), setup.PaperHeightMM);
    paper.WriteInteger(QStringLiteral("Orientation"), setup.Orientation);
    return S_OK;
}

HResult TTindarelProgam::LoadPrintPaper(TPageSetupRec& setup)
{
    auto read = [](TSettingsKey& key, const char* name, int& field) {
        const QString n = QString::fromLatin1(name);
        if (key.ValueExists(n))
            field = key.ReadInteger(n, field);
    };
    TSettingsKey margins(TSettingsRoot::CurrentUser, const_.RegistryKey + QStringLiteral("\\PrintOption\\MarginMM"));
    if (margins.Exists()) {
        read(margins, "Left", setup.Left);
        read(margins, "Top", setup.Top);
        read(margins, "Right", setup.Right);
        read(margins, "Bottom", setup.Bottom);
    }
    TSettingsKey paper(TSettingsRoot::CurrentUser, const_.RegistryKey + QStringLiteral("\\PrintOption\\Paper"));
    if (paper.Exists()) {
        read(paper, "PaperType", setup.PaperType);
        read(paper, "PaperWidthMM", setup.PaperWidthMM);
        read(paper, "PaperHeightMM", setup.PaperHeightMM);
        const int orientation = paper.ReadInteger(QStringLiteral("Orientation"), 0);
        setup.Orientation = setup.PaperType != pCustom && orientation == 1 ? 1 : 0;
    }
    return S_OK;
}

void TTindarelProgam::SetProgressFactories(TProgressFactory dialog, TControlProgressFactory control)
{
    TRegistrations::Keep(DialogFactory());
    TRegistrations::Keep(ControlFactory());
    DialogFactory() = std::move(dialog);
    ControlFactory() = std::move(control);
}

Ref<IProgressTaskCallback> TTindarelProgam::NewProgressCallback()
{
    return DialogFactory() ? DialogFactory()() : nullptr;
}

Ref<IProgressTaskCallback> TTindarelProgam::NewControlProgressCallback(QWidget* control, const Ref<IProgressTaskCallback>& parent)
{
    return ControlFactory() && control ? ControlFactory()(control, parent) : nullptr;
}

TIdleQueue* TTindarelProgam::IdleQueue()
{
    if (!idle_)
        idle_ = std::make_unique<TIdleQueue>();
    return idle_.get();
}

void TTindarelProgam::AdviseIdleSink(const Ref<IInterface>& sink)
{
    if (sink)
        IdleQueue()->Advise(sink);
}

void TTindarelProgam::UnadviseIdleSink(const Ref<IInterface>& sink)
{
    if (idle_)
        idle_->Unadvise(sink);
}

void TTindarelProgam::HastenIdleSink(const Ref<IInterface>& sink)
{
    if (idle_)
        idle_->Hasten(sink);
}

namespace {
// The resource library: a folder on disk or in the resource bundle.
QString ResourceFile(const QString& library, const QString& name, const QStringList& suffixes = {QString()})
{
    if (library.isEmpty())
        return QString();
    const QString root = QFileInfo(library).isDir() ? library : QStringLiteral(":/") + library;
    if (!QFileInfo(root).isDir())
        return QString();
    for (const auto& s : suffixes) {
        const QString path = root + u'/' + name + s;
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}
}

void TTindarelProgam::LoadHtmlResource(const QString& name, QString& text)
{
    const QString library = GetResourceDllName();
    const QString root = QFileInfo(library).isDir() ? library : QStringLiteral(":/") + library;
    if (library.isEmpty() || !QFileInfo(root).isDir())
        return;
    QFile f(root + u'/' + name);
    // A template named without its extension ("HostInStorage") is its .htm file.
    if (!f.exists() && !name.contains(u'.'))
        f.setFileName(root + u'/' + name + QStringLiteral(".htm"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("resource not found: " + name.toStdString());
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(bytes);
    text = utf8.hasError() ? FromGbk(bytes) : decoded;
}

QPixmap TTindarelProgam::LoadBitmapResource(const QString& name)
{
    const QString path = ResourceFile(GetResourceDllName(), name,
                                      {QString(), QStringLiteral(".BMP"), QStringLiteral(".bmp"), QStringLiteral(".png")});
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

Currency TTindarelProgam::GetVersionNumber()
{
    Currency c;
    return Currency::TryParse(const_.Version, c) ? c : Currency();
}

HResult TTindarelProgam::ShowUpgradeLog()
{
    if (QDesktopServices::openUrl(QUrl(const_.UpgradeLogUrl)))
        return S_OK;
    MessageBox(QStringLiteral("不能打开升级记录的网页:\r\n%1\r\n\r\n本机没有可打开网页的浏览器，请在浏览器中打开这个地址。")
                   .arg(const_.UpgradeLogUrl),
               GetTitle(), MsgBox::IconInformation);
    return E_FAIL;
}

bool TTindarelProgam::TestAccountBook(const QString& locator)
{
    auto progress = NewProgressCallback();
    auto info = OpenAccountBook(locator, progress);
    const QString title = GetTitle();
    if (!info) {
        MessageBox(QStringLiteral("帐套测试错误\r\n%1").arg(locator), title, MsgBox::IconWarning);
        return true;
    }
    const QString name = info->GetName(), version = info->GetVersion(), description = info->GetDescription();
    if (IsAccountBookSupported(info)) {
        MessageBox(QStringLiteral("%1\r\n版本%2\r\n%3\r\n帐套测试正确").arg(name, version, description), title,
                   MsgBox::IconInformation);
        return false;
    }
    MessageBox(QStringLiteral("%1\r\n版本%2\r\n%3\r\n帐套不能被该程序解析,").arg(name, version, description), title,
               MsgBox::IconWarning);
    return true;
}

Ref<IWebSVRConnection> TTindarelProgam::GetWebConnection()
{
    if (!web_)
        web_ = std::make_shared<TWebSVRConnection>();
    return web_;
}

Ref<IComputer> TTindarelProgam::GetComputer()
{
    if (!computer_)
        computer_ = std::make_shared<TComputer>();
    return computer_;
}

bool TTindarelProgam::IsUpgradeAvailable()
{
    return ::IsUpgradeAvailable(GetDataPath(), GetProgramIID(), GetVersionNumber());
}

QString TTindarelProgam::GetCustUpgradeQueryURL()
{
    auto computer = GetComputer();
    return FormatCustUpgradeQueryURL(GetOption()->GetUpdateServer(), GetProgramIID(), GetVersion(),
                                     computer->GetHashCode(), computer->GetComputerName());
}

QString TTindarelProgam::GetBackUpgradeQueryURL()
{
    return FormatBackUpgradeQueryURL(GetOption()->GetUpdateServer(), GetProgramIID(), GetVersion(),
                                     GetComputer()->GetHashCode());
}

QString TTindarelProgam::GetJokeURL()
{
    return FormatJokeURL(GetOption()->GetUpdateServer());
}

Ref<IProgramOption> TTindarelProgam::GetOption()
{
    if (!option_) {
        const QString path = GetDataPath();
        QDir().mkpath(path);
        option_ = std::make_shared<TOrvikProgOption>(path + QStringLiteral("/option.Ini"), const_.RegistryKey);
    }
    return option_;
}

bool TTindarelProgam::HandleLink(const QString& link)
{
    static const QString prefix = QStringLiteral("zuride:");
    if (!link.startsWith(prefix, Qt::CaseSensitive))
        return false;
    const QString command = link.mid(prefix.size());
    if (command.compare(QStringLiteral("update"), Qt::CaseInsensitive) == 0) {
        ShowUpgradeWizard();
        return true;
    }
    if (!mainWindow_)
        return false;
    return Guarded(lcCore(), false, [&] {
        return ShowLinkedPath(command);
    });
}

QString TTindarelProgam::ReadLastUserName()
{
    TSettingsKey key(TSettingsRoot::CurrentUser, const_.RegistryKey + QStringLiteral("\\Login"));
    return key.ReadString(QStringLiteral("UserName"), QStringLiteral("Administrator"));
}

void TTindarelProgam::WriteLastUserName(const QString& name)
{
    TSettingsKey(TSettingsRoot::CurrentUser, const_.RegistryKey + QStringLiteral("\\Login")).WriteString(QStringLiteral("UserName"), name);
}

ILifeManager& TTindarelProgam::GetLifeManager()
{
    if (!life_)
        life_ = std::make_shared<TLifeManager>();
    return *life_;
}

Ref<IProgram> GetProgram()
{
    return ProgramSlot();
}

void SetProgram(const Ref<IProgram>& program)
{
    TRegistrations::Keep(ProgramSlot());
    ProgramSlot() = program;
}

QString DisplayText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString ProgramTitle()
{
    auto program = GetProgram();
    return program ? program->GetTitle() : QString();
}

int ProgramMessageBox(const QString& text, const QString& caption, int flags)
{
    return ProgramMessageBox(text, caption, flags, QString());
}

int ProgramMessageBox(const QString& text, const QString& caption, int flags, const QString& detail)
{
    if (auto program = GetProgram())
        return program->MessageBoxWithDetail(text, detail, caption, flags);
    TMessageBoxForm box(QApplication::activeWindow(), text, caption, flags, detail);
    return box.Ask();
}
