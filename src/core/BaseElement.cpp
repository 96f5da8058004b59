/*
 * Gives records, documents, form-edited elements and folders their common behaviour: text search,
 * copying, editing and HTML listing. Edit and EditAndSave both go through EditWith, which loads
 * the form and hands TEditFormRun the steps that show it, store the element and report a failed
 * store. A folder's two HTML outputs wrap the same rows from ChildRows, and FindByLink turns the
 * GUID in a link back into a child.
 */
#include "core/BaseElement.h"

#include <QLocale>

#include "core/CoreLog.h"
#include "core/EditFormRun.h"
#include "core/Pinyin.h"
#include "core/Program.h"
#include "core/Syntax.h"
#include "core/TickCount.h"

QString TBaseElement::GetSearchInitials()
{
    return GetSmartBuff().GetString<&TBaseElement::GetSearchInitialsNow>(this);
}

bool TBaseElement::MatchText(const QString& text)
{
    if (text.isEmpty())
        return true;
    // The line break keeps a search from matching across the seam: text "ab" with initials "cd" is
    // not found by "bc".
    const QString all = GetSearchText() + QStringLiteral("\r\n") + GetSearchInitials();
    return all.contains(text, Qt::CaseInsensitive);
}

void TBaseElement::Assign(TBaseElement& destination) const
{
    if (&destination == this)
        return;
    AssignIDTo(destination);
    // The deleted and gone marks are not part of prem_, so the destination keeps its own.
    destination.prem_ = prem_;
}

QString TVoucher::GetHint()
{
    return prem_.SN + QStringLiteral("\r\n") + QLocale().toString(prem_.VrDate.date(), QLocale::ShortFormat);
}

void TVoucher::InitNew()
{
    prem_.SN.clear();
    prem_.VrDate = QDate::currentDate().startOfDay();
    prem_.Status = VoucherStatus::Posted;
}

void TVoucher::Assign(TVoucher& destination) const
{
    if (&destination == this)
        return;
    AssignIDTo(destination);
    // Copied field by field, so a field added to prem_ reaches copies only when it is listed here.
    destination.prem_.Comments = prem_.Comments;
    destination.prem_.EstablishTime = prem_.EstablishTime;
    destination.prem_.SN = prem_.SN;
    destination.prem_.VrDate = prem_.VrDate;
    destination.prem_.Status = prem_.Status;
}

TDynHtmlPageElement::TDynHtmlPageElement(const QString& html) : html_(html)
{
    // Each page gets a fresh id, so two pages with equal HTML remain distinct elements.
    QUuid id;
    NewGUID(id);
    SetIID(id);
}

// ---- TInfoElement -----------------------------------------------------------------

HResult TInfoElement::EditWith(const Ref<IEditUI>& form, bool asNew, int& flags)
{
    flags = 0;
    if (!form)
        return E_FAIL;
    auto self = RefOf(this);
    // A form that refuses the element ends the edit before anything is shown.
    if (form->ReadFrom(self) != S_OK)
        return E_FAIL;
    TEditFormRun run;
    run.show = [&] { return asNew ? form->ShowNew(0) : form->ShowEdit(0); };
    run.store = [&] {
        // The id is given at the store, not before the form opens, so a new element that is
        // cancelled first keeps its null id. A retry after a failed save reuses the id from the
        // first try.
        if (IsNullIID()) {
            QUuid id;
            NewGUID(id);
            SetIID(id);
        }
        return Save();
    };
    run.tellFailure = [&] { TellNotSaved(); };
    return run.Run(*form, self, flags);
}

void TInfoElement::TellNotSaved()
{
    TellNotStored(QString(), ProgramTitle(), QString());
}

HResult TInfoElement::Edit()
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        if (IsNullIID())
            return E_FAIL;
        int flags = 0;
        return EditWith(GetEditUI(), false, flags);
    });
}

HResult TInfoElement::EditAndSave(bool& flag, const Ref<IEditUI>& form)
{
    flag = false;
    return Guarded(lcCore(), E_FAIL, [&] {
        int flags = 0;
        // IsNullIID is read before the run, since storing gives the element an id.
        const HResult hr = EditWith(form, IsNullIID(), flags);
        // An answer of 3 sets the flag and 2 does not; without S_OK it stays false.
        if (hr == S_OK)
            flag = EditAnswer::AddsAnother(flags);
        return hr;
    });
}

// ---- TVisualSimpleFolder ------------------------------------------------------------

Ref<IInterface> TVisualSimpleFolder::FindByLink(const QString& link)
{
    return Guarded<Ref<IInterface>>(lcCore(), nullptr, [&]() -> Ref<IInterface> {
        // Recorded before the checks, so a link that names no child counts as an access too.
        LastAccessTick = GetTickCount64();
        const QString upper = link.toUpper();
        if (!upper.contains(QStringLiteral("FOLDERS")))
            return nullptr;
        const int open = upper.indexOf(QLatin1Char('['));
        const int close = upper.indexOf(QLatin1Char(']'));
        if (open < 0 || close <= open)
            return nullptr;
        // Empty brackets or a malformed GUID give a null id, which is turned away before the
        // children are loaded.
        const QUuid id(QStringView(upper).mid(open + 1, close - open - 1));
        if (id.isNull())
            return nullptr;
        EnsureLoaded();
        auto items = GetItems();
        const int i = IndexOfIID(id, items.get());
        return i >= 0 ? items->Get(i) : nullptr;
    });
}

QString TVisualSimpleFolder::ChildRows()
{
    QString rows;
    auto items = GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
        auto child = items->Get(i);
        // A child without a link target gets no row; a missing element or icon interface only
        // leaves its cells empty.
        auto href = query<IHrefElement>(child);
        if (!href)
            continue;
        auto element = query<IElement>(child);
        auto icon = query<IHrefIconElement>(child);
        // The values go in through one arg call, so a "%1" inside a caption is not replaced in
        // turn.
        rows += QStringLiteral("<TR>                    <TD><A title=\"%1\" href=\"Zuride:%2\"><img border=\"0\" src=\"%3\">%4</A></TD>             <TD>%5</TD></TR>")
                    .arg(element ? element->GetHint().toHtmlEscaped() : QString(), href->GetHref().toHtmlEscaped(),
                         icon ? icon->GetIconUrl().toHtmlEscaped() : QString(),
                         element ? element->GetCaption().toHtmlEscaped() : QString(), ChildNote(child).toHtmlEscaped());
    }
    return rows;
}

QString TVisualSimpleFolder::ChildNote(const Ref<IInterface>& child)
{
    auto element = query<IElement>(child);
    return element ? element->GetTypeName() : QString();
}

HResult TVisualSimpleFolder::GetHtml(const Ref<IProgressTaskCallback>&, QString& text)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        text += ChildRows();
        // Text passed in lands inside the table ahead of the child rows, so it should consist of
        // table rows.
        text = QStringLiteral("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#111111\" width=\"90%\">%1</table>").arg(text);
        return S_OK;
    });
}

void TVisualSimpleFolder::GetPageHtml(QVariant& data)
{
    GuardedRun(lcCore(), [&] {
        const QString rows = data.toString() + ChildRows();
        data = QStringLiteral("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#111111\" width=\"98%\"><TR>                    <td class=\"th\" colspan=\"2\"><font size=+2> %1</Font></td>    </TR> %2</TABLE>")
                   .arg(GetTitle().toHtmlEscaped(), rows);
    });
}

HResult TVisualSimpleFolder::Synchronize(int kind, const Ref<IInterface>&)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        // Only kind 0 loads; any other kind does nothing and answers 1.
        return kind == 0 ? Load() : HResult(1);
    });
}
