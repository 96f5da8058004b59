/*
 * Keeps view settings through TSettingsKey, with a separate subkey for each group of values. The
 * readers report a missing value in different ways: page indexes fall back to a default, column
 * layouts and held flags return false and leave the caller's variable alone, and a print title
 * comes back empty. The process-wide instance is a plain pointer that SetGlobalOption stores
 * without owning, so the object must live as long as others may fetch it.
 */
#include "core/Option.h"

#include "core/SettingsStore.h"

namespace {
// Returns the static pointer by reference, so that the getter and the setter work on the same
// slot.
TOption*& GlobalSlot()
{
    static TOption* option = nullptr;
    return option;
}
}

TOption* GlobalOption() { return GlobalSlot(); }
void SetGlobalOption(TOption* option) { GlobalSlot() = option; }

TOption::TOption(const QString& registryKey) : key_(registryKey)
{
    // Sub appends parts that begin with a backslash, so only the leading ones go: "\SOFTWARE\X"
    // with "\Desktop" becomes "SOFTWARE\X\Desktop".
    while (key_.startsWith(u'\\'))
        key_.remove(0, 1);
}

QString TOption::Sub(const char* subkey) const
{
    return key_ + QString::fromLatin1(subkey);
}

int TOption::GetCurrentPageIndex()
{
    TSettingsKey key(TSettingsRoot::CurrentUser, Sub("\\Desktop"));
    return key.ReadInteger(QStringLiteral("CurrentPageIndex"), 0);
}

void TOption::SetCurrentPageIndex(int index)
{
    TSettingsKey(TSettingsRoot::CurrentUser, Sub("\\Desktop")).WriteInteger(QStringLiteral("CurrentPageIndex"), index);
}

void TOption::GetHomePage(QString& page)
{
    TSettingsKey key(TSettingsRoot::CurrentUser, Sub("\\Desktop"));
    if (key.ValueExists(QStringLiteral("HomePage")))
        page = key.ReadString(QStringLiteral("HomePage"));
}

void TOption::SetHomePage(const QString& page)
{
    TSettingsKey(TSettingsRoot::CurrentUser, Sub("\\Desktop")).WriteString(QStringLiteral("Homepage"), page);
}

int TOption::GetCurrentSearchPageIndex()
{
    TSettingsKey key(TSettingsRoot::CurrentUser, Sub("\\Desktop"));
    // The default -1 keeps "nothing stored" apart from page 0, unlike CurrentPageIndex, which
    // starts at 0.
    return key.ReadInteger(QStringLiteral("CurrentSearchPageIndex"), -1);
}

void TOption::SetCurrentSearchPageIndex(int index)
{
    TSettingsKey(TSettingsRoot::CurrentUser, Sub("\\Desktop")).WriteInteger(QStringLiteral("CurrentSearchPageIndex"), index);
}

bool TOption::ReadColumnOption(const QString& name, QString& text)
{
    TSettingsKey key(TSettingsRoot::CurrentUser, Sub("\\ColumnOption"));
    // The existence check lets a stored empty text count as found.
    if (!key.ValueExists(name))
        return false;
    text = key.ReadString(name);
    return true;
}

void TOption::WriteColumnOption(const QString& name, const QString& text)
{
    TSettingsKey(TSettingsRoot::CurrentUser, Sub("\\ColumnOption")).WriteString(name, text);
}

int TOption::DeleteColumnOption(const QString& name)
{
    TSettingsKey(TSettingsRoot::CurrentUser, Sub("\\ColumnOption")).DeleteValue(name);
    // The result is 0 whether or not there was a value to delete.
    return 0;
}

bool TOption::ReadHoldParam(const QString& name, int& value)
{
    TSettingsKey key(TSettingsRoot::CurrentUser, Sub("\\HoldParam"));
    if (!key.ValueExists(name))
        return false;
    value = key.ReadInteger(name, value);
    return true;
}

void TOption::WriteHoldParam(const QString& name, int value)
{
    TSettingsKey(TSettingsRoot::CurrentUser, Sub("\\HoldParam")).WriteInteger(name, value);
}

void TOption::ReadPrintTitle(const QString& name, QString& title)
{
    title.clear();
    TSettingsKey key(TSettingsRoot::CurrentUser, Sub("\\PrintTitle"));
    if (key.ValueExists(name))
        title = key.ReadString(name);
}

void TOption::WritePrintTitle(const QString& name, const QString& title)
{
    TSettingsKey(TSettingsRoot::CurrentUser, Sub("\\PrintTitle")).WriteString(name, title);
}

bool TOption::ReadPrintMargins(TMarginsMM& margins)
{
    TSettingsKey key(TSettingsRoot::CurrentUser, Sub("\\PrintOption\\MarginMM"));
    // True tells only that the subkey exists. With just Left stored as 15, margins of 10, 10, 10,
    // 10 come back as 15, 10, 10, 10, so the caller should fill in its defaults first.
    if (!key.Exists())
        return false;
    auto read = [&key](const char* name, int& field) {
        const QString n = QString::fromLatin1(name);
        if (key.ValueExists(n))
            field = key.ReadInteger(n, field);
    };
    read("Left", margins.Left);
    read("Top", margins.Top);
    read("Right", margins.Right);
    read("Bottom", margins.Bottom);
    return true;
}
