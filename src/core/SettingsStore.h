// The program's settings stores: the current user's and the machine's keys
// (a QSettings store per scope standing for the registry roots) and plain
// ini files. Key paths are backslash-separated ("SOFTWARE\Tindarel\Tav\11.0\Login").
// Names that come from data (locators) are escaped, so '/' and '\' inside
// them never make groups. Value names ignore letter case, as the registry's do.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

enum class TSettingsRoot { CurrentUser, LocalMachine };

// A name that may hold '/', '\' or '%' as one key or value name.
QString EscapeSettingsName(const QString& name);
QString UnescapeSettingsName(const QString& name);

// One opened key of a settings root. Reads never create keys; writes do.
class TSettingsKey {
public:
    // `path` is split at '\'; `tail` names are appended whole (escaped).
    TSettingsKey(TSettingsRoot root, const QString& path, const QStringList& tail = {});
    ~TSettingsKey();

    // True when the key holds any value or subkey.
    bool Exists();
    bool ValueExists(const QString& name);
    QString ReadString(const QString& name, const QString& fallback = QString());
    int ReadInteger(const QString& name, int fallback = 0);
    QVariant ReadValue(const QString& name);
    // False when the store cannot be written (LastWriteError says why).
    bool WriteString(const QString& name, const QString& value);
    bool WriteInteger(const QString& name, int value);
    bool WriteValue(const QString& name, const QVariant& value);
    void DeleteValue(const QString& name);
    QStringList ValueNames();
    // Why the last write failed: the system's reason where it gave one.
    QString LastWriteError() const { return writeError_; }

private:
    QString StoredName(const QString& name);
    // "<file>: <the system's reason>" of a store that could not be written.
    static QString WriteRefusal(const QString& file);
    std::unique_ptr<QSettings> settings_;
    QString group_;
    QString writeError_;
};

// An ini file opened for one call and freed after it (hand edits are seen at
// the next call). Key names are escaped and compared without letter case.
class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();

    bool SectionExists(const QString& section);
    bool ValueExists(const QString& section, const QString& key);
    // Key names of the section in stored order.
    QStringList ReadSection(const QString& section);
    QString ReadString(const QString& section, const QString& key, const QString& fallback = QString());
    int ReadInteger(const QString& section, const QString& key, int fallback = 0);
    // Any non-zero number reads as true.
    bool ReadBool(const QString& section, const QString& key, bool fallback);
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void DeleteKey(const QString& section, const QString& key);
    // Writes pending changes to the file.
    void Flush();

private:
    QString StoredKey(const QString& section, const QString& key);
    std::unique_ptr<QSettings> settings_;
};
