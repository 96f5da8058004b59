-- Approval flows of a SQL Server account book: every handler turn keeps an
-- IID of its own. Conventions as in 01_framework.sql.
CREATE UNIQUE INDEX UX_LFlowLog_IID ON LFlowLog(IID);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'8');
GO
