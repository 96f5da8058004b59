-- Framework tables of an SQLite account book.
--
-- Conventions: GUIDs are TEXT in upper-case brace form and compare without
-- regard to letter case; date-times are TEXT "yyyy-mm-dd hh:nn:ss.zzz" in
-- local time; Booleans are 0/1; money is REAL rounded to four decimals on
-- every write. Columns that inserts leave out get what SQL Server would
-- give: a new IID, status and counters 0, times now.

-- Settings of the book: one row per setting, a fixed IID or a name.
CREATE TABLE DbValue (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  FdName TEXT,
  IIDValue TEXT COLLATE NOCASE,
  StrValue TEXT,
  XmlValue TEXT,
  BinValue BLOB
);
CREATE INDEX IX_DbValue_FdName ON DbValue(FdName);

-- Users of the book. Status 0 is an active user.
CREATE TABLE Audit (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  UserName TEXT,
  NikeName TEXT,
  MD5PassWrd TEXT,
  PassWrd TEXT,
  Status INTEGER DEFAULT 0,
  Comments TEXT,
  LinkMan_IID TEXT COLLATE NOCASE,
  AuthorityXML TEXT,
  ARangeSet INTEGER DEFAULT 0,
  ARangeXML TEXT,
  LastOnLineTime TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_Audit_UserName ON Audit(UserName);

-- One row per login.
CREATE TABLE LLoginLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  Computer_IID TEXT COLLATE NOCASE,
  ComputerCode TEXT,
  UserIID TEXT COLLATE NOCASE,
  UserName TEXT,
  HResult INTEGER DEFAULT 0,
  [Action] TEXT,
  [Client] TEXT,
  [Online] INTEGER DEFAULT 0,
  LastOnlineTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LLoginLog_UserIID ON LLoginLog(UserIID);

-- Who made a document.
CREATE TABLE LNewLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LNewLog_VIID ON LNewLog(VIID);

-- Who rechecked a document.
CREATE TABLE LRecheckLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LRecheckLog_VIID ON LRecheckLog(VIID);

-- Who invalidated a document.
CREATE TABLE LInValidLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LInValidLog_VIID ON LInValidLog(VIID);

-- Comments added to documents.
CREATE TABLE LAddCommentLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  Content TEXT,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  VtypeIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LAddCommentLog_VIID ON LAddCommentLog(VIID);

-- Approval flow of a request: one row per submitted request.
CREATE TABLE CFlow (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  MainPlace_IID TEXT COLLATE NOCASE,
  SubPlace_IID TEXT COLLATE NOCASE,
  VtypeIID TEXT COLLATE NOCASE,
  FlowType INTEGER DEFAULT 0,
  StepIID TEXT COLLATE NOCASE,
  FlowXML TEXT,
  HandlingStatus INTEGER DEFAULT 0,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_CFlow_VIID ON CFlow(VIID);
CREATE INDEX IX_CFlow_VtypeIID ON CFlow(VtypeIID);

-- Handler turns of the approval flows (IID is the step's IID).
CREATE TABLE LFlowLog (
  IID TEXT COLLATE NOCASE NOT NULL DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VTypeIID TEXT COLLATE NOCASE,
  ReqFrom TEXT,
  ReqTitle TEXT,
  ReqHref TEXT,
  LinkManIID TEXT COLLATE NOCASE,
  DoStatus INTEGER DEFAULT 0,
  HandlingStatus INTEGER DEFAULT -1,
  ReplyLogIID TEXT COLLATE NOCASE,
  Completed INTEGER DEFAULT 0,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LFlowLog_IID ON LFlowLog(IID);
CREATE INDEX IX_LFlowLog_VIID ON LFlowLog(VIID);
CREATE INDEX IX_LFlowLog_LinkManIID ON LFlowLog(LinkManIID);

-- Replies to requests within their approval flow.
CREATE TABLE LReqReplyLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VTypeIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  HandlingStatus INTEGER DEFAULT 0,
  Title TEXT,
  InfoTxt TEXT,
  InfoHtml TEXT,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LReqReplyLog_VIID ON LReqReplyLog(VIID);

-- Replies and remarks on documents.
CREATE TABLE LVReplyLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VTypeIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  HandlingStatus INTEGER DEFAULT 0,
  Title TEXT,
  InfoTxt TEXT,
  InfoHtml TEXT,
  Comments TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LVReplyLog_VIID ON LVReplyLog(VIID);

-- Requests as their makers saved them.
CREATE TABLE LReqLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VTypeIID TEXT COLLATE NOCASE,
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  VrDate TEXT,
  ReqEmployeeIID TEXT COLLATE NOCASE,
  ReqFrom TEXT,
  ReqTitle TEXT,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LReqLog_VIID ON LReqLog(VIID);
CREATE INDEX IX_LReqLog_UserIID ON LReqLog(UserIID);

-- Links from one document to the document made from it.
CREATE TABLE RWorkFlowLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  UserName TEXT,
  UserIID TEXT COLLATE NOCASE,
  Title TEXT,
  VSourceSN TEXT,
  VSourceIID TEXT COLLATE NOCASE,
  VSourceTypeIID TEXT COLLATE NOCASE,
  VDestSN TEXT,
  VDestIID TEXT COLLATE NOCASE,
  VDestTypeIID TEXT COLLATE NOCASE,
  VReplyLogIID TEXT COLLATE NOCASE
);
CREATE INDEX IX_RWorkFlowLog_VSourceIID ON RWorkFlowLog(VSourceIID);
CREATE INDEX IX_RWorkFlowLog_VDestIID ON RWorkFlowLog(VDestIID);

-- Attachments uploaded for documents.
CREATE TABLE LAttachmentLog (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  VIID TEXT COLLATE NOCASE,
  VtypeIID TEXT COLLATE NOCASE,
  UserIID TEXT COLLATE NOCASE,
  UserName TEXT,
  Title TEXT,
  Comments TEXT,
  AttachmentXML TEXT,
  AttachmentCnt INTEGER DEFAULT 0,
  PrivacyLevel INTEGER DEFAULT 0,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime'))
);
CREATE INDEX IX_LAttachmentLog_VIID ON LAttachmentLog(VIID);

-- Folder trees of the registers (TypeIID names the register).
CREATE TABLE E_Folder (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  FolderName TEXT,
  Comments TEXT,
  TypeIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Frequency INTEGER DEFAULT 0
);
CREATE INDEX IX_E_Folder_PathIID ON E_Folder(PathIID);

-- Folder tree of the business units.
CREATE TABLE ERefOrgan_Folder (
  IID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY DEFAULT ('{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)),2) || '-' || substr('89AB',1+(abs(random())%4),1) || substr(hex(randomblob(2)),2) || '-' || hex(randomblob(6)) || '}'),
  PathIID TEXT COLLATE NOCASE,
  FolderName TEXT,
  Comments TEXT,
  TypeIID TEXT COLLATE NOCASE,
  EstablishTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  ModifiedTime TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%f','now','localtime')),
  Frequency INTEGER DEFAULT 0
);
CREATE INDEX IX_ERefOrgan_Folder_PathIID ON ERefOrgan_Folder(PathIID);
