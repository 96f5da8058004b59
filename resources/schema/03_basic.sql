-- Basic-data registers of an SQLite account book: the account headings and
-- the price headings, and the general fund vouchers whose rows keep account
-- headings in use. Conventions as in 01_framework.sql; folder rows are in
-- E_Folder.

-- Account headings (资金科目): Direction 1 income, 0 expense: the eight common columns of a register, then the heading's own.
CREATE TABLE EAccountHeading (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SerialCode TEXT,
  HeadingName TEXT COLLATE NOCASE,
  Direction INTEGER DEFAULT 0
);
CREATE INDEX IX_EAccountHeading_PathIID ON EAccountHeading(PathIID);
-- The update statements of the headings leave ModifiedTime to the data
-- base: an edit of the texts marks the row changed, so that the change probe
-- of another program sees it.
CREATE TRIGGER TR_EAccountHeading_Modified AFTER UPDATE OF Comments, HeadingName, SerialCode ON EAccountHeading
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE EAccountHeading SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;

-- Price headings (价格科目): Direction 1 raising, 0 lowering: the eight common columns of a register, then the heading's own.
CREATE TABLE EPriceHeading (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SerialCode TEXT,
  HeadingName TEXT COLLATE NOCASE,
  Direction INTEGER DEFAULT 0
);
CREATE INDEX IX_EPriceHeading_PathIID ON EPriceHeading(PathIID);
-- The update statements of the headings leave ModifiedTime to the data
-- base: an edit of the texts marks the row changed, so that the change probe
-- of another program sees it.
CREATE TRIGGER TR_EPriceHeading_Modified AFTER UPDATE OF Comments, HeadingName, SerialCode ON EPriceHeading
FOR EACH ROW WHEN NEW.ModifiedTime IS OLD.ModifiedTime
BEGIN
  UPDATE EPriceHeading SET ModifiedTime = (strftime('%Y-%m-%d %H:%M:%f','now','localtime')) WHERE IID = NEW.IID;
END;

-- The four built-in account headings that the host object's fund-voucher
-- sums name; top-level rows of the income and the expense tree.
INSERT INTO EAccountHeading (IID, PathIID, Status, Comments, Internal, Frequency, SerialCode, HeadingName, Direction) VALUES
  ('{E475639D-79D1-4FB9-846D-4B03151CC120}', '{AF6A9947-BB11-4308-ABAC-836E9FF9E765}', 0, '系统内置', 1, 0, '00001', '厂家返利', 1),
  ('{F9824186-492E-4BCB-8035-21FFA7DE9FA9}', '{AF6A9947-BB11-4308-ABAC-836E9FF9E765}', 0, '系统内置', 1, 0, '00002', '厂家补贴', 1),
  ('{0DA2A22A-3416-4CFA-A15A-7AD30AF56B47}', '{422E64B5-E571-4FB5-8735-361B1A97E392}', 0, '系统内置', 1, 0, '00001', '主机维修费', 0),
  ('{4AE3FA2C-CA4B-4CEA-84EB-36D6554AB350}', '{422E64B5-E571-4FB5-8735-361B1A97E392}', 0, '系统内置', 1, 0, '00002', '主机杂费', 0);

-- General fund vouchers (一般资金凭证), written through their view name.
CREATE TABLE V_CommJournalAccount (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  SN TEXT,
  VrDate TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  AttachmentCnt INTEGER DEFAULT 0,
  Organ_IID TEXT COLLATE NOCASE,
  OrganType INTEGER DEFAULT 0,
  OrganName TEXT,
  Summary TEXT,
  PayStyle TEXT,
  PayStyleEx INTEGER DEFAULT 0,
  AcceptDateFrom TEXT,
  AcceptDateToo TEXT,
  BankdraftSN TEXT,
  Amount REAL DEFAULT 0,
  AccountHeadIID TEXT COLLATE NOCASE,
  Direction INTEGER DEFAULT 0,
  EmployeeName TEXT,
  Agreement_SN TEXT,
  CapitalAccount_IID TEXT COLLATE NOCASE,
  VPreReceiveIID TEXT COLLATE NOCASE
);
CREATE INDEX IX_V_CommJournalAccount_AccountHeadIID ON V_CommJournalAccount(AccountHeadIID);
CREATE INDEX IX_V_CommJournalAccount_SN ON V_CommJournalAccount(SN);
