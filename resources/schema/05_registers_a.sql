-- Registers of an SQLite account book that documents name: the banks, the
-- business units and the capital accounts (the sale places' table is in
-- 02_product.sql, the business units' folder table in 01_framework.sql).
-- Conventions as in 01_framework.sql.

-- Banks (金融机构): the eight common columns of a register, then the bank's
-- own. The channel column is spelled Financing_Channe.
CREATE TABLE EBank (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  ShortName TEXT,
  FullName TEXT,
  Address TEXT,
  Phone TEXT,
  Spokesman_Name TEXT,
  Fax TEXT,
  Financing_Channe TEXT
);
CREATE INDEX IX_EBank_PathIID ON EBank(PathIID);

-- Business units (协作单位), filed in ERefOrgan_Folder. Names are unique by
-- the program's check, compared without regard to case.
CREATE TABLE ERefOrgan (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SerialCode TEXT,
  RefOrganName TEXT COLLATE NOCASE,
  RefOrganType INTEGER DEFAULT 0
);
CREATE INDEX IX_ERefOrgan_PathIID ON ERefOrgan(PathIID);
CREATE INDEX IX_ERefOrgan_RefOrganName ON ERefOrgan(RefOrganName);
-- The update statement of the business units leaves ModifiedTime to the
-- data base: an edit marks the row changed, so that the change probe of
-- another program sees it.
CREATE TRIGGER TR_ERefOrgan_Modified AFTER UPDATE OF Comments, SerialCode, RefOrganName, RefOrganType ON ERefOrgan
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE ERefOrgan SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;

-- Capital accounts (资金账户): one flat list (PathIID is the null GUID).
-- The account number column is spelled Acount.
CREATE TABLE ECapitalAccount (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  CapitalAccountName TEXT COLLATE NOCASE,
  SN TEXT,
  Bankofdeposit TEXT,
  Acount TEXT
);
-- The update statement of the capital accounts leaves ModifiedTime to the
-- data base, as the business units' does.
CREATE TRIGGER TR_ECapitalAccount_Modified AFTER UPDATE OF Comments, CapitalAccountName, SN, Bankofdeposit, Acount ON ECapitalAccount
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE ECapitalAccount SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;
