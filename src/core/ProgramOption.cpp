/*
 * Each option goes straight to its store: the locator list, window place and task bar to the ini
 * file, the default locator and login name to subkeys under the current user, the update server to
 * one under the local machine. Every method opens its own TIniFile or TSettingsKey and drops it on
 * return, so no value is cached here and a read asks the store again. Only SetDefaultUNC tells its
 * caller whether the write succeeded.
 */
#include "core/ProgramOption.h"

#include "core/SettingsStore.h"

const QString TOrvikProgOption::DefaultUpdateServer = QStringLiteral("www.tindarel.com");

namespace {
// These texts are the section names in the saved file; changing one would leave the entries stored
// under the old name unread.
const QString kUncList = QStringLiteral("UNCList");
const QString kMainPos = QStringLiteral("FmMainPostion");
const QString kTaskBar = QStringLiteral("TastBar");
}

TOrvikProgOption::TOrvikProgOption(const QString& iniFileName, const QString& registryKey)
    : iniFile_(iniFileName), registryKey_(registryKey)
{
}

QString TOrvikProgOption::GetDefaultUNC()
{
    TSettingsKey key(TSettingsRoot::CurrentUser, registryKey_ + QStringLiteral("\\Service"));
    return key.ReadString(QStringLiteral("defaultUNC"));
}

bool TOrvikProgOption::SetDefaultUNC(const QString& unc, QString* why)
{
    TSettingsKey key(TSettingsRoot::CurrentUser, registryKey_ + QStringLiteral("\\Service"));
    const bool written = key.WriteString(QStringLiteral("defaultUNC"), unc);
    // `why` is touched only on failure, so on success the caller's text keeps its former content.
    if (!written && why)
        *why = key.LastWriteError();
    return written;
}

// The locators are the key names of the section, so keys "a" and "b" give "a\r\nb\r\n"; without
// keys the text is empty.
QString TOrvikProgOption::GetUNCList()
{
    QString out;
    TIniFile ini(iniFile_);
    for (const auto& k : ini.ReadSection(kUncList))
        out += k + QStringLiteral("\r\n");
    return out;
}

void TOrvikProgOption::ReadUNC(const QString& unc, TUNCINFO& entry)
{
    TIniFile ini(iniFile_);
    entry.UNC = unc;
    entry.Text = ini.ReadString(kUncList, unc);
}

// The locator serves as the key, which is what lets ReadUNC and DeleteUNC find the entry again by
// locator alone.
void TOrvikProgOption::WriteUNC(const TUNCINFO& entry)
{
    TIniFile ini(iniFile_);
    ini.WriteString(kUncList, entry.UNC, entry.Text);
}

void TOrvikProgOption::DeleteUNC(const QString& unc)
{
    TIniFile ini(iniFile_);
    ini.DeleteKey(kUncList, unc);
}

void TOrvikProgOption::SetLoginUserName(const QString& name)
{
    TSettingsKey key(TSettingsRoot::CurrentUser, registryKey_ + QStringLiteral("\\Login"));
    key.WriteString(QStringLiteral("UserName"), name);
}

QString TOrvikProgOption::GetLoginUserName()
{
    TSettingsKey key(TSettingsRoot::CurrentUser, registryKey_ + QStringLiteral("\\Login"));
    return key.ReadString(QStringLiteral("UserName"), QStringLiteral("Administrator"));
}

bool TOrvikProgOption::ReadMainFormPosition(bool& maximised, QRect& rect)
{
    TIniFile ini(iniFile_);
    // Without a saved section both outputs stay untouched, and the caller must use its own
    // placement.
    if (!ini.SectionExists(kMainPos))
        return false;
    maximised = ini.ReadBool(kMainPos, QStringLiteral("IsMax"), true);
    const int left = ini.ReadInteger(kMainPos, QStringLiteral("Left"), 0);
    const int top = ini.ReadInteger(kMainPos, QStringLiteral("Top"), 0);
    const int right = ini.ReadInteger(kMainPos, QStringLiteral("Right"), 800);
    const int bottom = ini.ReadInteger(kMainPos, QStringLiteral("Bottom"), 480);
    // The four numbers are corner coordinates, not a size: with the defaults 0, 0, 800, 480
    // QRect's width() is 801 and height() 481. WriteMainFormPosition uses getCoords, so the
    // corners survive a round trip unchanged.
    rect.setCoords(left, top, right, bottom);
    return true;
}

bool TOrvikProgOption::WriteMainFormPosition(bool maximised, const QRect& rect)
{
    TIniFile ini(iniFile_);
    int l, t, r, b;
    rect.getCoords(&l, &t, &r, &b);
    ini.WriteBool(kMainPos, QStringLiteral("IsMax"), maximised);
    ini.WriteInteger(kMainPos, QStringLiteral("Left"), l);
    ini.WriteInteger(kMainPos, QStringLiteral("Top"), t);
    ini.WriteInteger(kMainPos, QStringLiteral("Right"), r);
    ini.WriteInteger(kMainPos, QStringLiteral("Bottom"), b);
    return true;
}

bool TOrvikProgOption::ReadTaskBar(int& width, bool& hidden)
{
    TIniFile ini(iniFile_);
    // As with the window place, false means nothing was saved and leaves `width` and `hidden` as
    // they were.
    if (!ini.SectionExists(kTaskBar))
        return false;
    width = ini.ReadInteger(kTaskBar, QStringLiteral("Width"), 0);
    hidden = ini.ReadBool(kTaskBar, QStringLiteral("isHide"), false);
    return true;
}

bool TOrvikProgOption::WriteTaskBar(int width, bool hidden)
{
    TIniFile ini(iniFile_);
    ini.WriteInteger(kTaskBar, QStringLiteral("Width"), width);
    ini.WriteBool(kTaskBar, QStringLiteral("IsHide"), hidden);
    return true;
}

QString TOrvikProgOption::GetUpdateServer()
{
    TSettingsKey key(TSettingsRoot::LocalMachine, registryKey_ + QStringLiteral("\\Update"));
    return key.ReadString(QStringLiteral("Server"), DefaultUpdateServer);
}

void TOrvikProgOption::SetUpdateServer(const QString& server)
{
    TSettingsKey key(TSettingsRoot::LocalMachine, registryKey_ + QStringLiteral("\\Update"));
    key.WriteString(QStringLiteral("Server"), server);
}
