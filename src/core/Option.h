// Per-user options of the views: start page, home page, grid column layouts,
// held menu flags, print titles and margins. Every call opens the current
// user's key, works on one subkey and closes it; nothing is cached.
#pragma once

#include <QString>

struct TMarginsMM {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

class TOption {
public:
    // `registryKey` as the program gives it, e.g. "SOFTWARE\Tindarel\Tav\11.0".
    explicit TOption(const QString& registryKey);

    QString RegistryKey() const { return key_; }

    int GetCurrentPageIndex();
    void SetCurrentPageIndex(int index);
    // Replaces `page` only when a home page is stored.
    void GetHomePage(QString& page);
    void SetHomePage(const QString& page);
    int GetCurrentSearchPageIndex();
    void SetCurrentSearchPageIndex(int index);
    bool ReadColumnOption(const QString& name, QString& text);
    void WriteColumnOption(const QString& name, const QString& text);
    int DeleteColumnOption(const QString& name);
    bool ReadHoldParam(const QString& name, int& value);
    void WriteHoldParam(const QString& name, int value);
    // Clears `title` first, then fills it when a title is stored.
    void ReadPrintTitle(const QString& name, QString& title);
    void WritePrintTitle(const QString& name, const QString& title);
    // False when no margins are stored; otherwise sets each stored field.
    bool ReadPrintMargins(TMarginsMM& margins);

private:
    QString Sub(const char* subkey) const;
    QString key_;
};

// The process's user options; null until the start-up makes them.
TOption* GlobalOption();
void SetGlobalOption(TOption* option);
