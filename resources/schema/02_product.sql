-- Product tables of an SQLite account book that the login and the user's
-- rights read. Conventions as in 01_framework.sql.

-- Sale places: the user's sale-place range names them.
CREATE TABLE ESalePlace (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Internal INTEGER DEFAULT 0,
  Frequency INTEGER DEFAULT 0,
  SerialCode TEXT,
  SalePlaceName TEXT COLLATE NOCASE,
  Spokesman_Name TEXT,
  Address TEXT,
  Phone TEXT,
  ZIP TEXT,
  Fax TEXT,
  Email TEXT,
  Employees TEXT
);
CREATE INDEX IX_ESalePlace_PathIID ON ESalePlace(PathIID);

