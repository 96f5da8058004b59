-- Product tables of a SQL Server account book that the login and the user's
-- rights read. Conventions as in 01_framework.sql.

-- Sale places: the user's sale-place range names them.
CREATE TABLE ESalePlace (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_ESalePlace PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SerialCode nvarchar(100) NULL,
  SalePlaceName nvarchar(200) NULL,
  Spokesman_Name nvarchar(100) NULL,
  Address nvarchar(500) NULL,
  Phone nvarchar(100) NULL,
  ZIP nvarchar(50) NULL,
  Fax nvarchar(100) NULL,
  Email nvarchar(200) NULL,
  Employees nvarchar(500) NULL
);
CREATE INDEX IX_ESalePlace_PathIID ON ESalePlace(PathIID);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'2');
GO
