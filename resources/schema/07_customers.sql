-- Customers and link men of an SQLite account book. Conventions as in
-- 01_framework.sql; folder rows are in E_Folder. Their update statements set
-- ModifiedTime themselves (getdate()), so no trigger keeps it.

-- Customers (客户): Cust_Type 0 a person, 1 a company: the eight common
-- columns of a register, then the customer's own. Names compare without
-- regard to letter case, as the server's collation does.
CREATE TABLE ECust (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SerialCode TEXT,
  Cust_Type INTEGER DEFAULT 0,
  CustomerName TEXT COLLATE NOCASE,
  Spokesman_Name TEXT,
  Address TEXT,
  Phone TEXT,
  ZIP TEXT,
  Fax TEXT,
  Email TEXT,
  IDCard TEXT,
  HomePage TEXT
);
CREATE INDEX IX_ECust_PathIID ON ECust(PathIID);
CREATE INDEX IX_ECust_CustomerName ON ECust(CustomerName);

-- Link men (联系人): the organisation each belongs to is Organ_IID with its
-- type code OrganType (101 sale place, 102 provider, 103 customer, 104 bank,
-- 106 business unit); CatalogKey holds the roles as "[法人,营销]".
CREATE TABLE ELinkMan (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SN TEXT,
  LinkName TEXT COLLATE NOCASE,
  Mobile TEXT,
  Phone TEXT,
  QQ TEXT,
  Email TEXT,
  Address TEXT,
  ZIP TEXT,
  IDCard TEXT,
  CatalogKey TEXT,
  Organ_IID TEXT COLLATE NOCASE,
  OrganType INTEGER DEFAULT 0,
  ImgURL TEXT
);
CREATE INDEX IX_ELinkMan_PathIID ON ELinkMan(PathIID);
CREATE INDEX IX_ELinkMan_Organ_IID ON ELinkMan(Organ_IID);
