-- Basic-data registers of a SQL Server account book, second part: machine
-- models, providers, host charge kinds and work processes. Conventions as in
-- 01_framework.sql; folder rows are in E_Folder. Models and providers are in
-- use while a host (CHostObject) names them.

-- Machine models (主机型号): the hosts' models, with their main provider and reference price.
CREATE TABLE EModel (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_EModel PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  ModelName nvarchar(100) NULL,
  Factory_Name nvarchar(100) NULL,
  ProductName nvarchar(100) NULL,
  EngineModelList nvarchar(2000) NULL,
  DisposeList nvarchar(2000) NULL,
  StandPrice money NULL DEFAULT 0,
  Provider_IID uniqueidentifier NULL
);
CREATE INDEX IX_EModel_PathIID ON EModel(PathIID);
GO

-- Providers (供货商): the suppliers of hosts, with their bank and tax data.
CREATE TABLE EProvider (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_EProvider PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SerialCode nvarchar(100) NULL,
  ProviderName nvarchar(100) NULL,
  Spokesman_Name nvarchar(100) NULL,
  Address nvarchar(100) NULL,
  Phone nvarchar(100) NULL,
  ZIP nvarchar(100) NULL,
  Fax nvarchar(100) NULL,
  Email nvarchar(100) NULL,
  TaxCode nvarchar(100) NULL,
  Bankofdeposit nvarchar(100) NULL,
  Acount nvarchar(100) NULL,
  FactorIIDInProvider uniqueidentifier NULL,
  AccountServerURL nvarchar(255) NULL
);
CREATE INDEX IX_EProvider_PathIID ON EProvider(PathIID);
GO

-- The update statement of this register leaves ModifiedTime to the data
-- base: an edit marks the row changed, so that the change probe of another
-- program sees it.
CREATE TRIGGER TR_EProvider_Modified ON EProvider AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(Comments) OR UPDATE(SerialCode) OR UPDATE(ProviderName) OR UPDATE(Spokesman_Name) OR UPDATE(Address) OR UPDATE(Phone) OR UPDATE(ZIP) OR UPDATE(Fax) OR UPDATE(Email) OR UPDATE(TaxCode) OR UPDATE(Bankofdeposit) OR UPDATE(Acount) OR UPDATE(FactorIIDInProvider) OR UPDATE(AccountServerURL)
    UPDATE h SET ModifiedTime = getdate()
    FROM EProvider h
    JOIN inserted i ON i.IID = h.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO

-- Host charge kinds (费用目录): the fees charged with a host; Formula is free text.
CREATE TABLE EHostCharge (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_EHostCharge PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SN nvarchar(100) NULL,
  ChargeName nvarchar(100) NULL,
  Formula nvarchar(100) NULL,
  Amount money NULL DEFAULT 0,
  ReceiveCompany nvarchar(100) NULL
);
CREATE INDEX IX_EHostCharge_PathIID ON EHostCharge(PathIID);
GO

-- The update statement of this register leaves ModifiedTime to the data
-- base: an edit marks the row changed, so that the change probe of another
-- program sees it.
CREATE TRIGGER TR_EHostCharge_Modified ON EHostCharge AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(Comments) OR UPDATE(SN) OR UPDATE(ChargeName) OR UPDATE(Formula) OR UPDATE(Amount) OR UPDATE(ReceiveCompany)
    UPDATE h SET ModifiedTime = getdate()
    FROM EHostCharge h
    JOIN inserted i ON i.IID = h.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO

-- Work processes (流程名称): the steps of the loan procedure; NextAvableProcessXML lists the successors as <IIDList><Row IID="{...}"/></IIDList>.
CREATE TABLE EWorkProcess (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_EWorkProcess PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SN nvarchar(100) NULL,
  WorkProcessName nvarchar(100) NULL,
  NextAvableProcessTxt nvarchar(2000) NULL,
  NextAvableProcessXML ntext NULL
);
CREATE INDEX IX_EWorkProcess_PathIID ON EWorkProcess(PathIID);
GO

CREATE INDEX IX_CHostObject_Provider_IID ON CHostObject(Provider_IID);
GO

-- The schema version of the book.
DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'6');
GO
