-- One approval flow per request on a SQL Server account book. A book in
-- which two programs confirmed a flow for the same request at once keeps
-- the flow stored first (the one the program reads); the open turn of every
-- later one is closed and the later flow rows go. A unique index then holds
-- it. Conventions as in 01_framework.sql.
--
-- This file was numbered 15 beside 15_audit_digest.sql, and both recorded
-- version 15: a book whose upgrade stopped between the two never got it.
-- As 31 it reaches every book; a book that had it already finds nothing to
-- close or remove and keeps its index.
UPDATE LFlowLog SET Completed = 1
 WHERE Completed = 0
   AND IID IN (SELECT c.StepIID FROM CFlow c
                WHERE EXISTS (SELECT 1 FROM CFlow k
                               WHERE k.VIID = c.VIID
                                 AND (ISNULL(k.EstablishTime, 0) < ISNULL(c.EstablishTime, 0)
                                      OR (ISNULL(k.EstablishTime, 0) = ISNULL(c.EstablishTime, 0)
                                          AND k.IID < c.IID))));
GO
DELETE c FROM CFlow c
 WHERE EXISTS (SELECT 1 FROM CFlow k
                WHERE k.VIID = c.VIID
                  AND (ISNULL(k.EstablishTime, 0) < ISNULL(c.EstablishTime, 0)
                       OR (ISNULL(k.EstablishTime, 0) = ISNULL(c.EstablishTime, 0) AND k.IID < c.IID)));
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_CFlow_VIID' AND object_id = OBJECT_ID(N'CFlow'))
  CREATE UNIQUE INDEX UX_CFlow_VIID ON CFlow(VIID) WHERE VIID IS NOT NULL;
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'31');
GO
