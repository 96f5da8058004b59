-- Customers and link men of a SQL Server account book. Conventions as in
-- 01_framework.sql; folder rows are in E_Folder. Their update statements set
-- ModifiedTime themselves (getdate()), so no trigger keeps it.

-- Customers (客户): Cust_Type 0 a person, 1 a company: the eight common
-- columns of a register, then the customer's own.
CREATE TABLE ECust (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_ECust PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SerialCode nvarchar(100) NULL,
  Cust_Type int NULL DEFAULT 0,
  CustomerName nvarchar(100) NULL,
  Spokesman_Name nvarchar(100) NULL,
  Address nvarchar(100) NULL,
  Phone nvarchar(100) NULL,
  ZIP nvarchar(100) NULL,
  Fax nvarchar(100) NULL,
  Email nvarchar(100) NULL,
  IDCard nvarchar(255) NULL,
  HomePage nvarchar(255) NULL
);
CREATE INDEX IX_ECust_PathIID ON ECust(PathIID);
CREATE INDEX IX_ECust_CustomerName ON ECust(CustomerName);
GO

-- Link men (联系人): the organisation each belongs to is Organ_IID with its
-- type code OrganType; CatalogKey holds the roles as "[法人,营销]".
CREATE TABLE ELinkMan (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_ELinkMan PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Internal int NULL DEFAULT 0,
  Frequency int NULL DEFAULT 0,
  SN nvarchar(100) NULL,
  LinkName nvarchar(100) NULL,
  Mobile nvarchar(100) NULL,
  Phone nvarchar(100) NULL,
  QQ nvarchar(255) NULL,
  Email nvarchar(100) NULL,
  Address nvarchar(100) NULL,
  ZIP nvarchar(100) NULL,
  IDCard nvarchar(255) NULL,
  CatalogKey nvarchar(255) NULL,
  Organ_IID uniqueidentifier NULL,
  OrganType int NULL DEFAULT 0,
  ImgURL nvarchar(255) NULL
);
CREATE INDEX IX_ELinkMan_PathIID ON ELinkMan(PathIID);
CREATE INDEX IX_ELinkMan_Organ_IID ON ELinkMan(Organ_IID);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'7');
GO
