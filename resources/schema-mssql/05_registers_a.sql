-- Registers of a SQL Server account book that documents name: the banks,
-- the business units and the capital accounts (the sale places' table is in
-- 02_product.sql, the business units' folder table in 01_framework.sql).
-- Conventions as in 01_framework.sql.

-- Banks (金融机构): the eight common columns of a register, then the bank's
-- own. The channel column is spelled Financing_Channe.
CREATE TABLE EBank (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_EBank PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  ShortName nvarchar(100) NULL,
  FullName nvarchar(100) NULL,
  Address nvarchar(100) NULL,
  Phone nvarchar(100) NULL,
  Spokesman_Name nvarchar(100) NULL,
  Fax nvarchar(100) NULL,
  Financing_Channe nvarchar(100) NULL
);
CREATE INDEX IX_EBank_PathIID ON EBank(PathIID);
GO

-- Business units (协作单位), filed in ERefOrgan_Folder.
CREATE TABLE ERefOrgan (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_ERefOrgan PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SerialCode nvarchar(100) NULL,
  RefOrganName nvarchar(100) NULL,
  RefOrganType int NULL DEFAULT 0
);
CREATE INDEX IX_ERefOrgan_PathIID ON ERefOrgan(PathIID);
CREATE INDEX IX_ERefOrgan_RefOrganName ON ERefOrgan(RefOrganName);
GO

-- The update statement of the business units leaves ModifiedTime to the
-- data base: an edit marks the row changed, so that the change probe of
-- another program sees it.
CREATE TRIGGER TR_ERefOrgan_Modified ON ERefOrgan AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(Comments) OR UPDATE(SerialCode) OR UPDATE(RefOrganName) OR UPDATE(RefOrganType)
    UPDATE r SET ModifiedTime = getdate()
    FROM ERefOrgan r
    JOIN inserted i ON i.IID = r.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO

-- Capital accounts (资金账户): one flat list (PathIID is the null GUID).
-- The account number column is spelled Acount.
CREATE TABLE ECapitalAccount (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_ECapitalAccount PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  CapitalAccountName nvarchar(100) NULL,
  SN nvarchar(100) NULL,
  Bankofdeposit nvarchar(100) NULL,
  Acount nvarchar(100) NULL
);
GO

-- The update statement of the capital accounts leaves ModifiedTime to the
-- data base, as the business units' does.
CREATE TRIGGER TR_ECapitalAccount_Modified ON ECapitalAccount AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(Comments) OR UPDATE(CapitalAccountName) OR UPDATE(SN) OR UPDATE(Bankofdeposit) OR UPDATE(Acount)
    UPDATE r SET ModifiedTime = getdate()
    FROM ECapitalAccount r
    JOIN inserted i ON i.IID = r.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO

-- The number of the last file of this folder applied to the data base.
DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'5');
GO
