// Machine options of the program: the recent account-book locators, the main
// window's place, the task bar, the default locator, the last login name and
// the host of the maker's web service. They live in "option.Ini" in the
// program's data folder and under the program's settings key.
#pragma once

#include <QRect>
#include <QString>

#include "core/CoreInterfaces.h"

// A locator and the text stored with it (the caption of its book).
struct TUNCINFO {
    QString UNC;
    QString Text;
};

class IProgramOption : public virtual IInterface {
public:
    virtual QString GetDefaultUNC() = 0;
    // Stores the default locator; false when the settings cannot be
    // written, `why` (when given) then the system's reason.
    virtual bool SetDefaultUNC(const QString& unc, QString* why) = 0;
    bool SetDefaultUNC(const QString& unc) { return SetDefaultUNC(unc, nullptr); }
    // One locator per line, each ended by "\r\n".
    virtual QString GetUNCList() = 0;
    virtual void ReadUNC(const QString& unc, TUNCINFO& entry) = 0;
    virtual void WriteUNC(const TUNCINFO& entry) = 0;
    virtual void DeleteUNC(const QString& unc) = 0;
    virtual void SetLoginUserName(const QString& name) = 0;
    virtual QString GetLoginUserName() = 0;
    virtual bool GetAutoUpgradeCheck() = 0;
    virtual void SetAutoUpgradeCheck(bool value) = 0;
    // The rectangle holds left, top, right, bottom (QRect's x1, y1, x2, y2).
    virtual bool ReadMainFormPosition(bool& maximised, QRect& rect) = 0;
    virtual bool WriteMainFormPosition(bool maximised, const QRect& rect) = 0;
    virtual bool ReadTaskBar(int& width, bool& hidden) = 0;
    virtual bool WriteTaskBar(int width, bool hidden) = 0;
    virtual QString GetUpdateServer() = 0;
    virtual void SetUpdateServer(const QString& server) = 0;
};

class TOrvikProgOption : public TInterfacedObject, public IProgramOption {
public:
    // The host asked for upgrades and notices when the machine names none.
    static const QString DefaultUpdateServer;

    TOrvikProgOption(const QString& iniFileName, const QString& registryKey);

    QString IniFileName() const { return iniFile_; }
    QString RegistryKey() const { return registryKey_; }

    QString GetDefaultUNC() override;
    using IProgramOption::SetDefaultUNC;
    bool SetDefaultUNC(const QString& unc, QString* why) override;
    QString GetUNCList() override;
    void ReadUNC(const QString& unc, TUNCINFO& entry) override;
    void WriteUNC(const TUNCINFO& entry) override;
    void DeleteUNC(const QString& unc) override;
    void SetLoginUserName(const QString& name) override;
    QString GetLoginUserName() override;
    bool GetAutoUpgradeCheck() override { return true; }
    void SetAutoUpgradeCheck(bool) override {}
    bool ReadMainFormPosition(bool& maximised, QRect& rect) override;
    bool WriteMainFormPosition(bool maximised, const QRect& rect) override;
    bool ReadTaskBar(int& width, bool& hidden) override;
    bool WriteTaskBar(int width, bool hidden) override;
    QString GetUpdateServer() override;
    void SetUpdateServer(const QString& server) override;

private:
    QString iniFile_;
    QString registryKey_;
};
