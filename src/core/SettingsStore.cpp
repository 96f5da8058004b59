/*
 * Keeps settings in INI files through QSettings, in two forms: a tree of keys addressed by
 * backslash paths, and a plain file of sections and keys. Both look a value name up without regard
 * to case and then use the spelling found in the store, so a later write reaches the same entry.
 * Value names are escaped on the way in and unescaped when listed. TSettingsKey writes through at
 * once and can say why a write was refused, while TIniFile leaves its changes in QSettings until a
 * sync.
 */
#include "core/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <unistd.h>

namespace {
QSettings* OpenRoot(TSettingsRoot root)
{
    auto scope = root == TSettingsRoot::CurrentUser ? QSettings::UserScope : QSettings::SystemScope;
    auto* s = new QSettings(QSettings::IniFormat, scope, QStringLiteral("Tindarel"), QStringLiteral("Registry"));
    // Otherwise a value missing here would be looked for in QSettings' other locations, such as
    // the system-wide store for a user key.
    s->setFallbacksEnabled(false);
    return s;
}

// Returns the name as the list spells it, or an empty string when there is none.
QString FindNoCase(const QStringList& names, const QString& wanted)
{
    for (const auto& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}
}

// QSettings takes both slashes as group separators, so a name containing one would split into
// levels. The percent sign is escaped too, to keep the way back unambiguous: "A/B%" becomes
// "A%2FB%25".
QString EscapeSettingsName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == u'%')
            out += QStringLiteral("%25");
        else if (c == u'/')
            out += QStringLiteral("%2F");
        else if (c == u'\\')
            out += QStringLiteral("%5C");
        else
            out += c;
    }
    return out;
}

// Reverses EscapeSettingsName in a single pass, so decoded text is not decoded again: "%252F"
// gives "%2F", not a slash. A percent sign with any other code after it is kept as it stands.
QString UnescapeSettingsName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        if (name[i] == u'%' && i + 2 < name.size()) {
            const QString code = name.mid(i + 1, 2).toUpper();
            if (code == u"25") { out += u'%'; i += 2; continue; }
            if (code == u"2F") { out += u'/'; i += 2; continue; }
            if (code == u"5C") { out += u'\\'; i += 2; continue; }
        }
        out += name[i];
    }
    return out;
}

// The path is split at backslashes and empty parts are dropped; the tail parts are taken whole.
// Path "Tools\View" with the tail part "a\b" opens the group "Tools/View/a%5Cb".
TSettingsKey::TSettingsKey(TSettingsRoot root, const QString& path, const QStringList& tail) : settings_(OpenRoot(root))
{
    QStringList parts;
    for (const auto& p : path.split(u'\\', Qt::SkipEmptyParts))
        parts << EscapeSettingsName(p);
    for (const auto& t : tail)
        parts << EscapeSettingsName(t);
    group_ = parts.join(u'/');
    // The group stays open for the life of the object, so the names used in the other methods are
    // relative to it.
    settings_->beginGroup(group_);
}

TSettingsKey::~TSettingsKey() = default;

// An INI store records values, not empty groups, so a key exists once it has a value or a subkey.
bool TSettingsKey::Exists()
{
    return !settings_->childKeys().isEmpty() || !settings_->childGroups().isEmpty();
}

// Gives the escaped name as stored, or an empty string when the key has no such value.
QString TSettingsKey::StoredName(const QString& name)
{
    return FindNoCase(settings_->childKeys(), EscapeSettingsName(name));
}

bool TSettingsKey::ValueExists(const QString& name)
{
    return !StoredName(name).isEmpty();
}

QVariant TSettingsKey::ReadValue(const QString& name)
{
    const QString stored = StoredName(name);
    return stored.isEmpty() ? QVariant() : settings_->value(stored);
}

QString TSettingsKey::ReadString(const QString& name, const QString& fallback)
{
    const QVariant v = ReadValue(name);
    return v.isValid() ? v.toString() : fallback;
}

// Converts by way of text, the form in which an INI file hands numbers back. A missing value
// becomes an empty string, which does not parse and so gives the fallback too.
int TSettingsKey::ReadInteger(const QString& name, int fallback)
{
    const QVariant v = ReadValue(name);
    bool ok = false;
    const int n = v.toString().toInt(&ok);
    return ok ? n : fallback;
}

bool TSettingsKey::WriteValue(const QString& name, const QVariant& value)
{
    writeError_.clear();
    QString stored = StoredName(name);
    // Read before the new value is set, as it is what a failed write puts back.
    const QVariant was = stored.isEmpty() ? QVariant() : settings_->value(stored);
    if (stored.isEmpty())
        stored = EscapeSettingsName(name);
    if (settings_->isWritable()) {
        settings_->setValue(stored, value);
        // setValue changes the copy in memory; the file is written, and the status becomes
        // meaningful, with sync.
        settings_->sync();
        if (settings_->status() == QSettings::NoError)
            return true;
        // What was not written is not kept either: every reader of the
        // store (they share its contents in memory) reads the stored value.
        if (was.isValid())
            settings_->setValue(stored, was);
        else
            settings_->remove(stored);
    }
    // Reached by a store that is not writable and by a failed sync alike.
    writeError_ = WriteRefusal(settings_->fileName());
    return false;
}

QString TSettingsKey::WriteRefusal(const QString& file)
{
    // QSettings keeps no reason of its own: the system's is its answer to a
    // file of the store's size written beside it.
    const QFileInfo info(file);
    // Placed in the store's own directory so that it meets the same permissions and free space;
    // QTemporaryFile deletes it when it goes out of scope.
    QTemporaryFile probe(info.absolutePath() + QStringLiteral("/.write-probe-XXXXXX"));
    QString why;
    if (!probe.open()) {
        why = probe.errorString();
    } else {
        // Written whole as the store writes itself; a short write goes on
        // until the system says why it stops.
        const QByteArray block(info.size() + 4096, ' ');
        // Ends when the block is written or the system reports an error: for a store of 10000
        // bytes the block is 14096. An interrupted call is repeated, and a write of 0 bytes is
        // reported as a full disk.
        for (qsizetype done = 0; done < block.size();) {
            const ssize_t n = ::write(probe.handle(), block.constData() + done, size_t(block.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                why = qt_error_string(n < 0 ? errno : ENOSPC);
                break;
            }
            done += n;
        }
    }
    // If the probe succeeds, there is no system reason to give and a general text stands in.
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), why.isEmpty() ? QStringLiteral("不能写入") : why);
}

bool TSettingsKey::WriteString(const QString& name, const QString& value)
{
    return WriteValue(name, value);
}

bool TSettingsKey::WriteInteger(const QString& name, int value)
{
    return WriteValue(name, value);
}

// Does nothing, and reports nothing, when the value is missing or the store cannot be written.
void TSettingsKey::DeleteValue(const QString& name)
{
    const QString stored = StoredName(name);
    if (!stored.isEmpty() && settings_->isWritable()) {
        settings_->remove(stored);
        settings_->sync();
    }
}

QStringList TSettingsKey::ValueNames()
{
    QStringList out;
    for (const auto& k : settings_->childKeys())
        out << UnescapeSettingsName(k);
    return out;
}

TIniFile::TIniFile(const QString& fileName) : settings_(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
    settings_->setFallbacksEnabled(false);
}

TIniFile::~TIniFile()
{
    settings_->sync();
}

void TIniFile::Flush()
{
    settings_->sync();
}

bool TIniFile::SectionExists(const QString& section)
{
    return settings_->childGroups().contains(section, Qt::CaseInsensitive);
}

// Finds the section and the key without regard to case and joins their stored spellings: asking
// for "window" and "LEFT" may give "Window/Left". An empty result means that one of the two is
// missing.
QString TIniFile::StoredKey(const QString& section, const QString& key)
{
    const QString group = FindNoCase(settings_->childGroups(), section);
    if (group.isEmpty())
        return QString();
    settings_->beginGroup(group);
    const QString k = FindNoCase(settings_->childKeys(), EscapeSettingsName(key));
    // Closed before returning, because the result is a path from the root and callers pass it
    // straight to QSettings.
    settings_->endGroup();
    return k.isEmpty() ? QString() : group + u'/' + k;
}

bool TIniFile::ValueExists(const QString& section, const QString& key)
{
    return !StoredKey(section, key).isEmpty();
}

QStringList TIniFile::ReadSection(const QString& section)
{
    QStringList out;
    const QString group = FindNoCase(settings_->childGroups(), section);
    if (group.isEmpty())
        return out;
    settings_->beginGroup(group);
    for (const auto& k : settings_->childKeys())
        out << UnescapeSettingsName(k);
    settings_->endGroup();
    return out;
}

// The fallback is for a missing key; a key stored with an empty value returns the empty string.
QString TIniFile::ReadString(const QString& section, const QString& key, const QString& fallback)
{
    const QString k = StoredKey(section, key);
    return k.isEmpty() ? fallback : settings_->value(k).toString();
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int fallback)
{
    bool ok = false;
    const int n = ReadString(section, key).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// Goes by the integer: any number but 0 is true, and text that is not a number gives the fallback.
bool TIniFile::ReadBool(const QString& section, const QString& key, bool fallback)
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

// Overwrites an existing entry under its stored spelling. A new key joins the section already
// there in whatever case it was written, so "window" does not start a second section beside
// "Window".
void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    QString k = StoredKey(section, key);
    if (k.isEmpty()) {
        const QString group = FindNoCase(settings_->childGroups(), section);
        k = (group.isEmpty() ? section : group) + u'/' + EscapeSettingsName(key);
    }
    settings_->setValue(k, value);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

// Written as digits because ReadBool parses an integer.
void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    const QString k = StoredKey(section, key);
    if (!k.isEmpty())
        settings_->remove(k);
}
