/*
 * Builds the HTML page of an open account book by filling a template with the book's details and a
 * table of module links. GetHtml gathers the values: NavigatorRows runs first and fills a set of
 * captions, which OtherModuleRows then uses to leave out names already listed. FillTemplate merges
 * the result into the page in a single pass. Element text is escaped before it enters the markup.
 * The refresh command from GetChild only resets the sync state, while Synchronize loads the
 * navigator and records whether that worked.
 */
#include "product/HomePageElement.h"

#include <QDateTime>
#include <QHash>

#include "core/ActionEvent.h"
#include "core/BaseElement.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "core/TickCount.h"
#include "data/ViewRight.h"
#include "platform/Registrations.h"
#include "product/ProductLog.h"
#include "product/TavModuleTree.h"

const QUuid THomePageElement::HomeIID{QStringLiteral("{A9591F87-BA0C-4079-8BF7-F3AA60981B84}")};

namespace {
// Double quotes are converted too, so the result fits inside a quoted attribute such as href or
// src as well as between tags.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The page around the navigator, from the resource bundle; a plain frame
// when the bundle has none.
QString HomeTemplate()
{
    // Without a program the text stays empty, the same value Guarded is given as its fallback, and
    // both lead to the plain frame below.
    QString text = Guarded(lcProduct(), QString(), [] {
        QString loaded;
        if (auto program = GetProgram())
            program->LoadHtmlResource(QStringLiteral("Home.htm"), loaded);
        return loaded;
    });
    if (text.isEmpty())
        text = QStringLiteral("<h2>%CAPTION%</h2><p>%BOOK% %USER% %OPNOW%</p>%NAVIGATOR%<p>%REFRESH%</p>");
    return text;
}

// One pass over the template: every "%NAME%" of a known name is replaced by
// its value, and nothing inside an inserted value is looked at again.
QString FillTemplate(const QString& text, const QHash<QString, QString>& values)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int start = text.indexOf(QLatin1Char('%'), i);
        if (start < 0) {
            out += text.mid(i);
            break;
        }
        const int end = text.indexOf(QLatin1Char('%'), start + 1);
        if (end < 0) {
            // A percent sign with no partner is ordinary text, so the rest is copied as it stands.
            out += text.mid(i);
            break;
        }
        const QString name = text.mid(start + 1, end - start - 1);
        auto found = values.constFind(name);
        if (found == values.constEnd()) {
            // The closing sign of an unknown name is not copied yet, as it may open the next
            // placeholder. In "50% of %BOOK%" the first pair encloses " of ", so "50% of " is
            // copied and the scan resumes at the second sign, where it still finds BOOK.
            out += text.mid(i, end - i);
            i = end;
            continue;
        }
        out += text.mid(i, start - i) + found.value();
        i = end + 1;
    }
    return out;
}
// One row of the navigator: the module's picture and caption, a link when it
// can be shown; a folder's caption stands as a heading, its lists indented.
QString NavigatorModuleRow(const Ref<IInterface>& item, bool heading = false, int level = 0)
{
    auto element = query<IElement>(item);
    if (!element)
        return QString();
    // The label is the first of caption, hint and type name that is not empty; trimming makes a
    // caption of mere spaces count as empty.
    QString name = element->GetCaption().trimmed();
    if (name.isEmpty())
        name = element->GetHint().trimmed();
    if (name.isEmpty())
        name = element->GetTypeName();
    QString caption = Escaped(name);
    // The last column shows the type name, not the element's GetHint text, which serves only as a
    // label above.
    const QString hint = Escaped(element->GetTypeName());
    auto icon = query<IHrefIconElement>(item);
    QString picture = icon ? icon->GetIconUrl() : QString();
    if (picture.isEmpty())
        picture = QStringLiteral("res://Rizer/FOLDER.BMP");
    auto href = query<IHrefElement>(item);
    // A link needs both an address and something to view; otherwise the caption stays plain text.
    // The caption is escaped already and must not be escaped again here.
    if (href && query<IViewElement>(item))
        caption = QStringLiteral("<a href=\"zuride:%1\">%2</a>").arg(Escaped(href->GetHref()), caption);
    if (heading)
        caption = QStringLiteral("<b>%1</b>").arg(caption);
    // Every level above 0 gets the same indent; deeper levels are not set in further.
    const QString indent = level > 0 ? QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") : QString();
    // All four values go into one arg call, so a "%2" inside a caption or picture address is not
    // taken for a placeholder.
    return QStringLiteral("<tr><td width=\"20\"><img src=\"%1\"></td><td width=\"40%\">%2%3</td><td>%4</td></tr>")
        .arg(Escaped(picture), indent, caption, hint);
}

}  // namespace

void THomePageElement::GetViewData(QVariant& data)
{
    data = InterfaceToVariant(SelfRef());
}

QString THomePageElement::GetHref()
{
    return GUIDToString(HomeIID);
}

Ref<IInterface> THomePageElement::GetChild(const QString& segment)
{
    // Each lookup counts as an access, even one that finds nothing.
    lastAccess_ = GetTickCount64();
    if (segment.compare(QLatin1String("refresh"), Qt::CaseInsensitive) != 0)
        return FindByLink(segment);
    // The command is made on the first request and kept, so later requests get the same object.
    if (!refreshCommand_)
        refreshCommand_ = NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            // The lambda captures nothing and works on the page it is passed, so it holds no
            // reference of its own to the page.
            if (auto page = query<ISynchronizationAble>(self))
                page->SetSyncState(SyncStateNone);
        });
    return refreshCommand_;
}

HResult THomePageElement::Synchronize(int, const Ref<IInterface>&)
{
    const HResult loaded = Guarded(lcProduct(), E_FAIL, [&] { return EnsureLoaded(); });
    // Only S_OK counts as done. Any other result, even a non-error one such as S_FALSE, leaves the
    // state at SyncStateAgain.
    syncState_ = loaded == S_OK ? SyncStateDone : SyncStateAgain;
    return loaded;
}

QStringList THomePageElement::NavigatorRows(QSet<QString>& captions)
{
    QStringList rows;
    // GetHtml does not go through Synchronize, so the items are loaded here as well. The result is
    // not checked; a null list simply gives no rows.
    EnsureLoaded();
    auto items = GetItems();
    // Captions are trimmed just as OtherModuleRows trims them before comparing, so surrounding
    // spaces do not make a name look new.
    auto note = [&captions](const Ref<IInterface>& item) {
        if (auto element = query<IElement>(item))
            captions.insert(element->GetCaption().trimmed());
    };
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        auto item = items->Get(i);
        note(item);
        // Only a top-level folder is opened. A folder inside a folder gets a plain row and its own
        // children are not listed.
        auto folder = std::dynamic_pointer_cast<TNavigatorTreeNode>(item);
        if (!folder) {
            rows << NavigatorModuleRow(item);
            continue;
        }
        rows << NavigatorModuleRow(item, true);
        auto children = folder->GetChildList();
        for (int j = 0, m = children ? children->Count() : 0; j < m; ++j) {
            note(children->Get(j));
            rows << NavigatorModuleRow(children->Get(j), false, 1);
        }
    }
    return rows;
}

QStringList THomePageElement::OtherModuleRows(IOrvikAccountBookElement& book, const Ref<IProgressTaskCallback>& progress,
                                              QSet<QString>& captions)
{
    QStringList rows;
    auto tops = book.GetSyntaxList();
    const int count = tops ? tops->Count() : 0;
    const QSet<QUuid> placed = PlacedModules();
    for (int i = 0; i < count; ++i) {
        if (progress) {
            progress->SetProgress(i, count, QStringLiteral("导航"));
            // Stopping ends the search but keeps the rows found so far, and they still get their
            // heading.
            if (progress->IsStopped())
                break;
        }
        auto item = tops->Get(i);
        auto unique = query<IUniqueObject>(item);
        // Without an identity a module cannot be checked against the placed ones, so it is left
        // out.
        if (!unique || !query<IElement>(item) || placed.contains(unique->GetIID()))
            continue;
        // A register the user may not see (a group leaves it out) is not listed either.
        if (!TViewRight::Permits(GetAccountBook(), item))
            continue;
        // A module of the same name as one shown (the pickers' groups of
        // "组织机构") is not listed twice.
        const QString caption = query<IElement>(item)->GetCaption().trimmed();
        if (captions.contains(caption))
            continue;
        // The caption is noted only after the rights check, so a module hidden from the user does
        // not block a permitted one of the same name. Of two permitted modules with the same
        // caption the first wins.
        captions.insert(caption);
        rows << NavigatorModuleRow(item, false, 1);
    }
    // The modules outside the navigator's folders stand under a heading of their own.
    if (!rows.isEmpty())
        rows.prepend(QStringLiteral("<tr><td width=\"20\"><img src=\"res://Rizer/FOLDER.BMP\"></td>"
                                    "<td width=\"40%\"><b>其他</b></td><td>文件夹</td></tr>"));
    return rows;
}

HResult THomePageElement::GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text)
{
    return Guarded(lcProduct(), E_FAIL, [&] {
        // Counted on entry, so a call without a book, or one that fails later, counts too.
        ++readCount_;
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        QString bookText, userText, dateText, navigator;
        if (book) {
            bookText = QStringLiteral("帐套: %1").arg(Escaped(book->GetCaption()));
            if (auto account = book->GetAccount())
                userText = QStringLiteral("用户: %1").arg(Escaped(account->GetDisplayName()));
            if (book->GetOpNow().isValid())
                dateText = QStringLiteral("业务日期: %1")
                               .arg(Escaped(ShortDateText(book->GetOpNow())));
            if (progress)
                progress->BeginTask(GetCaption());
            // The destructor pairs EndTask with BeginTask even when building the rows throws. It
            // accepts a null sink, as progress is optional.
            struct EndTask {
                IProgressTaskCallback* sink;
                ~EndTask()
                {
                    if (sink)
                        sink->EndTask();
                }
            } end{progress.get()};
            QSet<QString> captions;
            QStringList rows = NavigatorRows(captions);
            rows << OtherModuleRows(*book, progress, captions);
            navigator = rows.isEmpty() ? QStringLiteral("<p>本次登录没有可用的模块。</p>")
                                       : QStringLiteral("<table width=\"100%\" cellpadding=\"4\">%1</table>")
                                             .arg(rows.join(QString()));
        } else {
            navigator = QStringLiteral("<p>没有打开的帐套。</p>");
        }
        // The keys must match the template's names exactly, including case. The values are
        // inserted as markup, so plain text has to be escaped before it gets here. An empty value
        // makes its placeholder vanish.
        const QHash<QString, QString> values{
            {QStringLiteral("CAPTION"), Escaped(GetCaption())},
            {QStringLiteral("BOOK"), bookText},
            {QStringLiteral("USER"), userText},
            {QStringLiteral("OPNOW"), dateText},
            {QStringLiteral("REFRESH"), QStringLiteral("<a href=\"zuride:self.refresh\">刷新</a>")},
            {QStringLiteral("NAVIGATOR"), navigator},
        };
        const QString page = FillTemplate(HomeTemplate(), values);
        // Assigned last, so the caller's text stays unchanged if a step above throws.
        text = page;
        return S_OK;
    });
}

void THomePageElement::Register()
{
    // Once while these registrations stand (a test's scope puts them back).
    static bool done = false;
    if (!TRegistrations::FirstTime(done))
        return;
    // The factory ignores both arguments and makes a new page on each call, with its own sync
    // state and read count.
    TTavModuleTree::Register({1, true, QStringLiteral("THomePageElement"),
                              [](const Ref<IInterface>&, const Ref<IAccountElement>&) -> Ref<IInterface> {
                                  return std::static_pointer_cast<IInterface>(
                                      std::make_shared<THomePageElement>());
                              }});
}
