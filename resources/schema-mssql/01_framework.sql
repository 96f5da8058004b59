-- Framework tables of a SQL Server account book.
--
-- The files of this folder create on SQL Server what the files of the same
-- numbers under resources/schema create in an SQLite book: the same tables,
-- columns, defaults, views and triggers. An administrator applies them in
-- the order of their numbers to an empty data base (see README.md).
--
-- Conventions: GUIDs are uniqueidentifier, date-times datetime, Booleans
-- and codes int, money money, texts nvarchar. Columns that inserts leave out
-- get a new IID, status and counters 0, times now. A view names its columns
-- in its head: CREATE VIEW <name> (<column>, ...) AS ...

-- Settings of the book: one row per setting, a fixed IID or a name.
CREATE TABLE DbValue (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_DbValue PRIMARY KEY DEFAULT newid(),
  FdName nvarchar(200) NULL,
  IIDValue uniqueidentifier NULL,
  StrValue nvarchar(4000) NULL,
  XmlValue nvarchar(max) NULL,
  BinValue varbinary(max) NULL
);
CREATE INDEX IX_DbValue_FdName ON DbValue(FdName);
GO

-- Users of the book. Status 0 is an active user.
CREATE TABLE Audit (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_Audit PRIMARY KEY DEFAULT newid(),
  UserName nvarchar(100) NULL,
  NikeName nvarchar(100) NULL,
  MD5PassWrd nvarchar(64) NULL,
  PassWrd nvarchar(100) NULL,
  Status int NULL DEFAULT 0,
  Comments nvarchar(1000) NULL,
  LinkMan_IID uniqueidentifier NULL,
  AuthorityXML nvarchar(max) NULL,
  ARangeSet int NULL DEFAULT 0,
  ARangeXML nvarchar(max) NULL,
  LastOnLineTime datetime NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_Audit_UserName ON Audit(UserName);
GO

-- One row per login.
CREATE TABLE LLoginLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LLoginLog PRIMARY KEY DEFAULT newid(),
  Computer_IID uniqueidentifier NULL,
  ComputerCode nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  HResult int NULL DEFAULT 0,
  [Action] nvarchar(200) NULL,
  [Client] nvarchar(200) NULL,
  [Online] int NULL DEFAULT 0,
  LastOnlineTime datetime NULL DEFAULT getdate(),
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LLoginLog_UserIID ON LLoginLog(UserIID);
GO

-- Who made a document.
CREATE TABLE LNewLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LNewLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LNewLog_VIID ON LNewLog(VIID);
GO

-- Who rechecked a document.
CREATE TABLE LRecheckLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LRecheckLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LRecheckLog_VIID ON LRecheckLog(VIID);
GO

-- Who invalidated a document.
CREATE TABLE LInValidLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LInValidLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LInValidLog_VIID ON LInValidLog(VIID);
GO

-- Comments added to documents.
CREATE TABLE LAddCommentLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LAddCommentLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  Content nvarchar(max) NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  VtypeIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LAddCommentLog_VIID ON LAddCommentLog(VIID);
GO

-- Approval flow of a request: one row per submitted request.
CREATE TABLE CFlow (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_CFlow PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  MainPlace_IID uniqueidentifier NULL,
  SubPlace_IID uniqueidentifier NULL,
  VtypeIID uniqueidentifier NULL,
  FlowType int NULL DEFAULT 0,
  StepIID uniqueidentifier NULL,
  FlowXML nvarchar(max) NULL,
  HandlingStatus int NULL DEFAULT 0,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_CFlow_VIID ON CFlow(VIID);
CREATE INDEX IX_CFlow_VtypeIID ON CFlow(VtypeIID);
GO

-- Handler turns of the approval flows (IID is the step's IID).
CREATE TABLE LFlowLog (
  IID uniqueidentifier NOT NULL DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VTypeIID uniqueidentifier NULL,
  ReqFrom nvarchar(200) NULL,
  ReqTitle nvarchar(500) NULL,
  ReqHref nvarchar(1000) NULL,
  LinkManIID uniqueidentifier NULL,
  DoStatus int NULL DEFAULT 0,
  HandlingStatus int NULL DEFAULT -1,
  ReplyLogIID uniqueidentifier NULL,
  Completed int NULL DEFAULT 0,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LFlowLog_IID ON LFlowLog(IID);
CREATE INDEX IX_LFlowLog_VIID ON LFlowLog(VIID);
CREATE INDEX IX_LFlowLog_LinkManIID ON LFlowLog(LinkManIID);
GO

-- Replies to requests within their approval flow.
CREATE TABLE LReqReplyLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LReqReplyLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VTypeIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  HandlingStatus int NULL DEFAULT 0,
  Title nvarchar(500) NULL,
  InfoTxt nvarchar(max) NULL,
  InfoHtml nvarchar(max) NULL,
  Comments nvarchar(max) NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LReqReplyLog_VIID ON LReqReplyLog(VIID);
GO

-- Replies and remarks on documents.
CREATE TABLE LVReplyLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LVReplyLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VTypeIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  HandlingStatus int NULL DEFAULT 0,
  Title nvarchar(500) NULL,
  InfoTxt nvarchar(max) NULL,
  InfoHtml nvarchar(max) NULL,
  Comments nvarchar(max) NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LVReplyLog_VIID ON LVReplyLog(VIID);
GO

-- Requests as their makers saved them.
CREATE TABLE LReqLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LReqLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VTypeIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  VrDate datetime NULL,
  ReqEmployeeIID uniqueidentifier NULL,
  ReqFrom nvarchar(200) NULL,
  ReqTitle nvarchar(500) NULL,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LReqLog_VIID ON LReqLog(VIID);
CREATE INDEX IX_LReqLog_UserIID ON LReqLog(UserIID);
GO

-- Links from one document to the document made from it.
CREATE TABLE RWorkFlowLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_RWorkFlowLog PRIMARY KEY DEFAULT newid(),
  EstablishTime datetime NULL DEFAULT getdate(),
  UserName nvarchar(100) NULL,
  UserIID uniqueidentifier NULL,
  Title nvarchar(500) NULL,
  VSourceSN nvarchar(100) NULL,
  VSourceIID uniqueidentifier NULL,
  VSourceTypeIID uniqueidentifier NULL,
  VDestSN nvarchar(100) NULL,
  VDestIID uniqueidentifier NULL,
  VDestTypeIID uniqueidentifier NULL,
  VReplyLogIID uniqueidentifier NULL
);
CREATE INDEX IX_RWorkFlowLog_VSourceIID ON RWorkFlowLog(VSourceIID);
CREATE INDEX IX_RWorkFlowLog_VDestIID ON RWorkFlowLog(VDestIID);
GO

-- Attachments uploaded for documents.
CREATE TABLE LAttachmentLog (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_LAttachmentLog PRIMARY KEY DEFAULT newid(),
  VIID uniqueidentifier NULL,
  VtypeIID uniqueidentifier NULL,
  UserIID uniqueidentifier NULL,
  UserName nvarchar(100) NULL,
  Title nvarchar(500) NULL,
  Comments nvarchar(max) NULL,
  AttachmentXML nvarchar(max) NULL,
  AttachmentCnt int NULL DEFAULT 0,
  PrivacyLevel int NULL DEFAULT 0,
  EstablishTime datetime NULL DEFAULT getdate()
);
CREATE INDEX IX_LAttachmentLog_VIID ON LAttachmentLog(VIID);
GO

-- Folder trees of the registers (TypeIID names the register).
CREATE TABLE E_Folder (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_E_Folder PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  FolderName nvarchar(200) NULL,
  Comments nvarchar(1000) NULL,
  TypeIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Frequency int NULL DEFAULT 0
);
CREATE INDEX IX_E_Folder_PathIID ON E_Folder(PathIID);
GO

-- Folder tree of the business units.
CREATE TABLE ERefOrgan_Folder (
  IID uniqueidentifier NOT NULL CONSTRAINT PK_ERefOrgan_Folder PRIMARY KEY DEFAULT newid(),
  PathIID uniqueidentifier NULL,
  FolderName nvarchar(200) NULL,
  Comments nvarchar(1000) NULL,
  TypeIID uniqueidentifier NULL,
  EstablishTime datetime NULL DEFAULT getdate(),
  ModifiedTime datetime NULL DEFAULT getdate(),
  Frequency int NULL DEFAULT 0
);
CREATE INDEX IX_ERefOrgan_Folder_PathIID ON ERefOrgan_Folder(PathIID);
GO

-- The number of the last file of this folder applied to the data base.
DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'1');
GO
