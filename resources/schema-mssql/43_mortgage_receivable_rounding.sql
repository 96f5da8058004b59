-- The embedded book's mortgage receivables stop rounding their stored
-- totals; this view has money columns and never rounded them, so only the
-- schema's version moves.
DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'43');
GO
