// One row of the settings table DbValue. The rows it writes keep what the
// maker's web service answered for the whole book (the FTP settings of
// attachments, the newest version's notice), which no user answers for: its
// writes are the bookkeeping TBookkeeping::MakerAnswer (data/WriteGate.h).
#pragma once

#include "data/AccountBookInfo.h"

// A GUID column of DbValue: Null reads as the null GUID; a text that is no
// GUID raises TConversionError, so that the caller learns of the damage.
QUuid DbValueGuid(const QVariant& value);

class TVarFiled : public TInterfacedObject, public IVarField {
public:
    TVarFiled(Ref<ISqlDataConn> conn, const QUuid& iid = QUuid());

    QUuid IID() const { return iid_; }

    // Takes the IID of the first row with that name; false when none.
    bool FindByName(const QString& name);
    // Takes the IID when a row with it exists.
    bool Exists(const QUuid& iid);
    // Inserts a row with a new IID and the name; its values are all Null.
    bool CreateRow(const QString& name);
    // Loads IIDValue, StrValue and XmlValue (each only when not Null).
    // 0 loaded, 1 no such row, E_FAIL when the read failed.
    HResult ReadALL();

    // IVarField
    bool ReadBinValue() override;
    // The name the row was found or created by.
    QString GetFdName() override { return name_; }
    HResult SetIIDValue(const QUuid& value) override;
    QUuid GetIIDValue() override { return iidValue_; }
    QString GetStrValue() override { return strValue_; }
    HResult SetStrValue(const QString& value) override;
    QString GetXmlValue() override { return xmlValue_; }
    HResult SetXmlValue(const QString& value) override;
    QByteArray GetBinValue() override { return binValue_; }
    HResult SetBinValue(const QByteArray& value) override;

    // The statement texts, for the connection's dialect.
    static QString ReadBinSql(ISqlDataConn& conn, const QUuid& iid);
    static QString FindByNameSql(ISqlDataConn& conn, const QString& name);
    static QString ExistsSql(ISqlDataConn& conn, const QUuid& iid);
    static QString ReadAllSql(ISqlDataConn& conn, const QUuid& iid);
    static QString SetValueSql(ISqlDataConn& conn, const QString& column, const QUuid& iid, const QString& literal);

private:
    HResult SetValue(const QString& column, const QString& literal);

    Ref<ISqlDataConn> conn_;
    QUuid iid_;
    QString name_;
    QUuid iidValue_;
    QString strValue_;
    QString xmlValue_;
    QByteArray binValue_;
};
