// The MD5 message digest (RFC 1321) and the password digest MD5OfText that
// user records store.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include "core/CoreInterfaces.h"

class IMD5 : public virtual IInterface {
public:
    virtual void Init() = 0;
    virtual void Update(const char* bytes, qsizetype count) = 0;
    // Feeds the UTF-8 bytes of the text.
    virtual void UpdateText(const QString& text) = 0;
    // The 16 digest bytes. Use Init before feeding again.
    virtual QByteArray Final() = 0;
    // 32 upper-case hexadecimal digits.
    virtual QString HexDigest() = 0;
    // The 16 bytes in order, upper-case, in the shape of a braced GUID.
    virtual QString GuidDigest() = 0;
};

class TMD5 : public TInterfacedObject, public virtual IMD5 {
public:
    TMD5() { Init(); }
    void Init() override { hash_.reset(); }
    void Update(const char* bytes, qsizetype count) override;
    void UpdateText(const QString& text) override;
    QByteArray Final() override { return hash_.result(); }
    QString HexDigest() override;
    QString GuidDigest() override;

private:
    QCryptographicHash hash_{QCryptographicHash::Md5};
};

// The password digest: 32 lower-case hexadecimal digits of the MD5 of the
// text's GBK bytes, of which only as many are fed as the text has UTF-16
// characters. Stored digests depend on this exact reading, so a text of
// Chinese characters digests only the first half of its bytes.
QString MD5OfText(const QString& text);
