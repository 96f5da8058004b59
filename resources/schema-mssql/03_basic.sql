-- Basic-data registers of a SQL Server account book: the account headings
-- and the price headings, and the general fund vouchers whose rows keep
-- account headings in use. Conventions as in 01_framework.sql; folder rows
-- are in E_Folder.

-- Account headings (资金科目): Direction 1 income, 0 expense: the eight
-- common columns of a register, then the heading's own.
CREATE TABLE EAccountHeading (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_EAccountHeading PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SerialCode nvarchar(100) NULL,
  HeadingName nvarchar(100) NULL,
  Direction int NULL DEFAULT 0
);
CREATE INDEX IX_EAccountHeading_PathIID ON EAccountHeading(PathIID);
GO

-- The update statements of the headings leave ModifiedTime to the data
-- base: an edit of the texts marks the row changed, so that the change probe
-- of another program sees it.
CREATE TRIGGER TR_EAccountHeading_Modified ON EAccountHeading AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(Comments) OR UPDATE(HeadingName) OR UPDATE(SerialCode)
    UPDATE h SET ModifiedTime = getdate()
    FROM EAccountHeading h
    JOIN inserted i ON i.IID = h.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO

-- Price headings (价格科目): Direction 1 raising, 0 lowering.
CREATE TABLE EPriceHeading (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_EPriceHeading PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SerialCode nvarchar(100) NULL,
  HeadingName nvarchar(100) NULL,
  Direction int NULL DEFAULT 0
);
CREATE INDEX IX_EPriceHeading_PathIID ON EPriceHeading(PathIID);
GO

-- The update statements of the headings leave ModifiedTime to the data
-- base: an edit of the texts marks the row changed, so that the change probe
-- of another program sees it.
CREATE TRIGGER TR_EPriceHeading_Modified ON EPriceHeading AFTER UPDATE AS
BEGIN
  SET NOCOUNT ON;
  IF UPDATE(Comments) OR UPDATE(HeadingName) OR UPDATE(SerialCode)
    UPDATE h SET ModifiedTime = getdate()
    FROM EPriceHeading h
    JOIN inserted i ON i.IID = h.IID
    JOIN deleted d ON d.IID = i.IID
    WHERE i.ModifiedTime = d.ModifiedTime OR (i.ModifiedTime IS NULL AND d.ModifiedTime IS NULL);
END;
GO

-- The four built-in account headings that the host object's fund-voucher
-- sums name; top-level rows of the income and the expense tree.
INSERT INTO EAccountHeading (IID, PathIID, Status, Comments, Internal, Frequency, SerialCode, HeadingName, Direction) VALUES
  ('{E475639D-79D1-4FB9-846D-4B03151CC120}', '{AF6A9947-BB11-4308-ABAC-836E9FF9E765}', 0, N'系统内置', 1, 0, N'00001', N'厂家返利', 1),
  ('{F9824186-492E-4BCB-8035-21FFA7DE9FA9}', '{AF6A9947-BB11-4308-ABAC-836E9FF9E765}', 0, N'系统内置', 1, 0, N'00002', N'厂家补贴', 1),
  ('{0DA2A22A-3416-4CFA-A15A-7AD30AF56B47}', '{422E64B5-E571-4FB5-8735-361B1A97E392}', 0, N'系统内置', 1, 0, N'00001', N'主机维修费', 0),
  ('{4AE3FA2C-CA4B-4CEA-84EB-36D6554AB350}', '{422E64B5-E571-4FB5-8735-361B1A97E392}', 0, N'系统内置', 1, 0, N'00002', N'主机杂费', 0);
GO

-- General fund vouchers (一般资金凭证), written through their view name.
CREATE TABLE V_CommJournalAccount (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_V_CommJournalAccount PRIMARY KEY DEFAULT newid(),
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  SN nvarchar(100) NULL,
  VrDate datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  AttachmentCnt int NULL DEFAULT 0,
  Organ_IID uniqueidentifier NULL,
  OrganType int NULL DEFAULT 0,
  OrganName nvarchar(200) NULL,
  Summary nvarchar(1000) NULL,
  PayStyle nvarchar(100) NULL,
  PayStyleEx int NULL DEFAULT 0,
  AcceptDateFrom datetime NULL,
  AcceptDateToo datetime NULL,
  BankdraftSN nvarchar(100) NULL,
  Amount money NULL DEFAULT 0,
  AccountHeadIID uniqueidentifier NULL,
  Direction int NULL DEFAULT 0,
  EmployeeName nvarchar(100) NULL,
  Agreement_SN nvarchar(100) NULL,
  CapitalAccount_IID uniqueidentifier NULL,
  VPreReceiveIID uniqueidentifier NULL
);
CREATE INDEX IX_V_CommJournalAccount_AccountHeadIID ON V_CommJournalAccount(AccountHeadIID);
CREATE INDEX IX_V_CommJournalAccount_SN ON V_CommJournalAccount(SN);
GO

-- The number of the last file of this folder applied to the data base.
DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'3');
GO
