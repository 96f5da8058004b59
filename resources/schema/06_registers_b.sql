-- Basic-data registers of an SQLite account book, second part: machine
-- models, providers, host charge kinds and work processes. Conventions as in
-- 01_framework.sql; folder rows are in E_Folder. Models and providers are in
-- use while a host (CHostObject) names them.

-- Machine models (主机型号): the hosts' models, with their main provider and reference price.
CREATE TABLE EModel (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  ModelName TEXT COLLATE NOCASE,
  Factory_Name TEXT,
  ProductName TEXT,
  EngineModelList TEXT,
  DisposeList TEXT,
  StandPrice REAL DEFAULT 0,
  Provider_IID TEXT COLLATE NOCASE
);
CREATE INDEX IX_EModel_PathIID ON EModel(PathIID);

-- Providers (供货商): the suppliers of hosts, with their bank and tax data.
CREATE TABLE EProvider (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SerialCode TEXT,
  ProviderName TEXT COLLATE NOCASE,
  Spokesman_Name TEXT,
  Address TEXT,
  Phone TEXT,
  ZIP TEXT,
  Fax TEXT,
  Email TEXT,
  TaxCode TEXT,
  Bankofdeposit TEXT,
  Acount TEXT,
  FactorIIDInProvider TEXT COLLATE NOCASE,
  AccountServerURL TEXT
);
CREATE INDEX IX_EProvider_PathIID ON EProvider(PathIID);
-- The update statement of this register leaves ModifiedTime to the data
-- base: an edit marks the row changed, so that the change probe of another
-- program sees it.
CREATE TRIGGER TR_EProvider_Modified AFTER UPDATE OF Comments, SerialCode, ProviderName, Spokesman_Name, Address, Phone, ZIP, Fax, Email, TaxCode, Bankofdeposit, Acount, FactorIIDInProvider, AccountServerURL ON EProvider
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE EProvider SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;

-- Host charge kinds (费用目录): the fees charged with a host; Formula is free text.
CREATE TABLE EHostCharge (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SN TEXT,
  ChargeName TEXT COLLATE NOCASE,
  Formula TEXT,
  Amount REAL DEFAULT 0,
  ReceiveCompany TEXT
);
CREATE INDEX IX_EHostCharge_PathIID ON EHostCharge(PathIID);
-- The update statement of this register leaves ModifiedTime to the data
-- base: an edit marks the row changed, so that the change probe of another
-- program sees it.
CREATE TRIGGER TR_EHostCharge_Modified AFTER UPDATE OF Comments, SN, ChargeName, Formula, Amount, ReceiveCompany ON EHostCharge
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE EHostCharge SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;

-- Work processes (流程名称): the steps of the loan procedure; NextAvableProcessXML lists the successors as <IIDList><Row IID="{...}"/></IIDList>.
CREATE TABLE EWorkProcess (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SN TEXT,
  WorkProcessName TEXT COLLATE NOCASE,
  NextAvableProcessTxt TEXT,
  NextAvableProcessXML TEXT
);
CREATE INDEX IX_EWorkProcess_PathIID ON EWorkProcess(PathIID);

CREATE INDEX IX_CHostObject_Provider_IID ON CHostObject(Provider_IID);
