-- Orders the report lists ask for, given by indexes (conventions as in
-- 01_framework.sql). Every index is dropped first, so that the file runs
-- again over a book that has them.
--
-- The mortgage receivables lists come by sale place, then bank: this index
-- gives that order, so their first rows come without summing and sorting
-- every advance first.
DROP INDEX IF EXISTS IX_CHostObject_MortgageBack_PlaceBank ON CHostObject_MortgageBack;
CREATE INDEX IX_CHostObject_MortgageBack_PlaceBank ON CHostObject_MortgageBack(SalePlace_IID, Bank_IID);
GO

-- The charge lists read the agreements newest first (date, then entry time):
-- books made before the date index held the entry time get it again.
DROP INDEX IF EXISTS IX_V_HostChargeAgreement_VrDate ON V_HostChargeAgreement;
CREATE INDEX IX_V_HostChargeAgreement_VrDate ON V_HostChargeAgreement(VrDate, EstablishTime);
GO

DELETE FROM DbValue WHERE IID = '{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}';
INSERT INTO DbValue (IID, FdName, StrValue) VALUES ('{5F3E2B71-9C4A-4D8E-A1B6-3C7D9E0F2A84}', N'SchemaVersion', N'30');
GO
