-- The time of the last edit of a customer's contact persons and grades, on
-- a SQL Server account book (see the SQLite file of the same number). Null
-- (every row not edited since it was made): never edited. Conventions as in
-- 01_framework.sql.
IF COL_LENGTH(N'LCustLinkManLog', N'ModifiedTime') IS NULL
  ALTER TABLE LCustLinkManLog ADD ModifiedTime datetime NULL;
GO
IF COL_LENGTH(N'LCustLevalLog', N'ModifiedTime') IS NULL
  ALTER TABLE LCustLevalLog ADD ModifiedTime datetime NULL;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'44');
GO
