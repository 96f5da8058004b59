-- Passwords are kept only as their digests (MD5PassWrd) on a SQL Server
-- account book: a plain text that an older program wrote into PassWrd is
-- removed. Conventions as in 01_framework.sql.
UPDATE Audit SET PassWrd = NULL WHERE PassWrd IS NOT NULL;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'15');
GO
