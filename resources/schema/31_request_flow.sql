-- One approval flow per request. A book in which two programs confirmed a
-- flow for the same request at once keeps the flow stored first (the one
-- the program reads); the open turn of every later one is closed and the
-- later flow rows go. A unique index then holds it.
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
                                 AND (ifnull(k.EstablishTime, '') < ifnull(c.EstablishTime, '')
                                      OR (ifnull(k.EstablishTime, '') = ifnull(c.EstablishTime, '') AND k.IID < c.IID))));
DELETE FROM CFlow
 WHERE EXISTS (SELECT 1 FROM CFlow k
                WHERE k.VIID = CFlow.VIID
                  AND (ifnull(k.EstablishTime, '') < ifnull(CFlow.EstablishTime, '')
                       OR (ifnull(k.EstablishTime, '') = ifnull(CFlow.EstablishTime, '') AND k.IID < CFlow.IID)));
CREATE UNIQUE INDEX IF NOT EXISTS UX_CFlow_VIID ON CFlow(VIID) WHERE VIID IS NOT NULL;
