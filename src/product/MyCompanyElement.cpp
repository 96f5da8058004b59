/*
 * Keeps the company record of an account book in memory, loads and saves it as one XML text, and
 * renders it as an HTML card. The fields are reached by index, and the XML routines reach them by
 * property name through the settings interface, which maps each name back to its index. Loading
 * remembers the stored text in read_, and saving compares that with the row before writing, so
 * both must use the same statement. The data connection comes from the account book held by the
 * syntax helper; without one, loading and saving fail.
 */
#include "product/MyCompanyElement.h"

#include <QtDebug>

#include "core/ActionEvent.h"
#include "core/Guid.h"
#include "core/EditFormRun.h"
#include "core/Program.h"
#include "core/TickCount.h"
#include "data/SqlAccountBookElement.h"
#include "product/FmMyCompany.h"
#include "product/ProductLog.h"
#include "data/WriteGate.h"

// The key of the one row this class reads and writes. It is a constant, so changing it would cut
// existing books off from their stored company data.
const QUuid TMyCompanyElement::CompanyIID{QStringLiteral("{44C7E98F-D097-4E9C-9867-E3E38FD59CE0}")};

namespace {
// The order must match the Field enum, as the index is used for both. The spellings are also the
// names the record is stored under, so even an odd one such as "__Acount" must stay, or stored
// values are no longer found.
const char* const kCompanyTagNames[] = {"__CompanyName", "__Spokesman_Name", "__Address", "__Phone", "__MailCode", "__Fax",
                              "__Email", "__Employees", "__InitialMoney", "__TaxCode", "__Bankofdeposit", "__Acount"};

// The card when the resources have no template.
const char* const kCompanyCard =
    "<h2>%0:s</h2><table border=\"1\" cellpadding=\"4\" width=\"90%\">"
    "<tr><td class=\"th\" width=\"20%\">代表人</td><td>%1:s</td></tr>"
    "<tr><td class=\"th\">地址</td><td>%2:s</td></tr>"
    "<tr><td class=\"th\">电话</td><td>%3:s</td></tr>"
    "<tr><td class=\"th\">邮件</td><td>%4:s</td></tr>"
    "<tr><td class=\"th\">邮编</td><td>%5:s</td></tr></table>"
    "<p><a href=\"zuride:self.edit\">编辑本公司信息</a></p>";
}  // namespace

TMyCompanyElement::TMyCompanyElement() { SetIID(CompanyIID); }

TAccountBookSyntax* TMyCompanyElement::Syntax()
{
    // Made at first use and owned by this element, so the plain pointer to the element inside it
    // cannot outlive its target.
    if (!syntax_)
        syntax_ = std::make_unique<TAccountBookSyntax>(static_cast<IMyCompanyElement*>(this));
    return syntax_.get();
}

Ref<IInterface> TMyCompanyElement::QueryInterface(const InterfaceId& id)
{
    // The class does not implement IAccountBookSyntax itself; the helper answers for it, and other
    // interfaces go to the base class.
    if (id.Is<IAccountBookSyntax>())
        return Aggregate(static_cast<IAccountBookSyntax*>(Syntax()));
    return TInfoElement::QueryInterface(id);
}

Ref<ISynchronizationAble> TMyCompanyElement::GetSynchronizationAble()
{
    return query<ISynchronizationAble>(SelfRef());
}

// Null when the account book does not offer the SQL interface. Callers must check before using it.
Ref<ISqlDataConn> TMyCompanyElement::Conn()
{
    auto book = query<ISqlAccountBookElement>(Syntax()->GetAccountBook());
    return book ? book->GetDataConn() : nullptr;
}

QString TMyCompanyElement::PropertyName(int index)
{
    return index >= 0 && index < FieldCount ? QString::fromLatin1(kCompanyTagNames[index]) : QString();
}

Currency TMyCompanyElement::ParseMoney(const QString& text)
{
    QString t = text.trimmed();
    // A locale that writes ',' as decimal separator: "12345,6789".
    if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) == 1) {
        // "12345,6789" has 10 characters with the comma at index 5, which gives 10-5-1=4 digits
        // after it.
        const int digits = static_cast<int>(t.size() - t.indexOf(QLatin1Char(',')) - 1);
        // Three digits are left alone because "1,234" may be a thousands group, while "12345,67"
        // becomes "12345.67". More than four digits, or none, are not taken as decimals either.
        if (digits >= 1 && digits <= 4 && digits != 3)
            t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    Currency value;
    return Currency::TryParse(t, value) ? value : Currency();
}

QString TMyCompanyElement::GetField(int index) const
{
    // The capital is held as a number in money_ and turned into text on demand; the other fields
    // are plain texts. An index out of range gives an empty text.
    if (index == InitialMoney)
        return money_.ToString();
    return index >= 0 && index < FieldCount ? fields_[index] : QString();
}

void TMyCompanyElement::SetField(int index, const QString& value)
{
    // Text that is no number sets the capital to 0 instead of keeping the old value. An index out
    // of range is ignored.
    if (index == InitialMoney)
        money_ = ParseMoney(value);
    else if (index >= 0 && index < FieldCount)
        fields_[index] = value;
}

QStringList TMyCompanyElement::GetSettingNames()
{
    QStringList names;
    for (int i = 0; i < FieldCount; ++i)
        names << PropertyName(i);
    // Sorted order differs from index order: "__Acount" comes first here but has index 11. A
    // position in this list must not be used as a field index.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString TMyCompanyElement::GetSettingText(const QString& name)
{
    for (int i = 0; i < FieldCount; ++i)
        if (PropertyName(i) == name)
            return GetField(i);
    return QString();
}

// The name must match exactly, including case. An unknown name changes nothing.
void TMyCompanyElement::SetSettingText(const QString& name, const QString& value)
{
    for (int i = 0; i < FieldCount; ++i)
        if (PropertyName(i) == name)
            SetField(i, value);
}

QString TMyCompanyElement::GetHref() { return GUIDToString(GetIID()); }

QString TMyCompanyElement::GetSlogan()
{
    // The slogan is kept in the Employees field, which therefore holds no head count.
    if (!fields_[Employees].isEmpty())
        return fields_[Employees];
    auto program = GetProgram();
    return program ? program->GetCompanyText() : QString();
}

HResult TMyCompanyElement::DoLoad()
{
    auto conn = Conn();
    if (!conn)
        return E_FAIL;
    QVariant value;
    const HResult hr = conn->QueryScalar(StoredXmlSql(*conn), value);
    // A failed read leaves the fields and read_ untouched.
    if (hr == E_FAIL)
        return E_FAIL;
    if (hr == S_OK && !value.isNull())
        XmlToObjectProps(static_cast<IPublishedSettings*>(this), value.toString());
    // An absent row gives no value, while a row with a null text gives an empty one. Save relies
    // on the difference: it compares only when a row was read. Either way the load succeeds, so a
    // new book shows an empty card.
    read_ = hr == S_OK ? std::optional<QString>(value.toString()) : std::nullopt;
    return S_OK;
}

void TMyCompanyElement::UnLoad()
{
    // read_ is not reset here; the next successful load replaces it.
    for (int i : {CompanyName, SpokesmanName, Address, Phone, MailCode, Fax, Email, TaxCode, BankOfDeposit, Account})
        fields_[i].clear();
    TInfoElement::UnLoad();
}

void TMyCompanyElement::Assign(TMyCompanyElement& destination)
{
    if (&destination == this)
        return;
    AssignIDTo(destination);
    // Only the book is passed on. Each element keeps its own syntax helper, since the helper
    // points back to its element.
    destination.Syntax()->SetAccountBook(Syntax()->GetAccountBook());
    for (int i = 0; i < FieldCount; ++i)
        destination.fields_[i] = fields_[i];
    destination.money_ = money_;
    destination.comments_ = comments_;
}

Ref<IEditUI> TMyCompanyElement::GetEditUI()
{
    return std::make_shared<TFmMyCompany>();
}

HResult TMyCompanyElement::Synchronize(int kind, const Ref<IInterface>&)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        switch (kind) {
        case 0: return Load();
        case 1: return Save();
        default: return S_FALSE;
        }
    });
}

Ref<IInterface> TMyCompanyElement::GetChild(const QString& segment)
{
    // Noted for every request, including segments that are not known.
    lastAccess_ = GetTickCount64();
    if (segment.compare(QLatin1String("edit"), Qt::CaseInsensitive) != 0)
        return nullptr;
    // The command is made once and reused. Its function captures nothing and works on the element
    // it is handed.
    if (!editCommand_)
        editCommand_ = NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            if (auto editable = query<IEditable>(self))
                editable->Edit();
        });
    return editCommand_;
}

QString TMyCompanyElement::ToXml()
{
    QString text;
    ObjectPropsToXml(static_cast<IPublishedSettings*>(this), text);
    return text;
}

HResult TMyCompanyElement::Save()
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        auto conn = Conn();
        if (!conn)
            return E_FAIL;
        const QString id = conn->GuidToSql(GetIID());
        const QString xml = ToXml();
        // Carries the reason out of the lambda, as S_FALSE alone does not tell that another user's
        // save was found.
        bool changed = false;
        const HResult r = TWriteGate::Run(*conn, TCheckedWrite(), [&]() -> HResult {
            // The record as this copy read it: another user's save since is
            // not overwritten (no right guards the record: every user of the
            // book may keep it).
            if (read_) {
                QVariant stored;
                const HResult probe = conn->QueryScalar(StoredXmlSql(*conn), stored);
                // If the comparison cannot be made, nothing is written.
                if (probe == E_FAIL)
                    return E_FAIL;
                if (probe == S_OK && stored.toString() != *read_) {
                    changed = true;
                    return S_FALSE;
                }
            }
            int rows = 0;
            // All three texts go into one arg call, which fills the places in a single pass.
            // Chained calls would also replace a "%2" or "%3" that a user typed into a company
            // field.
            HResult hr = conn->ExecuteNoRecords(QStringLiteral("update DbValue set  XMLValue=%2,StrValue=%3 where IID=%1;")
                                                    .arg(id, conn->QuotedStr(xml), conn->QuotedStr(GetCompanyName())),
                                                &rows);
            if (hr != S_OK || rows > 0)
                return hr;
            // The book has no company row yet: make it, so the edit is not lost.
            return conn->ExecuteNoRecords(conn->InsertSql(
                QStringLiteral("DbValue"),
                {QStringLiteral("IID"), QStringLiteral("FdName"), QStringLiteral("IIDValue"), QStringLiteral("StrValue"),
                 QStringLiteral("XmlValue")},
                {id, conn->QuotedStr(QStringLiteral("Book")), conn->GuidToSql(::NewGUID()), conn->QuotedStr(GetCompanyName()),
                 conn->QuotedStr(xml)}));
        });
        // Without this, the next save from the same copy would take its own text for another
        // user's change.
        if (r == S_OK)
            read_ = xml;
        // Done after the gate has returned, so the message box does not wait inside the write.
        if (changed) {
            // The card shows the record as it is stored now.
            DoLoad();
            ProgramMessageBox(QStringLiteral("本公司信息已被其它操作员更改\r\n操作已被中止!"), ProgramTitle(),
                              MsgBox::IconWarning);
        }
        return r;
    });
}

QString TMyCompanyElement::StoredXmlSql(ISqlDataConn& conn)
{
    return QStringLiteral("select XmlValue From  DbValue where IID=%1").arg(conn.GuidToSql(GetIID()));
}

void TMyCompanyElement::TellNotSaved()
{
    auto conn = Conn();
    TellNotStored(QStringLiteral("本公司信息"), QStringLiteral("本公司"), conn ? conn->GetLastError() : QString());
}

QString TMyCompanyElement::GetHtml()
{
    return Guarded(lcProduct(), QString(), [&] {
        EnsureLoaded();
        // Guarded on its own, so a template that fails to load leads to the built-in card and not
        // to an empty page.
        QString card = Guarded(lcProduct(), QString(), [] {
            QString loaded;
            if (auto program = GetProgram())
                program->LoadHtmlResource(QStringLiteral("MyCompany.htm"), loaded);
            return loaded;
        });
        if (card.isEmpty())
            card = QString::fromUtf8(kCompanyCard);
        QStringList values;
        // The order matches places %0 to %5 of the card, not the enum: Email is %4 and MailCode is
        // %5. Escaping keeps characters such as "<" in a field from being read as markup.
        for (int i : {CompanyName, SpokesmanName, Address, Phone, Email, MailCode})
            values << fields_[i].toHtmlEscaped();
        return FormatIndexed(card, values);
    });
}
